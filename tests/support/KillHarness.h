#pragma once

// Writers killed (SIGKILL) at random moments in a child process: afterwards
// their files hold the old or the new content, and the next open of their
// folder (a fresh process) leaves no temporary behind.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace velisto::test {

struct KillCase {
    const char* name;
    std::function<void(int)> write; // in the child, over and over
    std::function<void()> open;     // in a fresh child, after the kill
    // In the test: the files hold one whole version.
    std::function<void()> check;
};

// Runs `body` in a child process; returns its exit status.
inline int inChild(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Kills a writer of `c` `kills` times; after each kill the files are checked,
// opened by a fresh process and checked again, and `strays` (the leftovers
// of cut-short writes) must then be empty.
inline void runKills(const KillCase& c, int kills, const std::function<std::vector<std::string>()>& strays) {
    using namespace std::chrono_literals;
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t writer = ::fork();
        if (writer == 0) {
            for (int i = 0;; ++i)
                c.write(i);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
        c.check();
        // A temporary made within the last clock tick of the kill could
        // look as young as the next process: wait out the tick.
        std::this_thread::sleep_for(20ms);
        ASSERT_EQ(inChild(c.open), 0) << c.name;
        c.check();
        ASSERT_EQ(strays(), std::vector<std::string>{}) << c.name << " after kill " << kill;
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace velisto::test
