/*
 * Tests the copy of a file made under a friendly name for sharing, and the retry loop that waits
 * to present it. NamedShareFile has no URL until makeTransfer has copied the source into the
 * temporary folder; linkMetadata then carries that URL with a title and icon. presentWhenInWindow
 * is run on a ManualDispatcher, so its retries happen only as the test advances time.
 */
#include "Platform/UI/NamedShareFile.h"

#include "TuCommon/AppFolders.h"
#include "TuCommon/ManualDispatcher.h"
#include "TuCommon/PathComponent.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

// The unnamed stream is destroyed at the end of its statement, so the text is written and the file
// closed before the path is returned.
std::filesystem::path writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NamedShareFileTest, NamingTable) {
    const auto dir = test::makeTempDir("named");
    const auto source = writeText(dir / "abc123.cube", "LUT_3D_SIZE 2\n");
    const auto temporary = *appDirectory(AppDirectory::Temporary);
    struct Case {
        std::optional<std::string> displayName;
        std::string fileName;
        std::string title;
    };
    // Without a name the source's file name is kept. A given name gets ".cube" unless it already
    // ends so in either case, and a slash becomes "_" in the file name while the title keeps the
    // name as given. An empty name yields ".cube" and the title used for no name.
    const Case cases[] = {
        {std::nullopt, "abc123.cube", "LUT Export from Velisto."},
        {"Teal", "Teal.cube", "Teal. LUT Export from Velisto."},
        {"", ".cube", "LUT Export from Velisto."},
        {"../x", ".._x.cube", "../x. LUT Export from Velisto."},
        {"a/b", "a_b.cube", "a/b. LUT Export from Velisto."},
        {"Night Blue.cube", "Night Blue.cube", "Night Blue.cube. LUT Export from Velisto."},
        {"Warm.CUBE", "Warm.CUBE", "Warm.CUBE. LUT Export from Velisto."},
    };
    for (const Case& c : cases) {
        NamedShareFile file(source, c.displayName);
        EXPECT_FALSE(file.linkMetadata(std::nullopt).url) << "no URL before the copy";
        file.makeTransfer();
        ASSERT_TRUE(file.exportedURL()) << c.fileName;
        EXPECT_EQ(file.exportedURL()->filename().string(), c.fileName);
        // Inside a per-share folder of the temporary folder, nowhere else.
        EXPECT_EQ(file.exportedURL()->parent_path().parent_path(), temporary) << c.fileName;
        EXPECT_TRUE(isInsideFolder(*file.exportedURL(), temporary));
        EXPECT_EQ(readText(*file.exportedURL()), "LUT_3D_SIZE 2\n");
        const auto metadata = file.linkMetadata(dir / "icon.png");
        EXPECT_EQ(metadata.title, c.title);
        EXPECT_EQ(metadata.url, file.exportedURL());
        EXPECT_EQ(metadata.icon, dir / "icon.png");
    }
    // Where "../x" would have led if joined unchanged to the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(temporary.parent_path() / "x.cube"));
}

TEST(NamedShareFileTest, ASecondTransferKeepsTheCopyAndAFailedOneHasNoURL) {
    const auto dir = test::makeTempDir("named-again");
    const auto source = writeText(dir / "look.cube", "first");
    NamedShareFile file(source, "Look");
    file.makeTransfer();
    ASSERT_TRUE(file.exportedURL());
    const auto copy = *file.exportedURL();
    // Changing the source shows that the second transfer does not copy again: the text read back
    // is still "first".
    writeText(source, "second");
    file.makeTransfer();
    EXPECT_EQ(file.exportedURL(), copy);
    EXPECT_EQ(readText(copy), "first");

    NamedShareFile missing(dir / "gone.cube", std::nullopt);
    // A source that does not exist raises nothing here; the failure shows as a URL that stays
    // empty.
    missing.makeTransfer();
    EXPECT_FALSE(missing.exportedURL());
    EXPECT_FALSE(missing.linkMetadata(std::nullopt).url);
}

TEST(NamedShareFileTest, PresentationTriesStopWithTheHostOrAfterTheBound) {
    ManualDispatcher dispatcher;
    int tries = 0;
    int presented = 0;
    auto host = std::make_shared<int>(0);
    presentWhenInWindow(
        dispatcher, host,
        [&] {
            ++tries;
            return false;
        },
        [&] { ++presented; });
    // The 100 intervals must outlast kShareMaxTries for the count below to show the bound; raise
    // them if that constant grows past this.
    for (int i = 0; i < 100; ++i)
        dispatcher.advance(kShareRetryInterval);
    EXPECT_EQ(tries, kShareMaxTries);
    EXPECT_EQ(presented, 0);

    tries = 0;
    // Succeeds on the third try. The ten intervals that follow leave room for more, so a count of
    // 3 shows that the tries stop on success.
    presentWhenInWindow(
        dispatcher, host, [&] { return ++tries == 3; }, [&] { ++presented; });
    for (int i = 0; i < 10; ++i)
        dispatcher.advance(kShareRetryInterval);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(tries, 3);

    tries = 0;
    presentWhenInWindow(
        dispatcher, host,
        [&] {
            ++tries;
            return false;
        },
        [&] { ++presented; });
    // Drops the test's own pointer to the host, so the retry loop must not keep the host alive
    // itself. The one try counted below was made in the call above, before any time passed.
    host.reset();
    for (int i = 0; i < 10; ++i)
        dispatcher.advance(kShareRetryInterval);
    EXPECT_EQ(tries, 1) << "no tries once the host is gone";
}

} // namespace
} // namespace velisto
