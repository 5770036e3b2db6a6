#include "Features/Dashboard/Home/ProjectSort.h"

#include "TuCommon/AppSettings.h"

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

} // namespace velisto
