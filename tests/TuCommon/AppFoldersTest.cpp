/*
 * Checks where the app's folders land under a given environment, and that folder names passed in
 * at run time stay inside their parent. The first test changes process-wide environment variables
 * through a guard that restores them on leaving the test. The other tests rely on that, because
 * they compare against paths below the test home.
 */
#include "TuCommon/AppFolders.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace velisto {

namespace {

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    // The old value is copied before the change, since setenv and unsetenv may invalidate the
    // pointer that getenv returned. A null value removes the variable, and a variable that was
    // absent is saved as nullopt so that it ends up absent again, not empty.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Undone newest first, because one name may be set several times. XDG_DATA_HOME is saved
        // three times in one test, and only its oldest entry, applied last, holds the original
        // value.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace

TEST(AppFolders, RootFollowsTheEnvironment) {
    EXPECT_EQ(appRootDirectory().value(), test::testHome());
    ScopedEnvironment env;
    env.set("VELISTO_HOME", nullptr);
    env.set("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(appRootDirectory().value(), "/data/xdg/velisto");
    // A relative path here is passed over, so HOME decides and the usual .local/share is added
    // below it.
    env.set("XDG_DATA_HOME", "relative/ignored");
    env.set("HOME", "/home/someone");
    EXPECT_EQ(appRootDirectory().value(), "/home/someone/.local/share/velisto");
    env.set("HOME", nullptr);
    env.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(appRootDirectory().error().code, -1000);
}

TEST(AppFolders, StandardLayout) {
    const auto& home = test::testHome();
    EXPECT_EQ(appDirectory(AppDirectory::Documents).value(), home / "Documents");
    EXPECT_EQ(appDirectory(AppDirectory::ApplicationSupport).value(),
              home / "Library" / "Application Support");
    EXPECT_EQ(appDirectory(AppDirectory::Caches).value(), home / "Library" / "Caches");
    EXPECT_EQ(appDirectory(AppDirectory::Preferences).value(), home / "Library" / "Preferences");
    EXPECT_EQ(appDirectory(AppDirectory::Temporary).value(), home / "tmp");
}

TEST(AppFolders, ContainerDirectories) {
    const auto documents = test::testHome() / "Documents";
    EXPECT_EQ(containerDirectoryURL("").value(), documents);
    EXPECT_EQ(containerDirectoryURL("UserProjects/").value(), documents / "UserProjects");
    // The folder must be absent first, or the check after the call would pass without anything
    // having been made.
    EXPECT_FALSE(std::filesystem::exists(documents / "RenderCached"));
    const auto made = ensureContainerDirectory("RenderCached");
    ASSERT_TRUE(made);
    EXPECT_TRUE(std::filesystem::is_directory(*made));
    EXPECT_EQ(ensureContainerDirectory("RenderCached").value(), *made) << "an existing folder is no error";
    EXPECT_EQ(ensureContainerDirectory("cache", AppDirectory::Caches).value(),
              test::testHome() / "Library" / "Caches" / "cache");
}

TEST(AppFolders, RunTimeNamesCannotEscape) {
    for (const std::string bad : {"..", "../outside", "a/b", "/etc", "x\n"}) {
        EXPECT_FALSE(containerDirectoryURL(bad).has_value()) << bad;
        EXPECT_FALSE(ensureContainerDirectory(bad, AppDirectory::Temporary).has_value()) << bad;
    }
    // Documents and tmp both lie directly below the test home, so "../outside" from either one
    // would have landed here.
    EXPECT_FALSE(std::filesystem::exists(test::testHome() / "outside"));
}

} // namespace velisto
