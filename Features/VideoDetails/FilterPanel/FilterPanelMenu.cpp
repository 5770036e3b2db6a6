/*
 * Builds one flat, ordered list of menu entries from a snapshot of folders and keeps no state
 * between calls. An entry's position matters, because FiltersViewModel::chooseEntry() takes an
 * index and looks it up in a freshly built list. Folder rows go through one helper that decides
 * the check mark, and the selection mode travels with the entry so that the click handler knows
 * whether a tutorial may follow.
 */
#include "Features/VideoDetails/FilterPanel/FilterPanelMenu.h"

#include "TuCommon/Localization.h"

namespace velisto {

namespace {

using Entry = FilterPanelMenuEntry;
using Kind = Entry::Kind;

Entry divider(std::string id) {
    return Entry{.kind = Kind::divider, .id = std::move(id)};
}

Entry folderEntry(std::string id, std::string text, const std::optional<std::string>& selectedID,
                  Entry::Selection selection) {
    // Worked out before the return statement, because the initialisers run in order and would have
    // moved id away before .checked could compare it. With a chosen id of "a", the row "a" is
    // checked and the row "b" is not.
    const bool checked = !id.empty() && selectedID && *selectedID == id;
    return Entry{.kind = Kind::folder,
                 .id = std::move(id),
                 .text = std::move(text),
                 .checked = checked,
                 .selection = selection};
}

} // namespace

std::vector<FilterPanelMenuEntry> filterPanelMenu(const FilterPanelMenuInput& input) {
    std::vector<Entry> entries;
    const auto& chosen = input.selectedFolder;
    const std::optional<std::string> selectedID = chosen ? std::optional(chosen->id) : std::nullopt;

    // The entry carries the source's id rather than the chosen folder's, since choosing it passes
    // that id to syncLinkedFolder(); a chosen subfolder thus leads to a sync of its source.
    if (chosen && chosen->sourceID && chosen->isLinkedSource) {
        entries.push_back(Entry{.kind = Kind::syncFolder,
                                .id = *chosen->sourceID,
                                .text = localized("Sync Folder"),
                                .systemImage = "arrow.triangle.2.circlepath"});
        entries.push_back(divider("afterSync"));
    }
    entries.push_back(Entry{.kind = Kind::gallery,
                            .id = "gallery",
                            .text = localized("Gallery"),
                            .systemImage = "photo.artframe"});
    entries.push_back(divider("afterGallery"));
    entries.push_back(folderEntry(input.userLUTs ? input.userLUTs->id : std::string(), "MY LUTs", selectedID,
                                  Entry::Selection::plain));
    entries.push_back(
        folderEntry(input.favorites.id, localized("Favorite LUTs"), selectedID, Entry::Selection::plain));
    entries.push_back(divider("afterFavorites"));

    for (const MenuContent& content : input.folderMenuContents) {
        if (const MenuItem* item = content.asItem()) {
            entries.push_back(folderEntry(item->id, item->text, selectedID, Entry::Selection::tutorialCheck));
        } else if (const MenuContent::Submenu* submenu = content.asSubmenu()) {
            // The submenu row itself stays unchecked, even when the chosen folder is inside it.
            // Its selection mode also applies to the items picked from its content.
            entries.push_back(Entry{.kind = Kind::submenu,
                                    .id = submenu->id,
                                    .text = submenu->text,
                                    .selection = Entry::Selection::tutorialCheck,
                                    .content = submenu->content});
        } else {
            entries.push_back(divider(content.id()));
        }
    }

    if (!input.linkedSourceFolders.empty()) {
        entries.push_back(divider("beforeLinked"));
        for (const VSModels::LUTFolder& folder : input.linkedSourceFolders)
            entries.push_back(folderEntry(folder.id, folder.name, selectedID, Entry::Selection::plain));
    }
    entries.push_back(divider("beforeTutorials"));
    // The two item ids double as sheet names: chooseSubmenuItem() hands them unchanged to
    // setSheetChoice(), so they must match the names parsed there.
    entries.push_back(
        Entry{.kind = Kind::tutorials,
              .id = "tutorials",
              .text = localized("Tutorials"),
              .content = {MenuContent::item({std::string(kCineonTutorialEntry),
                                             localized("💭 Using Cineon LUTs"), std::nullopt}),
                          MenuContent::item({std::string(kRec709TutorialEntry),
                                             localized("💬 Using Rec.709 Transform LUTs"), std::nullopt})}});
    return entries;
}

} // namespace velisto
