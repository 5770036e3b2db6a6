#include "Services/Store/LutFolderMenus.h"

#include "TuCommon/Uuid.h"

namespace velisto {
namespace {

MenuContent folderItem(const VSModels::LUTFolder& folder) {
    return MenuContent::item(MenuItem{folder.id, folder.name, std::nullopt});
}

MenuContent lutItem(const LUTValue& lut) {
    return MenuContent::item(MenuItem{lut.id(), lut.displayName(), std::nullopt});
}

} // namespace

MenuContent menuContent(const VSModels::LUTFolder& folder) {
    if (folder.folders.empty())
        return folderItem(folder);
    std::vector<MenuContent> content;
    if (!folder.luts.empty()) {
        content.push_back(folderItem(folder));
        content.push_back(MenuContent::divider(folder.id + "-divider"));
    }
    for (const auto& child : folder.folders)
        content.push_back(menuContent(child));
    return MenuContent::submenu(folder.id, folder.name, std::move(content));
}

std::vector<MenuContent> lutFolderMenuContents(std::span<const VSModels::LUTFolder> defaultLUTs) {
    std::vector<MenuContent> entries;
    for (const auto& folder : defaultLUTs)
        entries.push_back(menuContent(folder));
    return entries;
}

std::vector<MenuContent> lutFolderMenu(std::span<const VSModels::LUTFolder> defaultLUTs,
                                       const VSModels::LUTFolder& favorites,
                                       const std::optional<VSModels::LUTFolder>& userLUTs,
                                       std::span<const VSModels::LUTFolder> linkedSourceFolders) {
    std::vector<const VSModels::LUTFolder*> folders;
    for (const auto& folder : defaultLUTs)
        folders.push_back(&folder);
    folders.push_back(&favorites);
    if (userLUTs)
        folders.push_back(&*userLUTs);
    for (const auto& folder : linkedSourceFolders)
        folders.push_back(&folder);

    std::vector<MenuContent> menu;
    for (const auto* folder : folders) {
        if (folder->folders.empty()) {
            menu.push_back(folderItem(*folder));
            continue;
        }
        std::vector<MenuContent> content{folderItem(*folder), MenuContent::divider(makeUUIDString())};
        for (const auto& child : folder->folders)
            content.push_back(menuContent(child));
        menu.push_back(MenuContent::submenu(folder->id, folder->name, std::move(content)));
    }
    return menu;
}

std::vector<MenuContent> flattenedLUTs(const VSModels::LUTFolder& folder) {
    std::vector<MenuContent> entries;
    for (const auto& lut : folder.luts)
        entries.push_back(lutItem(lut));
    for (const auto& child : folder.folders)
        entries.push_back(folderMenuContent(child));
    return entries;
}

MenuContent folderMenuContent(const VSModels::LUTFolder& folder) {
    auto content = flattenedLUTs(folder);
    if (content.empty())
        return folderItem(folder);
    return MenuContent::submenu(folder.id, folder.name, std::move(content));
}

} // namespace velisto
