#include "Shell/AppFolderLock.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QQuickItem>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// The app runs for hours: an old lock of a live owner still holds (QLockFile
// would call it stale after 30 s unless told otherwise).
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
    EXPECT_EQ(taken.error().detail, root.string() + ": Permission denied");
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
