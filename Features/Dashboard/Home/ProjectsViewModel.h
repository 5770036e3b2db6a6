#pragma once

#include "Features/Dashboard/Home/ProjectSort.h"
#include "TuCommon/Error.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Signal.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class VelistoStore;

// What the projects grid reads and asks for; it never talks to a store.
// Main thread.
class ProjectsViewModel {
public:
    virtual ~ProjectsViewModel() = default;

    // In display order.
    virtual const std::vector<ProjectListEntry>& projects() const = 0;
    // Called after every change of projects().
    std::function<void()> onProjectsChange;

    // `done` runs once the attempt has finished, whatever its outcome.
    virtual void open(const ProjectIndexEntry& project, std::function<void()> done) = 0;
    virtual void deleteProject(const std::string& projectID) = 0;
    virtual void duplicate(const ProjectIndexEntry& project) = 0;
    virtual ProjectSort sort() const = 0;
    virtual void setSort(ProjectSort sort) = 0;
    // The picture that stands for the project in the grid, if any.
    virtual std::optional<std::filesystem::path> imageURL(const ProjectIndexEntry& project) const = 0;

protected:
    void notifyChange() {
        if (onProjectsChange)
            onProjectsChange();
    }
};

// Over the app store: the list is the store's `loadedProjects` (read on a
// worker with each project's media availability, published on the main
// thread), and every intent goes to the store (openProject, duplicateProject,
// setProjectSortMode). Deleting runs on this model's worker and reloads the
// store's list; failures go to the store's onError.
class LiveProjectsViewModel : public ProjectsViewModel {
public:
    explicit LiveProjectsViewModel(VelistoStore& store);
    ~LiveProjectsViewModel() override;

    const std::vector<ProjectListEntry>& projects() const override { return m_projects; }
    void open(const ProjectIndexEntry& project, std::function<void()> done) override;
    void deleteProject(const std::string& projectID) override;
    void duplicate(const ProjectIndexEntry& project) override;
    ProjectSort sort() const override { return storedProjectSort(); }
    void setSort(ProjectSort sort) override;
    std::optional<std::filesystem::path> imageURL(const ProjectIndexEntry& project) const override;

    // Asks the store to reread the index; the new list arrives later
    // through onProjectsChange.
    void reload();

private:
    VelistoStore& m_store;
    std::vector<ProjectListEntry> m_projects;
    Subscription m_subscription;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<SerialExecutor> m_worker;
};

} // namespace velisto
