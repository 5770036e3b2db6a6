#include "support/TestHome.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace velisto::test {

namespace {
std::filesystem::path g_home;
std::atomic<int> g_counter{0};
} // namespace

void createTestHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velisto-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary VELISTO_HOME in " + tmpl + ": " +
                                 std::strerror(errno));
    g_home = tmpl;
    setenv("VELISTO_HOME", g_home.c_str(), 1);
    // Qt, Mesa and the QML engine keep caches and runtime files under the
    // XDG folders; shared between test processes that run at once, one
    // process can read another's half-written cache. Each test process (and
    // every program it starts) gets its own, inside its home.
    for (const auto& [variable, folder] : {std::pair{"XDG_CACHE_HOME", "xdg-cache"},
                                           std::pair{"XDG_CONFIG_HOME", "xdg-config"},
                                           std::pair{"XDG_RUNTIME_DIR", "xdg-runtime"}}) {
        const auto path = g_home / folder;
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        setenv(variable, path.c_str(), 1);
    }
}

void removeTestHome() {
    std::error_code ec;
    if (!g_home.empty())
        std::filesystem::remove_all(g_home, ec);
}

const std::filesystem::path& testHome() { return g_home; }

std::filesystem::path makeTempDir(const std::string& prefix) {
    auto dir = g_home / "cases" / (prefix + "-" + std::to_string(g_counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path outputDir(const std::string& subfolder) {
    auto dir = std::filesystem::path(VELISTO_TEST_OUTPUT_DIR) / subfolder;
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path fixture(const std::string& relative) {
    return std::filesystem::path(VELISTO_FIXTURES_DIR) / relative;
}

} // namespace velisto::test
