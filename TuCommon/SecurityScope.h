#pragma once

// Security-scoped access to files outside the app's folders. A desktop
// process may read any file its user may, so starting access always
// succeeds and grants nothing; the calls are kept so that code which opens
// outside files stays balanced, and a per-path counter lets tests check that
// every start is matched by one stop. Thread-safe.

#include "TuCommon/Error.h"

#include <filesystem>
#include <functional>
#include <string>

namespace velisto {

// Starts access to `path`; true when the access was started (always).
bool startAccessingSecurityScopedResource(const std::filesystem::path& path);
// Ends one access started on `path`.
void stopAccessingSecurityScopedResource(const std::filesystem::path& path);

// Starts access, calls `body` with the path, then stops the access if it was started.
void withSecurityScopedAccess(const std::filesystem::path& path,
                              const std::function<void(const std::filesystem::path&)>& body);
// `stop` true ends one access, false starts one.
void toggleSecurityScopedAccess(const std::filesystem::path& path, bool stop);

// The whole file, read while access is held; the read error unchanged.
Expected<std::string> data(const std::filesystem::path& path);

// Starts minus stops on `path` since the process began (for tests).
int securityScopeBalance(const std::filesystem::path& path);

} // namespace velisto
