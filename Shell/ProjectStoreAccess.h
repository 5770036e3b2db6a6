#pragma once

#include "TuCommon/Error.h"

namespace velisto {

// What the shell asks of the project folder store. The store itself comes
// with the projects; until then UserProjectsFolder does the one operation
// the settings screen needs, on the same folder.
class ProjectStoreAccess {
public:
    virtual ~ProjectStoreAccess() = default;
    // Removes "UserProjects/" of the documents folder with every project
    // folder and the index in it. A folder that is not there is success.
    // May run off the main thread.
    virtual Expected<void> deleteAllProjects() = 0;
};

class UserProjectsFolder : public ProjectStoreAccess {
public:
    Expected<void> deleteAllProjects() override;
};

} // namespace velisto
