/*
 * Prepares the candidates of a folder sync for review and narrows the user's choices to what may
 * be passed on. Candidates are grouped by the folder part of their path and sorted for display,
 * while the selection is rebuilt from the preview's own lists. The functions keep no state, so
 * they can be called in any order.
 */
#include "Views/LUTGalleryView/LinkedLutSyncReview.h"

#include "TuCommon/Localization.h"
#include "TuCommon/StringUtils.h"

#include <algorithm>
#include <filesystem>

namespace velisto {
namespace {

// A strict "less than", as the sorts require: equal names give false both ways and keep their
// incoming order.
bool inOrder(std::string_view a, std::string_view b) {
    return compareLocalized(a, b) < 0;
}

// Judges the text alone, without touching the disk. "a/../b.cube" is refused although it ends
// inside the folder, while "a..b/x.cube" passes because only a whole ".." component counts.
bool staysInside(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.front() == '/' || relativePath.front() == '\\')
        return false;
    const std::filesystem::path path(relativePath);
    // On Windows "C:x.cube" is not absolute yet names a drive, hence the second test.
    if (path.is_absolute() || path.has_root_name())
        return false;
    for (const auto& part : path)
        if (part == "..")
            return false;
    return true;
}

// Walks the candidates, not the selection, so stale choices fall away: candidates a.cube and
// b.cube with b.cube and z.cube selected give only b.cube.
std::set<std::string> chosenCandidates(const std::vector<FolderSyncCandidate>& candidates,
                                       const std::set<std::string>& selected) {
    std::set<std::string> chosen;
    for (const auto& candidate : candidates)
        if (selected.contains(candidate.relativePath) && staysInside(candidate.relativePath))
            chosen.insert(candidate.relativePath);
    return chosen;
}

} // namespace

// "/Film/Warm/a.cube" gives "Film/Warm"; both "a.cube" and "/a.cube" give "Root". Slashes inside
// the folder part stay as they are.
std::string syncReviewFolder(std::string_view relativePath) {
    const auto slash = relativePath.find_last_of('/');
    std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : relativePath.substr(0, slash);
    while (!folder.empty() && folder.front() == '/')
        folder.remove_prefix(1);
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    return folder.empty() ? std::string(kSyncReviewRootFolder) : std::string(folder);
}

std::vector<SyncReviewGroup> syncReviewGroups(std::span<const FolderSyncCandidate> candidates) {
    std::vector<SyncReviewGroup> groups;
    for (const auto& candidate : candidates) {
        const std::string folder = syncReviewFolder(candidate.relativePath);
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const SyncReviewGroup& g) { return g.folder == folder; });
        // The iterator is taken from insert() because growing the vector may invalidate the
        // earlier one.
        if (group == groups.end())
            group = groups.insert(groups.end(), SyncReviewGroup{folder, {}});
        group->items.push_back(candidate);
    }
    for (auto& group : groups)
        std::stable_sort(group.items.begin(), group.items.end(),
                         [](const FolderSyncCandidate& a, const FolderSyncCandidate& b) {
                             return inOrder(a.relativePath, b.relativePath);
                         });
    std::stable_sort(groups.begin(), groups.end(), [](const SyncReviewGroup& a, const SyncReviewGroup& b) {
        const bool aRoot = a.folder == kSyncReviewRootFolder;
        const bool bRoot = b.folder == kSyncReviewRootFolder;
        // Decided before the names are compared; otherwise "Film" would sort ahead of "Root".
        if (aRoot != bRoot)
            return aRoot;
        return inOrder(a.folder, b.folder);
    });
    return groups;
}

// The pattern is localised before the numbers go in, since the filled text would no longer match a
// translation. 2 of 5 gives "Added (2/5)" in English.
std::string syncReviewHeader(std::string_view format, std::size_t selected, std::size_t total) {
    return fillPlaceholders(localized(format), {std::to_string(selected), std::to_string(total)});
}

// Each choice is checked against its own list, so a path selected for deletion but listed only as
// added is dropped.
FolderSyncSelection reviewedSyncSelection(const FolderSyncPreview& preview,
                                          const std::set<std::string>& selectedAdded,
                                          const std::set<std::string>& selectedDeleted) {
    return FolderSyncSelection{chosenCandidates(preview.added, selectedAdded),
                               chosenCandidates(preview.deleted, selectedDeleted)};
}

} // namespace velisto
