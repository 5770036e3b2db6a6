// A process that ends while the shared store's preview renders still run
// exits cleanly: the renders' owner stops them before the objects they use
// are destroyed. The ending process is a child run of this test program.

#include "CoreFolder/LUTRender/LUTRender.h"
#include "Services/Store/VelistoStore.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace velisto::test {
namespace {

// Set for the child: the folder of the LUTs it renders (the parent's, so
// they stay while the child's own home goes at its exit).
constexpr const char* kChildVariable = "VELISTO_EXIT_CHILD_LUTS";
constexpr int kLuts = 8;

std::shared_ptr<const PixelBuffer> photo() {
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, 2400, 1800);
    if (!buffer)
        return nullptr;
    for (int y = 0; y < buffer->height(); ++y)
        for (int x = 0; x < buffer->width() * 4; ++x)
            buffer->row<std::uint8_t>(y)[x] = static_cast<std::uint8_t>((x + y) % 256);
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

// The child's body: previews of several LUTs queued on the shared store's
// cache, then the test (and main) returns at once, renders still running.
TEST(SharedStoreExit, ChildStartsPreviewRendersAndReturns) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs only as the child of SharedStoreExit.EndingWhileRendersRunExitsCleanly";
    LUTRender* previews = VelistoStore::shared().previews();
    // Like a screen's test: the main dispatcher is asked for after the
    // store exists.
    mainDispatcher(); // made now; its pointer is not needed
    ASSERT_NE(previews, nullptr);
    const auto input = photo();
    ASSERT_NE(input, nullptr);
    const std::filesystem::path folder = std::getenv(kChildVariable);
    for (int i = 0; i < kLuts; ++i) {
        LUTValue lut;
        lut.path = folder / ("look-" + std::to_string(i) + ".cube");
        previews->loadPreview(lut, "exit-" + std::to_string(i), input, [](auto) {});
    }
}

// Runs this program's child test; returns its wait status.
int runChild(const std::filesystem::path& luts) {
    const std::string self = "/proc/self/exe";
    std::vector<std::string> args = {self,
                                     "--gtest_filter=SharedStoreExit.ChildStartsPreviewRendersAndReturns"};
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    environment.emplace_back(std::string(kChildVariable) + "=" + luts.string());
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(SharedStoreExit, EndingWhileRendersRunExitsCleanly) {
    if (std::getenv(kChildVariable))
        GTEST_SKIP();
    const auto luts = makeTempDir("exit-luts");
    for (int i = 0; i < kLuts; ++i)
        std::ofstream(luts / ("look-" + std::to_string(i) + ".cube"))
            << "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    // Each run ends at a different point of the renders.
    for (int run = 0; run < 12; ++run) {
        const int status = runChild(luts);
        ASSERT_TRUE(WIFEXITED(status))
            << "run " << run << " ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "run " << run;
    }
}

} // namespace
} // namespace velisto::test
