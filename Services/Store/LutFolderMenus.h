#pragma once

// Menus of LUT folders and of one folder's LUTs, made from the store's
// folder trees. Submenus made from a folder carry the folder's id as their
// identity, so same-named folders at one level stay apart.

#include "Presets/SavedEdit/SharedValueRecords.h"
#include "TuCommon/MenuContent.h"

#include <optional>
#include <span>
#include <vector>

namespace velisto {

// The entry of one folder: an item (id the folder's id) for a folder
// without subfolders; otherwise a submenu of its subfolders' entries, led by
// an item for the folder itself and a divider when the folder holds LUTs of
// its own (so those LUTs can still be chosen).
MenuContent menuContent(const VSModels::LUTFolder& folder);
// One entry per built-in folder, in order.
std::vector<MenuContent> lutFolderMenuContents(std::span<const VSModels::LUTFolder> defaultLUTs);

// The editor's folder menu: the built-in folders, the favourites, the user
// folder when there is one, the linked folders. A folder with subfolders
// becomes a submenu: its own item, a divider (a new random id at every
// call), then its subfolders' entries.
std::vector<MenuContent> lutFolderMenu(std::span<const VSModels::LUTFolder> defaultLUTs,
                                       const VSModels::LUTFolder& favorites,
                                       const std::optional<VSModels::LUTFolder>& userLUTs,
                                       std::span<const VSModels::LUTFolder> linkedSourceFolders);

// One item per LUT of the folder (id its plain path, text its display
// name), then one entry per subfolder as folderMenuContent() makes it.
std::vector<MenuContent> flattenedLUTs(const VSModels::LUTFolder& folder);
// A submenu of the folder's LUT items and its subfolders' entries; an empty
// folder becomes an item of its own id and name.
MenuContent folderMenuContent(const VSModels::LUTFolder& folder);

} // namespace velisto
