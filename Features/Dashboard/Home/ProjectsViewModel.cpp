#include "Features/Dashboard/Home/ProjectsViewModel.h"

#include "Services/Projects/ProjectStore.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/MainDispatcher.h"

#include <algorithm>
#include <system_error>

namespace velisto {

LiveProjectsViewModel::LiveProjectsViewModel(VelistoStore& store)
    : m_store(store), m_worker(std::make_unique<SerialExecutor>("projects")) {
    // A snapshot of each published list; the grid copies it again when told.
    m_subscription = store.loadedProjects().subscribe([this](const std::vector<ProjectListEntry>& entries) {
        m_projects = entries;
        notifyChange();
    });
}

LiveProjectsViewModel::~LiveProjectsViewModel() {
    *m_alive = false;
    m_worker.reset(); // finishes the submitted work before the members go
}

void LiveProjectsViewModel::reload() {
    m_store.loadProjects();
}

void LiveProjectsViewModel::open(const ProjectIndexEntry& project, std::function<void()> done) {
    m_store.openProject(project, std::move(done));
}

void LiveProjectsViewModel::deleteProject(const std::string& projectID) {
    ProjectStore* projects = &m_store.projectStore();
    m_worker->submit([this, projects, projectID, alive = m_alive] {
        Expected<void> result = projects->deleteProject(projectID);
        mainDispatcher().post([this, alive, result = std::move(result)] {
            if (!*alive)
                return;
            if (!result) {
                // A failed delete leaves the list as it was.
                m_store.onError.send(result.error());
                return;
            }
            m_store.loadProjects();
        });
    });
}

void LiveProjectsViewModel::duplicate(const ProjectIndexEntry& project) {
    m_store.duplicateProject(project);
}

void LiveProjectsViewModel::setSort(ProjectSort sort) {
    m_store.setProjectSortMode(sort);
}

std::optional<std::filesystem::path> LiveProjectsViewModel::imageURL(const ProjectIndexEntry& project) const {
    const ProjectStore& store = m_store.projectStore();
    std::error_code error;
    if (auto preview = store.previewURL(project.id); preview && std::filesystem::exists(*preview, error))
        return preview;
    if (auto thumbnail = store.thumbnailURL(project.thumbnailRelativePath);
        thumbnail && std::filesystem::exists(*thumbnail, error))
        return thumbnail;
    return std::nullopt;
}

} // namespace velisto
