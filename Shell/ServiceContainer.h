#pragma once

#include "Services/Luts/LutLoader.h"
#include "Services/Projects/EditorHost.h"
#include "Shell/ProjectStoreAccess.h"
#include "TuCommon/Signal.h"

#include <functional>
#include <memory>

namespace velisto {

class ErrorAlertViewModel;

class GradientGenerator;
class ImageCache;
class ProjectStore;

// The services that screens and stores across the app share, made once by
// runAppShell and handed to what needs them (never a global): the LUT
// library service, the gradient-mask generator and the project store.
// Nothing replaces them after creation.
class ServiceContainer {
public:
    // Defaults: a RemoteLutLoader of its own, and the project folder store
    // behind `projectStore()`.
    explicit ServiceContainer(std::unique_ptr<LutLoader> loader = nullptr,
                              std::unique_ptr<ProjectStoreAccess> projectStore = nullptr);
    // Over the app store's loader and project store (both must outlive the
    // container), so the app has one LUT library service and one writer of
    // the project index. Without `projects` the container makes its own.
    explicit ServiceContainer(LutLoader& loader, ProjectStore* projects = nullptr,
                              std::unique_ptr<ProjectStoreAccess> projectStore = nullptr);
    ~ServiceContainer();
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    LutLoader& loader() const { return *m_loader; }
    const GradientGenerator& gradientGenerator() const { return m_gradientGenerator; }
    ProjectStoreAccess& projectStore() const { return *m_projectStore; }
    // The project folder store of the app (over the shared photo library
    // and bookmark store).
    ProjectStore& projects() const { return *m_projects; }
    // The app's one cache of decoded pictures (memory and disk).
    const std::shared_ptr<ImageCache>& imageCache() const { return m_imageCache; }

private:
    std::unique_ptr<LutLoader> m_ownedLoader;
    LutLoader* m_loader;
    const GradientGenerator& m_gradientGenerator;
    std::unique_ptr<ProjectStore> m_ownedProjects;
    ProjectStore* m_projects;
    std::unique_ptr<ProjectStoreAccess> m_projectStore;
    std::shared_ptr<ImageCache> m_imageCache;
};

// The app's own composition, which runAppShell builds and its tests build
// the same way.
//
// The container of the app: over the app store's LUT loader and project
// store, so the app has one LUT library service and one writer of the
// project index.
std::unique_ptr<ServiceContainer> makeAppServices(VelistoStore& store);
// What the dashboard makes each editor with: the app store and the
// container's project store; the editor's render engines (preview and
// exports) come from the app store's loaded LUTs through these.
EditorHost::Dependencies appEditorHostDependencies(VelistoStore& store, const ServiceContainer& services);
// What follows the settings' Delete All Projects once it has succeeded: the
// picture cache lets go of the decoded thumbnails and the store reloads its
// project list, so both dashboards show no projects.
std::function<void()> appProjectsDeleted(VelistoStore& store, const ServiceContainer& services);
// The store's errors (its files that cannot be read among them) in the
// app's one alert, for as long as the subscription is kept.
Subscription showStoreErrors(VelistoStore& store, ErrorAlertViewModel& alert);

} // namespace velisto
