#include "Services/Store/LutFolderTree.h"

#include "TuCommon/Localization.h"
#include "TuCommon/StringUtils.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace velisto {
namespace {

// A folder of the tree under construction, children by exact name.
struct LinkedFolderNode {
    std::vector<LUTValue> luts;
    std::map<std::string, std::unique_ptr<LinkedFolderNode>> children;
};

// The folder part of a relative path, split at "/", empty parts dropped.
std::vector<std::string> folderNames(const std::optional<std::string>& relativePath) {
    std::vector<std::string> names;
    if (!relativePath)
        return names;
    const auto slash = relativePath->rfind('/');
    if (slash == std::string::npos)
        return names;
    const std::string_view folders(relativePath->data(), slash);
    std::size_t start = 0;
    while (start <= folders.size()) {
        const auto end = std::min(folders.find('/', start), folders.size());
        if (end > start)
            names.emplace_back(folders.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool namesInOrder(const std::string& a, const std::string& b) {
    const int order = compareLocalized(a, b);
    return order != 0 ? order < 0 : a < b; // equal under the collator: by bytes, so the order is stable
}

std::vector<LUTValue> sortedLuts(std::vector<LUTValue> luts) {
    std::stable_sort(luts.begin(), luts.end(), compareLUTsByName);
    return luts;
}

std::vector<VSModels::LUTFolder> makeChildren(const LinkedLutSource& source, const LinkedFolderNode& node,
                                              const std::string& parentID, bool parentIsRoot,
                                              const std::filesystem::path& parentPath) {
    std::vector<const std::pair<const std::string, std::unique_ptr<LinkedFolderNode>>*> ordered;
    for (const auto& child : node.children)
        ordered.push_back(&child);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return namesInOrder(a->first, b->first); });

    std::vector<VSModels::LUTFolder> folders;
    std::set<std::string> takenIDs;
    for (const auto* child : ordered) {
        const std::string base = parentID + (parentIsRoot ? ":" : "/") + lowercased(child->first);
        std::string id = base;
        for (int n = 2; takenIDs.contains(id); ++n)
            id = base + "#" + std::to_string(n);
        takenIDs.insert(id);

        VSModels::LUTFolder folder;
        folder.id = id;
        folder.path = parentPath / child->first;
        folder.name = child->first;
        folder.luts = sortedLuts(child->second->luts);
        folder.folders = makeChildren(source, *child->second, id, false, folder.path);
        folder.sourceID = source.id;
        folder.isLinkedSource = true;
        folders.push_back(std::move(folder));
    }
    return folders;
}

void appendUnique(std::vector<LUTValue>& into, const std::vector<LUTValue>& luts) {
    for (const auto& lut : luts)
        if (std::find(into.begin(), into.end(), lut) == into.end())
            into.push_back(lut);
}

template <class Visit>
bool visitDepthFirst(const VSModels::LUTFolder& folder, std::vector<std::string>& names, Visit&& visit) {
    names.push_back(folder.name);
    if (visit(folder, names))
        return true;
    for (const auto& child : folder.folders)
        if (visitDepthFirst(child, names, visit))
            return true;
    names.pop_back();
    return false;
}

} // namespace

bool compareLUTsByName(const LUTValue& a, const LUTValue& b) {
    return compareLocalized(a.displayName(), b.displayName()) < 0;
}

VSModels::LUTFolder buildLinkedFolderTree(const LinkedLutSource& source,
                                          std::span<const LinkedLutEntry> entries) {
    LinkedFolderNode root;
    for (const auto& entry : entries) {
        LinkedFolderNode* node = &root;
        for (const auto& name : folderNames(entry.relativePath)) {
            auto& child = node->children[name];
            if (!child)
                child = std::make_unique<LinkedFolderNode>();
            node = child.get();
        }
        node->luts.push_back(entry.lut);
    }

    VSModels::LUTFolder folder;
    folder.id = source.id;
    folder.path = std::filesystem::path(source.pathHint);
    folder.name = source.displayName;
    folder.luts = sortedLuts(root.luts);
    folder.folders = makeChildren(source, root, source.id, true, folder.path);
    folder.sourceID = source.id;
    folder.isLinkedSource = true;
    return folder;
}

std::vector<LUTValue> allDefaultLUTs(std::span<const VSModels::LUTFolder> defaultLUTs) {
    std::vector<LUTValue> luts;
    for (const auto& folder : defaultLUTs) {
        auto all = folder.allLuts();
        luts.insert(luts.end(), all.begin(), all.end());
    }
    return luts;
}

VSModels::LUTFolder favoritesFolder(const LutLibraryView& library) {
    std::vector<LUTValue> candidates = library.loadedLUTs;
    appendUnique(candidates, allDefaultLUTs(library.defaultLUTs));

    // The position of a name read from the end: the name marked last first.
    auto lastMark = [&](const LUTValue& lut) -> std::ptrdiff_t {
        const auto name = lut.fileName();
        const auto found = std::find(library.favLuts.rbegin(), library.favLuts.rend(), name);
        return found == library.favLuts.rend() ? -1 : std::distance(library.favLuts.rbegin(), found);
    };
    std::vector<LUTValue> favorites;
    for (const auto& lut : candidates)
        if (lastMark(lut) >= 0 && std::find(favorites.begin(), favorites.end(), lut) == favorites.end())
            favorites.push_back(lut);
    std::stable_sort(favorites.begin(), favorites.end(),
                     [&](const LUTValue& a, const LUTValue& b) { return lastMark(a) < lastMark(b); });

    VSModels::LUTFolder folder;
    folder.id = kFavoriteLutsFolderID;
    folder.path = library.applicationDirectory;
    folder.name = localized("Favorite LUTs");
    folder.luts = std::move(favorites);
    return folder;
}

std::optional<VSModels::LUTFolder> folderWithID(const LutLibraryView& library, const std::string& id) {
    if (library.userLUTs && library.userLUTs->id == id)
        return library.userLUTs;
    if (id == kFavoriteLutsFolderID)
        return favoritesFolder(library);
    for (const auto* trees : {&library.linkedSourceFolders, &library.defaultLUTs})
        for (const auto& tree : *trees)
            for (auto& folder : tree.allFolders())
                if (folder.id == id)
                    return std::move(folder);
    return std::nullopt;
}

std::optional<std::string> folderPath(const LutLibraryView& library, const std::string& id,
                                      const std::string& separator) {
    for (const auto& tree : library.linkedSourceFolders) {
        std::vector<std::string> names;
        std::optional<std::string> path;
        visitDepthFirst(tree, names,
                        [&](const VSModels::LUTFolder& folder, const std::vector<std::string>& chain) {
                            if (folder.id != id)
                                return false;
                            std::string joined;
                            for (std::size_t i = 0; i < chain.size(); ++i)
                                joined += (i ? separator : "") + chain[i];
                            path = std::move(joined);
                            return true;
                        });
        if (path)
            return path;
    }
    return std::nullopt;
}

std::vector<LUTValue> lutsInFolder(const std::optional<VSModels::LUTFolder>& folder) {
    std::vector<LUTValue> luts;
    if (!folder)
        return luts;
    const bool isTopLinked = folder->isLinkedSource && folder->sourceID == folder->id;
    appendUnique(luts, isTopLinked ? folder->allLuts() : folder->luts);
    return luts;
}

} // namespace velisto
