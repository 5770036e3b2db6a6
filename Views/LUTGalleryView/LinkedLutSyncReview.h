#pragma once

// What the review of a linked-folder sync shows and passes on: the
// candidates grouped by the folder they lie in, the counted section
// headers, and the selection that reaches the store.

#include "Services/Luts/LinkedLutRecords.h"

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// The group of the files at the top of the linked folder; a folder named
// so joins it.
inline constexpr std::string_view kSyncReviewRootFolder = "Root";

struct SyncReviewGroup {
    std::string folder;
    std::vector<FolderSyncCandidate> items;
    bool operator==(const SyncReviewGroup&) const = default;
};

// The directory part of a relative path without leading or trailing "/";
// "Root" when empty.
std::string syncReviewFolder(std::string_view relativePath);
// One group per folder: "Root" first, the others by folder name, items by
// relative path, both in the locale's order ignoring case.
std::vector<SyncReviewGroup> syncReviewGroups(std::span<const FolderSyncCandidate> candidates);
// A localised header format ("Added (%lld/%lld)") filled with the counts.
std::string syncReviewHeader(std::string_view format, std::size_t selected, std::size_t total);

// The choices that reach the store: only paths the preview lists as
// candidates of their own list, and never one that could leave the linked
// folder (absolute, or with a ".." component).
FolderSyncSelection reviewedSyncSelection(const FolderSyncPreview& preview,
                                          const std::set<std::string>& selectedAdded,
                                          const std::set<std::string>& selectedDeleted);

} // namespace velisto
