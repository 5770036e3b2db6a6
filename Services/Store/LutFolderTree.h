#pragma once

// The LUT library as folder trees: how a linked folder's flat list of LUTs
// becomes a tree, the favourites folder, and the lookups by folder id. Pure
// functions over the store's lists; nothing is cached.
//
// Folder ids: "userLuts", "favLuts", a linked folder's source id, and for a
// linked subfolder the source id, ":" and its lower-cased relative path
// ("SRC:looks/warm"). Siblings whose names differ only in letter case
// ("Looks", "looks") would share an id; the later one in the sorted order
// gets "#2" appended (then "#3", ...), and its subfolders build on that id,
// so every folder of a tree can be reached.

#include "Presets/SavedEdit/SharedValueRecords.h"
#include "Services/Luts/LinkedLutRecords.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velisto {

inline constexpr const char* kUserLutsFolderID = "userLuts";
inline constexpr const char* kFavoriteLutsFolderID = "favLuts";

// One LUT of a linked folder and its path inside that folder ("A/B/x.cube").
struct LinkedLutEntry {
    LUTValue lut;
    std::optional<std::string> relativePath;
};

// The tree of one linked folder: LUTs at the top when their relative path
// has no folder part; folders and LUTs sorted by name under the current
// locale, ignoring case.
VSModels::LUTFolder buildLinkedFolderTree(const LinkedLutSource& source,
                                          std::span<const LinkedLutEntry> entries);

// True when a's display name orders before b's (lutName or else the file
// name without extension, current locale, ignoring case).
bool compareLUTsByName(const LUTValue& a, const LUTValue& b);

// The folders and lists the lookups read: the store's published state.
struct LutLibraryView {
    const std::vector<LUTValue>& loadedLUTs;
    const std::optional<VSModels::LUTFolder>& userLUTs;
    const std::vector<VSModels::LUTFolder>& linkedSourceFolders;
    const std::vector<std::string>& favLuts;
    const std::vector<VSModels::LUTFolder>& defaultLUTs;
    std::filesystem::path applicationDirectory;
};

// Every LUT of the built-in folders, each folder before its subfolders.
std::vector<LUTValue> allDefaultLUTs(std::span<const VSModels::LUTFolder> defaultLUTs);
// The loaded and built-in LUTs whose file names are favourites, the one
// marked last first; one entry per LUT file (by path), so same-named LUTs
// of different folders both show.
VSModels::LUTFolder favoritesFolder(const LutLibraryView& library);
// The first folder with the id: the user folder, the favourites, the linked
// trees, the built-in trees (each folder before its subfolders).
std::optional<VSModels::LUTFolder> folderWithID(const LutLibraryView& library, const std::string& id);
// The names from the top linked folder down to the folder with the id;
// linked folders only.
std::optional<std::string> folderPath(const LutLibraryView& library, const std::string& id,
                                      const std::string& separator);
// A top linked folder gives the LUTs of its whole tree, any other folder its
// own; one entry per LUT file (by path).
std::vector<LUTValue> lutsInFolder(const std::optional<VSModels::LUTFolder>& folder);

} // namespace velisto
