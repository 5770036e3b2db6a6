// The app folder's lock as the real `velisto` holds it: first starts killed
// at any moment, lock files left in any state, and two starts at once on a
// folder that is writable, read-only at its root, or on a full disk. Each
// start runs offscreen in a fresh VELISTO_HOME.
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace velisto {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kLockName = "velisto.lock";

std::string readText(const fs::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// This process's environment without a display, offscreen on `home`.
std::vector<std::string> environmentOn(const fs::path& home) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "QT_QPA_PLATFORM" && name != "DISPLAY" && name != "WAYLAND_DISPLAY" &&
            name != "VELISTO_HOME")
            variables.push_back(variable);
    }
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    variables.push_back("VELISTO_HOME=" + home.string());
    return variables;
}

// A `velisto` started on `home`, its standard error kept in a file outside
// it (the home may be read-only or full). Spawned directly, so that starts
// can run from several threads and be killed at a chosen moment; one still
// running when this goes is killed.
class Started {
public:
    Started(const fs::path& home, std::vector<std::string> arguments)
        : m_errorFile(test::makeTempDir("stderr") / "stderr.txt") {
        arguments.insert(arguments.begin(), VELISTO_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = environmentOn(home);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, m_errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&m_pid, argv.front(), &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Started() {
        kill();
        wait();
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // SIGKILL, as a user's kill -9 or the system's out-of-memory killer.
    void kill() {
        if (m_pid > 0 && m_exit == kRunning)
            ::kill(m_pid, SIGKILL);
    }

    // The exit code, 128 + the signal that ended it, or -1 when it did not
    // start or end within a minute (it is then killed).
    int wait() {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (m_pid > 0 && m_exit == kRunning) {
            int status = 0;
            const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
            if (ended == m_pid)
                m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else if (ended < 0 || std::chrono::steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
                m_exit = -1;
            } else
                std::this_thread::sleep_for(2ms);
        }
        return m_pid > 0 ? m_exit : -1;
    }

    std::string standardError() const { return readText(m_errorFile); }

private:
    static constexpr int kRunning = -2;
    fs::path m_errorFile;
    pid_t m_pid = -1;
    int m_exit = kRunning;
};

// The pid of a process that has come and gone.
pid_t deadPid() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Waits up to `timeout` for `name` to be made in the folder `watch` follows.
void awaitCreation(int watch, const std::string& name, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    alignas(inotify_event) char events[4096];
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now()) {
        pollfd ready{watch, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (::poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0)
            return;
        const ssize_t size = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && name == event->name)
                return;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

// Runs `body` on a thread of its own in a private mount namespace whose
// mounts reach nothing outside it: what `body` mounts is seen by it and the
// programs it starts, and goes when they have ended. False where the system
// does not permit one (it takes CAP_SYS_ADMIN).
bool withPrivateMounts(const std::function<void()>& body) {
    bool permitted = false;
    std::thread([&] {
        permitted =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (permitted)
            body();
    }).join();
    return permitted;
}

void mountOrFail(const fs::path& source, const fs::path& target, const char* type, unsigned long flags,
                 const char* options = nullptr) {
    if (::mount(source.c_str(), target.c_str(), type, flags, options) != 0)
        ADD_FAILURE() << "mount " << source << " on " << target << ": " << std::strerror(errno);
}

// `store` seen read-only at `home`, its Documents folder writable there.
void bindReadOnlyButDocuments(const fs::path& store, const fs::path& home) {
    fs::create_directories(store / "Documents");
    fs::create_directories(home);
    mountOrFail(store, home, nullptr, MS_BIND);
    mountOrFail({}, home, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY);
    mountOrFail(store / "Documents", home / "Documents", nullptr, MS_BIND);
}

} // namespace

// A kill at any moment of a first start leaves a folder the next start
// opens. Half the rounds kill at random moments; the others at the moment the
// lock file appears, when it names no owner yet: a moment of microseconds
// that random delays seldom meet.
TEST(AppFolderLockProcess, AFirstStartKilledAtAnyMomentNeverKeepsTheFolder) {
    constexpr int kRounds = 100;
    constexpr int kThreads = 4;
    // Seeded, so that a failing round can be run again.
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> delayUs(0, 300'000);
    struct Round {
        int delayUs = 0;       // after the start; < 0: once the lock file appears
        int nextExitCode = -1; // of the start that follows the kill
        std::string nextError;
    };
    std::vector<Round> rounds(kRounds);
    for (int i = 0; i < kRounds; ++i)
        rounds[i].delayUs = i % 2 == 0 ? delayUs(random) : -1;

    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < kRounds; i = next++) {
                Round& round = rounds[i];
                const auto home = test::makeTempDir("killed");
                {
                    const int watch = ::inotify_init1(IN_CLOEXEC);
                    ::inotify_add_watch(watch, home.c_str(), IN_CREATE);
                    Started first(home, {"--quit-after", "60000"});
                    if (round.delayUs < 0)
                        awaitCreation(watch, kLockName, 20s);
                    else
                        std::this_thread::sleep_for(std::chrono::microseconds(round.delayUs));
                    first.kill();
                    first.wait();
                    ::close(watch);
                }
                Started following(home, {"--quit-after", "0"});
                round.nextExitCode = following.wait();
                round.nextError = following.standardError();
            }
        });
    for (std::thread& worker : workers)
        worker.join();

    for (int i = 0; i < kRounds; ++i) {
        const Round& round = rounds[i];
        const std::string moment = round.delayUs < 0 ? "as its lock file appeared"
                                                     : "after " + std::to_string(round.delayUs) + " µs";
        EXPECT_EQ(round.nextExitCode, 0) << "round " << i << ", killed " << moment << "\n" << round.nextError;
        EXPECT_FALSE(contains(round.nextError, "already open")) << "round " << i << "\n" << round.nextError;
    }
}

// Whatever a lock file that no live process holds contains, or whatever
// stands in its place, the folder opens; a link is never followed out of the
// folder, and only a folder with something in it is left and reported.
TEST(AppFolderLockProcess, WhatAnyLockFileLeftBehindHoldsTheFolderOpens) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& lock, const fs::path& outside)> make;
        int exitCode;
        const char* errorLine; // a line of the start's standard error; "" for none
    };
    const Case cases[] = {
        {"an empty file", [](const fs::path& lock, const fs::path&) { std::ofstream{lock}; }, 0, ""},
        {"garbage", [](const fs::path& lock, const fs::path&) { std::ofstream(lock) << "\x7f\x01 no pid\n"; },
         0, ""},
        {"the pid of a process that is gone",
         [](const fs::path& lock, const fs::path&) {
             std::ofstream(lock) << deadPid() << "\nvelisto\nhost\n";
         },
         0, ""},
        {"an empty folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, 0, ""},
        {"a pipe", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0644); }, 0, ""},
        {"a link to nothing outside the folder",
         [](const fs::path& lock, const fs::path& outside) { fs::create_symlink(outside / "nothing", lock); },
         0, ""},
        {"a link to a file outside the folder",
         [](const fs::path& lock, const fs::path& outside) {
             fs::create_symlink(outside / "kept.txt", lock);
         },
         0, ""},
        {"a folder with a file in it",
         [](const fs::path& lock, const fs::path&) {
             fs::create_directory(lock);
             std::ofstream(lock / "notes.txt") << "mine";
         },
         4, "velisto: The app folder cannot be locked: velisto.lock is a folder with files in it ("},
    };
    for (const Case& c : cases) {
        const auto home = test::makeTempDir("left-behind");
        const auto outside = test::makeTempDir("outside");
        std::ofstream(outside / "kept.txt") << "the user's";
        const auto lock = home / kLockName;
        c.make(lock, outside);

        Started start(home, {"--quit-after", "0"});
        const int exitCode = start.wait();
        const std::string error = start.standardError();
        EXPECT_EQ(exitCode, c.exitCode) << c.name << "\n" << error;
        EXPECT_FALSE(contains(error, "already open")) << c.name << "\n" << error;
        if (*c.errorLine) {
            EXPECT_TRUE(contains(error, c.errorLine)) << c.name << "\n" << error;
        }
        // A clean quit removes its lock file; what was reported stays.
        if (c.exitCode == 0)
            EXPECT_FALSE(fs::exists(fs::symlink_status(lock))) << c.name;
        else
            EXPECT_EQ(readText(lock / "notes.txt"), "mine") << c.name;
        // Nothing outside the folder is made or written through a link.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << c.name;
        EXPECT_EQ(readText(outside / "kept.txt"), "the user's") << c.name;
    }
}

