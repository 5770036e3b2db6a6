#include "Shell/ServiceContainer.h"

#include "CoreFolder/Masks/GradientGenerator.h"
#include "Services/Luts/RemoteLutLoader.h"

namespace velisto {

ServiceContainer::ServiceContainer(std::unique_ptr<LutLoader> loader,
                                   std::unique_ptr<ProjectStoreAccess> projectStore)
    : m_ownedLoader(loader ? std::move(loader) : std::make_unique<RemoteLutLoader>()),
      m_loader(m_ownedLoader.get()),
      // Stateless and thread-safe: one generator serves the whole app.
      m_gradientGenerator(GradientGenerator::shared()),
      m_projectStore(projectStore ? std::move(projectStore) : std::make_unique<UserProjectsFolder>()) {}

ServiceContainer::ServiceContainer(LutLoader& loader, std::unique_ptr<ProjectStoreAccess> projectStore)
    : m_loader(&loader), m_gradientGenerator(GradientGenerator::shared()),
      m_projectStore(projectStore ? std::move(projectStore) : std::make_unique<UserProjectsFolder>()) {}

ServiceContainer::~ServiceContainer() = default;

} // namespace velisto
