#include "Features/Dashboard/Home/ProjectSort.h"

#include "TuCommon/AppSettings.h"

#include <algorithm>

namespace velisto {

std::optional<ProjectSort> projectSortFromRaw(std::string_view raw) {
    for (ProjectSort sort : kAllProjectSorts)
        if (rawValue(sort) == raw)
            return sort;
    return std::nullopt;
}

ProjectSort storedProjectSort() {
    return projectSortFromRaw(AppSettings::projectsSort().value()).value_or(ProjectSort::editedNewest);
}

void storeProjectSort(ProjectSort sort) {
    AppSettings::projectsSort().setValue(std::string(rawValue(sort)));
}

std::string_view menuTitle(ProjectSort sort) {
    switch (sort) {
    case ProjectSort::editedNewest:
        return "Recently Edited";
    case ProjectSort::editedOldest:
        return "Oldest Edited";
    case ProjectSort::createdNewest:
        return "Recently Added";
    case ProjectSort::createdOldest:
        return "Oldest Added";
    }
    return "";
}

bool comesBefore(ProjectSort sort, const ProjectIndexEntry& a, const ProjectIndexEntry& b) {
    switch (sort) {
    case ProjectSort::editedNewest:
        return a.updatedAt > b.updatedAt;
    case ProjectSort::editedOldest:
        return a.updatedAt < b.updatedAt;
    case ProjectSort::createdNewest:
        return a.createdAt > b.createdAt;
    case ProjectSort::createdOldest:
        return a.createdAt < b.createdAt;
    }
    return false;
}

void sortProjects(std::vector<ProjectListEntry>& entries, ProjectSort sort) {
    std::stable_sort(entries.begin(), entries.end(),
                     [sort](const ProjectListEntry& a, const ProjectListEntry& b) {
                         return comesBefore(sort, a.project, b.project);
                     });
}

} // namespace velisto
