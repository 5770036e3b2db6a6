#pragma once

#include "TuCommon/Error.h"

namespace velisto {

// What the shell asks of the project folder store: the one operation the
// settings screen needs. The service container supplies it over the app's
// project store.
class ProjectStoreAccess {
public:
    virtual ~ProjectStoreAccess() = default;
    // Removes "UserProjects/" of the documents folder with every project
    // folder and the index in it. A folder that is not there is success.
    // May run off the main thread.
    virtual Expected<void> deleteAllProjects() = 0;
};

} // namespace velisto
