#pragma once

// The interface of the LUT library service, as the rest of the app uses it;
// RemoteLutLoader is its one implementation.

#include "GradingTools/Values/LUTValue.h"
#include "GradingTools/Values/OptionEnums.h"
#include "Presets/SavedEdit/SavedPresetsValue.h"
#include "Services/Luts/LinkedLutRecords.h"
#include "Services/Luts/LutRecords.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// Draw-mask images of a preset save: mask id -> PNG bytes.
using DrawMaskAssets = std::map<std::string, std::string>;

class LutLoader {
public:
    virtual ~LutLoader() = default;

    // Stored LUTs.
    virtual Expected<std::vector<LUTValue>> loadLuts() = 0;
    virtual Expected<std::filesystem::path> store(std::string_view lut, std::string_view fileName,
                                                  LUTType type) = 0;
    virtual Expected<void> deleteLut(const std::filesystem::path& path) = 0;
    virtual Expected<void> renameLut(const std::string& path, const std::optional<std::string>& name) = 0;
    // The stored-LUT records of "luts.json" (none when the file is missing).
    virtual Expected<std::vector<LutInfo>> readLuts() = 0;
    virtual Expected<Favorites> readFavorites() = 0;
    virtual Expected<void> writeFavorites(const Favorites& favorites) = 0;
    // What the library's files hold that the reads above pass over without
    // failing (records skipped, a presets file that gives no presets): one
    // Error a file, none when everything reads.
    virtual std::vector<Error> readProblems() { return {}; }

    // User presets.
    virtual Expected<std::vector<SavedPresetsValue>> loadPresets() = 0;
    virtual Expected<void> savePreset(const SavedPresetsValue& value, bool isNew,
                                      const std::optional<DrawMaskAssets>& drawMaskAssets) = 0;
    virtual Expected<void> deletePreset(const std::string& id) = 0;
    virtual Expected<void> duplicatePreset(const SavedPresetsValue& preset) = 0;

    // Linked folders.
    virtual Expected<std::vector<LinkedLutSource>> loadLinkedSources() = 0;
    virtual Expected<FolderSyncPreview> previewLinkedLutFolderSync(const std::string& sourceID) = 0;
    virtual Expected<FolderSyncResult> linkLutFolder(const std::filesystem::path& url) = 0;
    virtual Expected<FolderSyncResult>
    syncLinkedLutFolder(const std::string& sourceID, const std::optional<FolderSyncSelection>& selection) = 0;
    virtual Expected<void> removeLinkedLutFolder(const std::string& sourceID) = 0;
};

} // namespace velisto
