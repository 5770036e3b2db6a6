#include "Features/Dashboard/Home/ProjectsViewModel.h"

#include "Services/Projects/ProjectStore.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <system_error>

namespace velisto {

MockProjectsViewModel::MockProjectsViewModel(std::vector<ProjectListEntry> projects, ProjectSort sort)
    : m_projects(std::move(projects)), m_sort(sort) {}

void MockProjectsViewModel::open(const ProjectIndexEntry&, std::function<void()> done) {
    if (done)
        done();
}

void MockProjectsViewModel::deleteProject(const std::string& projectID) {
    std::erase_if(m_projects, [&](const ProjectListEntry& entry) { return entry.project.id == projectID; });
    notifyChange();
}

void MockProjectsViewModel::duplicate(const ProjectIndexEntry& project) {
    auto found = std::find_if(m_projects.begin(), m_projects.end(),
                              [&](const ProjectListEntry& entry) { return entry.project.id == project.id; });
    if (found == m_projects.end())
        return;
    ProjectListEntry copy = *found;
    copy.project.id = makeUUIDString();
    copy.project.name += " Copy";
    m_projects.insert(m_projects.begin(), std::move(copy));
    notifyChange();
}

void MockProjectsViewModel::setSort(ProjectSort sort) {
    m_sort = sort;
    sortProjects(m_projects, sort);
    notifyChange();
}

LiveProjectsViewModel::LiveProjectsViewModel(Dependencies dependencies)
    : m_deps(std::move(dependencies)), m_worker(std::make_unique<SerialExecutor>("projects")) {}

LiveProjectsViewModel::~LiveProjectsViewModel() {
    *m_alive = false;
    m_worker.reset(); // finishes the submitted work before the members go
}

void LiveProjectsViewModel::post(std::function<void()> task) {
    MainDispatcher& dispatcher = m_deps.dispatcher ? *m_deps.dispatcher : mainDispatcher();
    dispatcher.post([alive = m_alive, task = std::move(task)] {
        if (*alive)
            task();
    });
}

void LiveProjectsViewModel::reload() {
    ProjectStore* store = m_deps.store;
    const ProjectSort order = sort();
    m_worker->submit([this, store, order] {
        auto index = store->loadIndex();
        if (!index) {
            post([this, error = index.error()] {
                if (m_deps.onError)
                    m_deps.onError(error);
            });
            return;
        }
        std::vector<ProjectListEntry> entries;
        entries.reserve(index->size());
        for (auto& entry : *index) {
            const MediaAvailability availability = store->mediaAvailability(entry);
            entries.push_back({std::move(entry), availability});
        }
        sortProjects(entries, order);
        post([this, entries = std::move(entries)]() mutable {
            m_projects = std::move(entries);
            notifyChange();
        });
    });
}

void LiveProjectsViewModel::runThenReload(std::function<Expected<void>()> work) {
    m_worker->submit([this, work = std::move(work)] {
        Expected<void> result = work();
        post([this, result = std::move(result)] {
            if (!result) {
                // A failed change leaves the list as it was.
                if (m_deps.onError)
                    m_deps.onError(result.error());
                return;
            }
            reload();
        });
    });
}

void LiveProjectsViewModel::open(const ProjectIndexEntry& project, std::function<void()> done) {
    if (m_deps.openProject)
        m_deps.openProject(project, std::move(done));
    else if (done)
        done();
}

void LiveProjectsViewModel::deleteProject(const std::string& projectID) {
    ProjectStore* store = m_deps.store;
    runThenReload([store, projectID] { return store->deleteProject(projectID); });
}

void LiveProjectsViewModel::duplicate(const ProjectIndexEntry& project) {
    ProjectStore* store = m_deps.store;
    runThenReload([store, id = project.id]() -> Expected<void> {
        auto copy = store->duplicateProject(id);
        if (!copy)
            return std::unexpected(copy.error());
        return {};
    });
}

void LiveProjectsViewModel::setSort(ProjectSort sort) {
    storeProjectSort(sort);
    sortProjects(m_projects, sort);
    notifyChange();
}

std::optional<std::filesystem::path> LiveProjectsViewModel::imageURL(const ProjectIndexEntry& project) const {
    std::error_code error;
    if (auto preview = m_deps.store->previewURL(project.id);
        preview && std::filesystem::exists(*preview, error))
        return preview;
    if (auto thumbnail = m_deps.store->thumbnailURL(project.thumbnailRelativePath);
        thumbnail && std::filesystem::exists(*thumbnail, error))
        return thumbnail;
    return std::nullopt;
}

} // namespace velisto
