/*
 * Wires together the services the app shares, either owned by the container or borrowed from the
 * app store. Both constructors end with the same raw pointers set, so the accessors need not know
 * who owns what. The functions below the container bind it to the app store: they hand over its
 * loader and project store, refresh after a deletion and route its errors to the alert.
 */
#include "Shell/ServiceContainer.h"

#include "CoreFolder/Masks/GradientGenerator.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Store/VelistoStore.h"

namespace velisto {

namespace {

// The shell's seam over the real project store.
class ProjectStoreFolder : public ProjectStoreAccess {
public:
    explicit ProjectStoreFolder(ProjectStore& store) : m_store(store) {}
    Expected<void> deleteAllProjects() override { return m_store.deleteAllProjects(); }

private:
    ProjectStore& m_store;
};

} // namespace

// Initializers run in the order the header declares the members, so each owner must stay declared
// before the raw pointer taken from it, and m_projects before the folder adapter that dereferences
// it.
ServiceContainer::ServiceContainer(std::unique_ptr<LutLoader> loader,
                                   std::unique_ptr<ProjectStoreAccess> projectStore)
    : m_ownedLoader(loader ? std::move(loader) : std::make_unique<RemoteLutLoader>()),
      m_loader(m_ownedLoader.get()),
      // Stateless and thread-safe: one generator serves the whole app.
      m_gradientGenerator(GradientGenerator::shared()), m_ownedProjects(std::make_unique<ProjectStore>()),
      m_projects(m_ownedProjects.get()),
      m_projectStore(projectStore ? std::move(projectStore)
                                  : std::make_unique<ProjectStoreFolder>(*m_projects)),
      m_imageCache(std::make_shared<ImageCache>()) {}

// m_ownedLoader stays null here, since the loader is borrowed. A null `projects` makes the
// container own a store; otherwise m_ownedProjects is null too.
ServiceContainer::ServiceContainer(LutLoader& loader, ProjectStore* projects,
                                   std::unique_ptr<ProjectStoreAccess> projectStore)
    : m_loader(&loader), m_gradientGenerator(GradientGenerator::shared()),
      m_ownedProjects(projects ? nullptr : std::make_unique<ProjectStore>()),
      m_projects(projects ? projects : m_ownedProjects.get()),
      m_projectStore(projectStore ? std::move(projectStore)
                                  : std::make_unique<ProjectStoreFolder>(*m_projects)),
      m_imageCache(std::make_shared<ImageCache>()) {}

ServiceContainer::~ServiceContainer() = default;

std::unique_ptr<ServiceContainer> makeAppServices(VelistoStore& store) {
    return std::make_unique<ServiceContainer>(store.loader(), &store.projectStore());
}

EditorHost::Dependencies appEditorHostDependencies(VelistoStore& store, const ServiceContainer& services) {
    return {.store = &store, .projectStore = &services.projects()};
}

// The cache is captured as a shared pointer and so outlives the container if need be; the store is
// captured by reference and must outlive the returned function.
std::function<void()> appProjectsDeleted(VelistoStore& store, const ServiceContainer& services) {
    return [&store, cache = services.imageCache()] {
        cache->clearMemory();
        store.loadProjects();
    };
}

// The alert is held by reference, so the subscription must end before the alert is destroyed.
Subscription showStoreErrors(VelistoStore& store, ErrorAlertViewModel& alert) {
    return store.onError.subscribe([&alert](const Error& error) { alert.setError(error); });
}

} // namespace velisto
