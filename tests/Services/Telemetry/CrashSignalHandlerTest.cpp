#include "Services/Telemetry/CrashSignalHandler.h"

#include "Services/Telemetry/TelemetryTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// The ways a process meets each handled signal: a real fault where one can
// be made, abort() as a failed assertion does, and raise() for the rest.
[[gnu::noinline]] int recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    return depth > 1'000'000'000 ? frame[0] : recurse(depth + 1) + frame[0];
}

void crash(int signo, bool overflowStack) {
    if (overflowStack) {
        std::_Exit(recurse(0));
    }
    switch (signo) {
    case SIGSEGV: {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
        break;
    }
    case SIGFPE: {
        // Both unknown to the compiler, so a real division runs (1 / x
        // alone it turns into a comparison).
        volatile int dividend = 7;
        volatile int zero = 0;
        std::_Exit(dividend / zero);
    }
    case SIGABRT:
        std::abort();
    default:
        raise(signo);
    }
}

// Forks a child that installs the handler over `file` and then crashes;
// the child's wait status.
int crashChild(const fs::path& file, int signo, bool overflowStack = false) {
    const pid_t child = fork();
    if (child == 0) {
        if (!CrashSignalHandler::install(file, "1234"))
            std::_Exit(90);
        crash(signo, overflowStack);
        std::_Exit(91); // should not be reached
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

class CrashSignalHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CrashSignalHandler::enabledInThisBuild())
            GTEST_SKIP() << "the sanitizer's own handler reports crashes in this build";
    }
    fs::path folder = test::makeTempDir("crash");
    fs::path file = folder / "Telemetry" / "crashes.jsonl";
};

TEST_F(CrashSignalHandlerTest, EachFatalSignalLeavesOneLineAndEndsTheProcessAsBefore) {
    struct Case {
        int signo;
        const char* name;
        bool overflowStack;
    };
    const Case cases[] = {
        {SIGSEGV, "SIGSEGV", false}, {SIGSEGV, "SIGSEGV", true}, // overflow: the handler's own stack
        {SIGABRT, "SIGABRT", false}, {SIGBUS, "SIGBUS", false},  {SIGFPE, "SIGFPE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.overflowStack ? " (stack overflow)" : ""));
        fs::remove(file);
        const int status = crashChild(file, c.signo, c.overflowStack);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signo);

        const auto lines = test::readJsonLines(file);
        ASSERT_EQ(lines.size(), 1u);
        const auto& line = lines.front();
        ASSERT_TRUE(line.is_object()) << "the line does not parse";
        EXPECT_EQ(line.at("signal"), c.name);
        EXPECT_EQ(line.at("signo"), c.signo);
        EXPECT_EQ(line.at("fatal"), true);
        EXPECT_EQ(line.at("build"), "1234");
        // "2027-01-02T04:05:06.789Z", as the other telemetry lines.
        const std::string time = line.at("time");
        EXPECT_EQ(time.size(), 24u) << time;
        EXPECT_EQ(time.substr(10, 1) + time.substr(23), "TZ") << time;
        ASSERT_TRUE(line.at("backtrace").is_array());
        EXPECT_GE(line.at("backtrace").size(), 2u);
        for (const auto& frame : line.at("backtrace"))
            EXPECT_TRUE(frame.get<std::string>().starts_with("0x")) << frame;
    }
}

TEST_F(CrashSignalHandlerTest, ACrashAppendsToTheRecordedErrors) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"time":"2027-01-01T00:00:00.000Z","domain":"Export","code":3})" << '\n';
    crashChild(file, SIGSEGV);
    const auto lines = test::readJsonLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("domain"), "Export");
    EXPECT_EQ(lines[1].at("signal"), "SIGSEGV");
}

TEST(CrashAnnouncements, EachCrashRecordIsAnnouncedOnce) {
    const fs::path folder = test::makeTempDir("announce");
    const fs::path file = folder / "crashes.jsonl";
    const fs::path marker = folder / "crashes.announced";
    const auto append = [&file](const std::string& line) {
        std::ofstream(file, std::ios::app) << line << '\n';
    };
    const auto crashLine = [](const std::string& time, const std::string& signal) {
        return R"({"time":")" + time + R"(","fatal":true,"signal":")" + signal +
               R"(","signo":11,"build":"7","backtrace":["0x1"]})";
    };

    EXPECT_TRUE(takeUnannouncedCrashes(file, marker).empty()) << "no file";

    append(R"({"time":"2027-01-01T09:00:00.000Z","domain":"Export","code":3,"description":"not fatal"})");
    append(crashLine("2027-01-01T10:00:00.000Z", "SIGSEGV"));
    append(R"({"time":"2027-01-01T10:30:00.000Z","fatal":true,"sig)"); // torn
    EXPECT_EQ(takeUnannouncedCrashes(file, marker),
              (std::vector<CrashRecord>{{"2027-01-01T10:00:00.000Z", "SIGSEGV", "7"}}));
    EXPECT_TRUE(takeUnannouncedCrashes(file, marker).empty()) << "announced already";

    append(crashLine("2027-01-01T11:00:00.000Z", "SIGABRT"));
    EXPECT_EQ(takeUnannouncedCrashes(file, marker),
              (std::vector<CrashRecord>{{"2027-01-01T11:00:00.000Z", "SIGABRT", "7"}}));

    // Rotated: the file now starts with the last announced record.
    fs::remove(file);
    append(crashLine("2027-01-01T11:00:00.000Z", "SIGABRT"));
    EXPECT_TRUE(takeUnannouncedCrashes(file, marker).empty());
    EXPECT_TRUE(fs::exists(file)) << "the record is kept";
}

} // namespace
} // namespace velisto
