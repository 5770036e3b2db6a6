/*
 * Keeps a projects list in memory and changes it synchronously, calling notifyChange after a
 * deletion, a successful duplication or a new sort order, so that listeners re-read projects().
 */
#pragma once

#include "Features/Dashboard/Home/ProjectsViewModel.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

// A projects list in memory for the dashboard tests; opens nothing.
class MockProjectsViewModel : public ProjectsViewModel {
public:
    explicit MockProjectsViewModel(std::vector<ProjectListEntry> projects = {},
                                   ProjectSort sort = ProjectSort::editedNewest);

    const std::vector<ProjectListEntry>& projects() const override { return m_projects; }
    void open(const ProjectIndexEntry& project, std::function<void()> done) override;
    void deleteProject(const std::string& projectID) override;
    void duplicate(const ProjectIndexEntry& project) override;
    ProjectSort sort() const override { return m_sort; }
    void setSort(ProjectSort sort) override;
    std::optional<std::filesystem::path> imageURL(const ProjectIndexEntry&) const override {
        return std::nullopt;
    }

private:
    std::vector<ProjectListEntry> m_projects;
    ProjectSort m_sort;
};

// The list keeps the order it is given; sort only takes effect on it through setSort.
inline MockProjectsViewModel::MockProjectsViewModel(std::vector<ProjectListEntry> projects, ProjectSort sort)
    : m_projects(std::move(projects)), m_sort(sort) {}

// Calls done before returning, so callers see the project as opened at once; an empty function is
// accepted.
inline void MockProjectsViewModel::open(const ProjectIndexEntry&, std::function<void()> done) {
    if (done)
        done();
}

// Notifies even when no entry has this id.
inline void MockProjectsViewModel::deleteProject(const std::string& projectID) {
    std::erase_if(m_projects, [&](const ProjectListEntry& entry) { return entry.project.id == projectID; });
    notifyChange();
}

inline void MockProjectsViewModel::duplicate(const ProjectIndexEntry& project) {
    auto found = std::find_if(m_projects.begin(), m_projects.end(),
                              [&](const ProjectListEntry& entry) { return entry.project.id == project.id; });
    // An unknown id changes nothing and sends no notification.
    if (found == m_projects.end())
        return;
    // Copied before the insert, because inserting at the front invalidates found.
    ProjectListEntry copy = *found;
    // A fresh id keeps a later deleteProject from removing the original together with its copy.
    copy.project.id = makeUUIDString();
    copy.project.name += " Copy";
    m_projects.insert(m_projects.begin(), std::move(copy));
    notifyChange();
}

inline void MockProjectsViewModel::setSort(ProjectSort sort) {
    m_sort = sort;
    sortProjects(m_projects, sort);
    notifyChange();
}

} // namespace velisto
