#pragma once

// The entries of the classic panel's app menu, built from the store's
// folders and the chosen folder each time the menu is drawn, top to bottom:
// "Sync Folder" (only for a chosen linked folder with a source id) and its
// divider; "Gallery"; a divider; "MY LUTs" and "Favorite LUTs"; a divider;
// the store's folder menu (its entries open a folder's tutorial the first
// time); the linked folders after a divider, when there are any; a divider;
// the "Tutorials" submenu.
//
// A folder entry is checked when the chosen folder's id equals its id; an
// empty id (no user folder yet) is never checked.

#include "Presets/SavedEdit/SharedValueRecords.h"
#include "TuCommon/MenuContent.h"

#include <optional>
#include <string>
#include <vector>

namespace velisto {

struct FilterPanelMenuEntry {
    enum class Kind { syncFolder, gallery, folder, submenu, divider, tutorial, tutorials };
    // How a folder entry selects its folder: plainly, or also asking for
    // the folder's first-time tutorial.
    enum class Selection { plain, tutorialCheck };

    Kind kind = Kind::divider;
    std::string id;
    std::string text;
    std::optional<std::string> systemImage;
    bool checked = false;
    Selection selection = Selection::plain;
    // A folder submenu's entries (as the store made them), or the two
    // entries of "Tutorials".
    std::vector<MenuContent> content;

    bool operator==(const FilterPanelMenuEntry&) const = default;
};

struct FilterPanelMenuInput {
    std::optional<VSModels::LUTFolder> selectedFolder;
    std::optional<VSModels::LUTFolder> userLUTs;
    VSModels::LUTFolder favorites;
    std::vector<MenuContent> folderMenuContents;
    std::vector<VSModels::LUTFolder> linkedSourceFolders;
};

// The tutorial entries' ids, which are also the sheets they open.
inline constexpr std::string_view kCineonTutorialEntry = "cineonTut";
inline constexpr std::string_view kRec709TutorialEntry = "rec709Transform";

std::vector<FilterPanelMenuEntry> filterPanelMenu(const FilterPanelMenuInput& input);

} // namespace velisto
