#pragma once

#include "Services/Projects/ProjectRecords.h"
#include "Services/Store/VelistoStore.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// The grid's view of the store's project orders (ProjectSort and its raw
// values come with the app store).
inline constexpr std::array<ProjectSort, 4> kAllProjectSorts = {
    ProjectSort::editedNewest, ProjectSort::editedOldest, ProjectSort::createdNewest,
    ProjectSort::createdOldest};

// Only the four raw values exactly; anything else makes none.
std::optional<ProjectSort> projectSortFromRaw(std::string_view raw);
// The stored choice; an unknown value reads as editedNewest.
ProjectSort storedProjectSort();
// The sort menu's title of each order.
std::string_view menuTitle(ProjectSort sort);

// One row of the projects list: the store's published entry.
using ProjectListEntry = VelistoStore::ProjectListEntry;

} // namespace velisto