// Two starts at the same moment on one folder never both run: one runs and
// the other says the folder is already open, or, where no lock can be taken
// at all, neither opens the folder.
TEST(AppFolderLockProcess, TwoStartsAtOnceNeverBothRun) {
    constexpr int kRounds = 3;
    struct Case {
        const char* name;
        bool needsMounts;
        // Makes the app folder under `base` (a fresh folder) and returns it.
        std::function<fs::path(const fs::path& base)> make;
        std::array<int, 2> exitCodes; // in order
        const char* errorPart;        // in the standard error of each start that did not run
    };
    const Case cases[] = {
        {"a writable folder",
         false,
         [](const fs::path& base) { return base / "home"; },
         {0, 3},
         "already open"},
        {"a full disk",
         true,
         [](const fs::path& base) {
             mountOrFail("velisto-test", base, "tmpfs", 0, "size=2m");
             fs::create_directories(base / "home");
             std::ofstream filler(base / "filler", std::ios::binary);
             const std::string block(64 * 1024, 'x');
             while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
                    filler.flush()) {
             }
             return base / "home";
         },
         {0, 3},
         "already open"},
        {"a read-only root around a lock file made earlier",
         true,
         [](const fs::path& base) {
             mountOrFail("velisto-test", base, "tmpfs", 0, "size=64m");
             fs::create_directories(base / "store");
             std::ofstream(base / "store" / kLockName) << deadPid() << "\n";
             bindReadOnlyButDocuments(base / "store", base / "home");
             return base / "home";
         },
         {0, 3},
         "already open"},
        {"a read-only root without a lock file",
         true,
         [](const fs::path& base) {
             mountOrFail("velisto-test", base, "tmpfs", 0, "size=64m");
             bindReadOnlyButDocuments(base / "store", base / "home");
             return base / "home";
         },
         {4, 4},
         "velisto: The app folder cannot be locked: Read-only file system ("},
    };
    std::vector<std::string> unchecked;
    for (const Case& c : cases) {
        const auto run = [&c] {
            for (int round = 0; round < kRounds; ++round) {
                const auto home = c.make(test::makeTempDir("at-once"));
                Started first(home, {"--quit-after", "2500"});
                Started second(home, {"--quit-after", "2500"});
                std::array<int, 2> codes{first.wait(), second.wait()};
                const std::string errors = first.standardError() + second.standardError();
                std::sort(codes.begin(), codes.end());
                EXPECT_EQ(codes, c.exitCodes) << c.name << ", round " << round << "\n" << errors;
                for (Started* start : {&first, &second}) {
                    if (start->wait() != 0) {
                        EXPECT_TRUE(contains(start->standardError(), c.errorPart))
                            << c.name << ", round " << round << "\n"
                            << start->standardError();
                    }
                }
            }
        };
        if (!c.needsMounts)
            run();
        else if (!withPrivateMounts(run))
            unchecked.push_back(c.name);
    }
    if (!unchecked.empty()) {
        std::string names;
        for (const std::string& name : unchecked)
            names += (names.empty() ? "" : ", ") + name;
        GTEST_SKIP()
            << "a private mount namespace is not permitted here (it takes CAP_SYS_ADMIN): not checked: "
            << names;
    }
}

} // namespace velisto
