#include "support/TestHome.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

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
