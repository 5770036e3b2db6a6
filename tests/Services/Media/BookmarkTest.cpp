/*
 * Checks that a bookmark keeps leading to a file or folder after it is renamed, replaced or
 * deleted, and that the keyed store repairs or drops its entries as it resolves them. The tests
 * work on real files in temporary folders and change them between calls, so the order of the steps
 * matters. Hand-written bookmark bytes cover the older format and malformed input, and a last test
 * uses one store from eight threads.
 */
#include "Services/Media/Bookmark.h"
#include "Services/Media/BookmarkStore.h"

#include "Services/Luts/FolderBookmark.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// Creates or overwrites the file and hands the path back, so it can be nested in another call. The
// temporary stream closes at the end of its statement, so the text is written before the return.
fs::path touch(const fs::path& file, const std::string& text = "clip") {
    std::ofstream(file) << text;
    return file;
}

BookmarkData bytes(const std::string& text) {
    return BookmarkData(text.begin(), text.end());
}

TEST(Bookmark, ResolvesFilesAndFoldersAndNoticesRenames) {
    // Results are compared with exact paths, so the folder is made canonical first; a symbolic
    // link in the temporary path could otherwise make equal places compare unequal.
    const fs::path dir = fs::canonical(test::makeTempDir("bookmark"));
    const fs::path file = touch(dir / "clip.mov");
    auto bookmark = makeBookmark(file);
    ASSERT_TRUE(bookmark);
    EXPECT_EQ(resolveBookmark(*bookmark), (ResolvedBookmark{file, false}));

    fs::rename(file, dir / "renamed.mov");
    // A rename within the folder is followed, and the flag turns true because the stored path is
    // out of date.
    EXPECT_EQ(resolveBookmark(*bookmark), (ResolvedBookmark{dir / "renamed.mov", true}));

    // Another file now at the bookmarked path (the bookmarked one is gone).
    fs::create_directories(dir / "elsewhere");
    fs::rename(dir / "renamed.mov", dir / "elsewhere" / "renamed.mov");
    touch(file, "other");
    EXPECT_EQ(resolveBookmark(*bookmark), (ResolvedBookmark{file, true}));

    fs::remove(file);
    // The original still exists in "elsewhere", yet nothing resolves: a file moved into a
    // subfolder is not followed, and the path itself is now empty.
    EXPECT_FALSE(resolveBookmark(*bookmark));
    EXPECT_FALSE(makeBookmark(dir / "missing.mov"));
    for (const char* garbage :
         {"", "velisto-bookmark 2\n1 x\n/a", "velisto-bookmark 2\n1 2\nrelative", "hello"})
        EXPECT_FALSE(resolveBookmark(bytes(garbage))) << garbage;

    auto folder = makeBookmark(dir);
    ASSERT_TRUE(folder);
    EXPECT_EQ(resolveBookmark(*folder)->path, dir);
}

// What "linked_sources.json" holds from before: the first format, by path only.
TEST(Bookmark, VersionOneFolderBookmarksStillResolve) {
    const fs::path dir = fs::canonical(test::makeTempDir("linked"));
    const BookmarkData old = bytes("velisto-bookmark 1\n" + dir.string());
    EXPECT_EQ(resolveBookmark(old), (ResolvedBookmark{dir, false}));
    EXPECT_EQ(resolveFolderBookmark(old), dir);
    auto made = makeFolderBookmark(dir);
    ASSERT_TRUE(made);
    EXPECT_EQ(resolveFolderBookmark(*made), dir);
    EXPECT_FALSE(makeFolderBookmark(touch(dir / "file.txt")));
    // A path to a plain file is refused on resolving as well as on making, so hand-written data
    // cannot pass a file off as a folder.
    EXPECT_FALSE(resolveFolderBookmark(bytes("velisto-bookmark 1\n" + (dir / "file.txt").string())));
    fs::remove_all(dir);
    EXPECT_FALSE(resolveFolderBookmark(old));
}

TEST(BookmarkStore, KeysEntriesAndRefreshesStaleOnes) {
    BookmarkStore store;
    const fs::path dir = fs::canonical(test::makeTempDir("store"));
    EXPECT_FALSE(store.resolveURL("unknown"));
    EXPECT_FALSE(store.bookmarkData("unknown"));

    const fs::path a = touch(dir / "a.mov");
    const fs::path b = touch(dir / "b.mov");
    store.store(*makeBookmark(a), "key");
    store.store(*makeBookmark(b), "key"); // the second wins
    EXPECT_EQ(store.resolveURL("key"), b);

    // Renamed: found, and the entry now leads to the new name directly.
    fs::rename(b, dir / "b2.mov");
    EXPECT_EQ(store.resolveURL("key"), dir / "b2.mov");
    // The flag is false because the resolveURL call just before replaced the stored bookmark; the
    // original one would still report the rename.
    EXPECT_EQ(resolveBookmark(*store.bookmarkData("key")), (ResolvedBookmark{dir / "b2.mov", false}));

    // Deleted: none, and the entry is gone.
    fs::remove(dir / "b2.mov");
    EXPECT_FALSE(store.resolveURL("key"));
    EXPECT_FALSE(store.bookmarkData("key"));
}

TEST(BookmarkStore, ManyThreadsStoreAndResolveAtOnce) {
    BookmarkStore store;
    const fs::path dir = fs::canonical(test::makeTempDir("threads"));
    constexpr int kThreads = 8;
    constexpr int kRounds = 50;
    std::vector<fs::path> files;
    for (int i = 0; i < kThreads; ++i)
        files.push_back(touch(dir / ("f" + std::to_string(i))));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                // Key and file share one index, so a key always stands for the same file whichever
                // thread stored it last. Thread 7 in round 3 uses (7 + 3) % 8 = 2, so k2 and f2,
                // while thread 2 used the same pair in round 0.
                const std::string key = "k" + std::to_string((t + r) % kThreads);
                const fs::path& file = files[static_cast<std::size_t>((t + r) % kThreads)];
                store.store(*makeBookmark(file), key);
                if (store.resolveURL(key) != file)
                    ++wrong;
                store.bookmarkData("k" + std::to_string(r % kThreads)); // a read racing the writes
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace velisto
