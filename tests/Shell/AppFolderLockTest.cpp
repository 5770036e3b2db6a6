#include "Shell/AppFolderLock.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QQuickItem>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

namespace velisto {

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The pid of a process that has come and gone.
pid_t deadPid() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(AppFolderLock, AFolderHeldIsRefusedWithItsOwnerUntilLetGo) {
    const auto root = test::makeTempDir("lock") / "home";
    auto first = AppFolderLock::take(root);
    ASSERT_TRUE(first) << first.error().detail;
    EXPECT_TRUE(std::filesystem::exists(root / AppFolderLock::kFileName));

    const auto second = AppFolderLock::take(root);
    ASSERT_FALSE(second);
    EXPECT_TRUE(AppFolderLock::isAlreadyOpen(second.error()));
    EXPECT_EQ(second.error().description, "Velisto is already open with this folder.");
    EXPECT_EQ(second.error().detail, root.string() + " is in use by process " + std::to_string(getpid()));

    first->reset();
    EXPECT_FALSE(std::filesystem::exists(root / AppFolderLock::kFileName));
    EXPECT_TRUE(AppFolderLock::take(root));
}

// The app runs for hours: an old lock of a live owner still holds.
TEST(AppFolderLock, AgeNeverMakesALiveOwnersLockStale) {
    const auto root = test::makeTempDir("lock-age");
    const auto held = AppFolderLock::take(root);
    ASSERT_TRUE(held);
    const auto file = root / AppFolderLock::kFileName;
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(5));
    const auto again = AppFolderLock::take(root);
    ASSERT_FALSE(again);
    EXPECT_TRUE(AppFolderLock::isAlreadyOpen(again.error()));
}

// A lock left behind by a process that is gone (a crash) is taken over, and
// then names its new owner.
TEST(AppFolderLock, ALockOfADeadProcessIsTakenOver) {
    const auto root = test::makeTempDir("lock-stale");
    const auto file = root / AppFolderLock::kFileName;
    const pid_t dead = deadPid();
    std::ofstream(file) << dead << "\nvelisto\n" << QSysInfo::machineHostName().toStdString() << "\n";

    const auto taken = AppFolderLock::take(root);
    ASSERT_TRUE(taken) << taken.error().detail;
    EXPECT_TRUE(readText(file).starts_with(std::to_string(getpid()) + "\n")) << readText(file);
}

TEST(AppFolderLock, AFolderThatCannotHoldTheFileIsNoAlreadyOpen) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const auto root = test::makeTempDir("lock-readonly");
    std::filesystem::permissions(root,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto taken = AppFolderLock::take(root);
    std::filesystem::permissions(root, std::filesystem::perms::owner_all);
    ASSERT_FALSE(taken);
    EXPECT_FALSE(AppFolderLock::isAlreadyOpen(taken.error()));
    EXPECT_EQ(taken.error().description, "The app folder cannot be locked: Permission denied");
    EXPECT_EQ(taken.error().detail, (root / AppFolderLock::kFileName).string());
}

// The file only names the owner: one that does not name a live process
// (the owner could not write it on a full disk or a read-only root, so it
// still holds what an earlier owner left) is said to be held by another
// process.
TEST(AppFolderLock, AHeldFileThatNamesNoLiveProcessNamesNoOwner) {
    const auto root = test::makeTempDir("lock-unnamed");
    const auto held = AppFolderLock::take(root);
    ASSERT_TRUE(held);
    for (const std::string& content :
         {std::to_string(deadPid()) + "\n", std::string(), std::string("12ab\n")}) {
        std::ofstream(root / AppFolderLock::kFileName) << content;
        const auto again = AppFolderLock::take(root);
        ASSERT_FALSE(again) << content;
        EXPECT_TRUE(AppFolderLock::isAlreadyOpen(again.error())) << content;
        EXPECT_EQ(again.error().detail, root.string() + " is in use by another process") << content;
    }
}

// A program the app starts (FFmpeg, a file manager) may outlive it: when
// the app is killed, the program never keeps the folder held.
TEST(AppFolderLock, AProgramStartedByTheOwnerDoesNotKeepTheFolder) {
    const auto root = test::makeTempDir("lock-child");
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t owner = fork();
    if (owner == 0) {
        // Takes the folder, starts a program and ends as a killed app
        // ends: without letting go.
        pid_t program = -1;
        char name[] = "/bin/sleep";
        char seconds[] = "30";
        char* argv[] = {name, seconds, nullptr};
        const auto held = AppFolderLock::take(root);
        if (!held || posix_spawn(&program, name, nullptr, nullptr, argv, environ) != 0)
            program = -1;
        _exit(write(channel[1], &program, sizeof program) == sizeof program ? 0 : 1);
    }
    pid_t program = -1;
    EXPECT_EQ(read(channel[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
    waitpid(owner, nullptr, 0);
    close(channel[0]);
    close(channel[1]);
    ASSERT_GT(program, 0);
    const auto taken = AppFolderLock::take(root);
    kill(program, SIGKILL);
    EXPECT_TRUE(taken) << taken.error().detail;
}

using AlreadyOpenWindowUi = test::QmlHarness;

TEST_F(AlreadyOpenWindowUi, SaysSoAndOkClosesIt) {
    ASSERT_TRUE(load("import Velisto.Shell\nAlreadyOpenWindow {}",
                     {{"message", "Velisto is already open with this folder."},
                      {"detail", "/home/someone/.local/share/velisto is in use by process 4242"}}));
    ASSERT_TRUE(window());
    EXPECT_EQ(findItem("alreadyOpenMessage")->property("text").toString(),
              "Velisto is already open with this folder.");
    screenshot("already-open");
    click("alreadyOpenOK");
    EXPECT_TRUE(waitFor([&] { return !window()->isVisible(); }));
}

} // namespace velisto
