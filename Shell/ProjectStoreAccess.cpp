#include "Shell/ProjectStoreAccess.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/PathComponent.h"

namespace velisto {

Expected<void> UserProjectsFolder::deleteAllProjects() {
    auto documents = appDirectory(AppDirectory::Documents);
    if (!documents)
        return std::unexpected(documents.error());
    auto projects = containerDirectoryURL("UserProjects/");
    if (!projects)
        return std::unexpected(projects.error());
    // removeItemInside() treats a missing folder as done.
    return removeItemInside(*projects, *documents);
}

} // namespace velisto
