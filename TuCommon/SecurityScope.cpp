#include "TuCommon/SecurityScope.h"

#include "TuCommon/FileUtils.h"

#include <map>
#include <mutex>

namespace velisto {

namespace {

struct Balances {
    std::mutex mutex;
    std::map<std::string, int> byPath;
};

Balances& balances() {
    static Balances instance;
    return instance;
}

void adjust(const std::filesystem::path& path, int delta) {
    Balances& b = balances();
    std::lock_guard lock(b.mutex);
    b.byPath[path.lexically_normal().string()] += delta;
}

} // namespace

bool startAccessingSecurityScopedResource(const std::filesystem::path& path) {
    adjust(path, 1);
    return true;
}

void stopAccessingSecurityScopedResource(const std::filesystem::path& path) {
    adjust(path, -1);
}

void withSecurityScopedAccess(const std::filesystem::path& path,
                              const std::function<void(const std::filesystem::path&)>& body) {
    const bool started = startAccessingSecurityScopedResource(path);
    body(path);
    if (started)
        stopAccessingSecurityScopedResource(path);
}

void toggleSecurityScopedAccess(const std::filesystem::path& path, bool stop) {
    if (stop)
        stopAccessingSecurityScopedResource(path);
    else
        startAccessingSecurityScopedResource(path);
}

Expected<std::string> data(const std::filesystem::path& path) {
    const bool started = startAccessingSecurityScopedResource(path);
    auto bytes = readWholeFile(path);
    if (started)
        stopAccessingSecurityScopedResource(path);
    return bytes;
}

int securityScopeBalance(const std::filesystem::path& path) {
    Balances& b = balances();
    std::lock_guard lock(b.mutex);
    auto it = b.byPath.find(path.lexically_normal().string());
    return it == b.byPath.end() ? 0 : it->second;
}

} // namespace velisto
