/*
 * Checks the LRU map, the size fitting and the image cache built on them, from plain arithmetic up
 * to real files. The file tests write PNGs to a temporary folder and load them through the cache,
 * which keeps a fitted picture both in memory and on disk, keyed by path and box. Asynchronous
 * answers arrive through a hand-driven main dispatcher, so a test has to pump it until its
 * callback has run. Pictures are rewritten under the same name with other dimensions, so that the
 * size of an answer tells which version it came from.
 */
#include "Platform/ImageIO/ImageCache.h"

#include "ImageTestSupport.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "TuCommon/LruCache.h"
#include "TuCommon/ManualDispatcher.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(LruCacheTest, DropsTheLeastRecentlyUsedPastEitherBound) {
    // Count bound: 3 entries.
    LruCache<std::string, int> byCount(3, 1000);
    byCount.put("a", 1);
    byCount.put("b", 2);
    byCount.put("c", 3);
    // The read itself changes the order: from oldest to newest it is now b, c, a. Without it the
    // fourth entry would push out a instead of b.
    EXPECT_EQ(byCount.get("a"), 1); // a is now the most recent
    byCount.put("d", 4);
    EXPECT_FALSE(byCount.contains("b"));
    EXPECT_TRUE(byCount.contains("a") && byCount.contains("c") && byCount.contains("d"));

    // Cost bound: 10 units, cost = value.
    LruCache<std::string, int> byCost(100, 10, [](const int& v) { return static_cast<std::size_t>(v); });
    byCost.put("a", 4);
    byCost.put("b", 4);
    byCost.put("c", 4); // 12 > 10: a goes
    EXPECT_FALSE(byCost.contains("a"));
    EXPECT_EQ(byCost.totalCost(), 8u);
    byCost.put("huge", 11); // costlier than the bound: not kept, nothing else lost
    EXPECT_FALSE(byCost.contains("huge"));
    EXPECT_EQ(byCost.count(), 2u);
    // The old cost is taken off before the new one is added: 8 - 4 + 1 = 5.
    byCost.put("b", 1); // replacing updates the cost
    EXPECT_EQ(byCost.totalCost(), 5u);
    byCost.removeIf([](const std::string& key) { return key == "c"; });
    EXPECT_EQ(byCost.count(), 1u);
}

TEST(ImageCacheTest, FittedSizes) {
    // The smaller of the two ratios decides: 1280/4000 = 0.32 and 720/3000 = 0.24, so 4000 x 0.24
    // = 960. For the upright picture below, 720/4000 = 0.18 gives 3000 x 0.18 = 540.
    EXPECT_EQ(fittedSize(4000, 3000, {1280, 720}), (ImageBox{960, 720}));
    EXPECT_EQ(fittedSize(3000, 4000, {1280, 720}), (ImageBox{540, 720}));
    EXPECT_EQ(fittedSize(100, 50, {1280, 720}), (ImageBox{100, 50})) << "never enlarged";
    // A zero side sets no limit. With both zero the picture keeps its size; with one, the other
    // side alone gives the scale, as in 512/1000 x 500 = 256.
    EXPECT_EQ(fittedSize(100, 50, {0, 0}), (ImageBox{100, 50}));
    EXPECT_EQ(fittedSize(1000, 500, {512, 0}), (ImageBox{512, 256})) << "an unbounded side";
}

class ImageCacheFileTest : public ::testing::Test {
protected:
    // Installed before each test body, so that a cache made there finds it, and taken out again
    // afterwards so that no later test posts to this fixture's dispatcher.
    void SetUp() override { setMainDispatcher(dispatcher); }
    void TearDown() override { setMainDispatcher(nullptr); }

    // Writing under a name already used replaces the earlier picture, which the tests rely on to
    // make a cached entry stale. A failed write is reported but the path is still returned.
    fs::path writePicture(const std::string& name, int width, int height) {
        const fs::path file = folder / name;
        EXPECT_TRUE(writeImage(test::gradient(PixelFormat::RGBA8, width, height), file,
                               ImageWriteOptions{.format = ImageFileFormat::PNG}));
        return file;
    }
    // Runs posted work on the test's own thread until the predicate holds. False means that the
    // time ran out, so callers assert the result before they use what a callback was to fill in.
    template <class Predicate>
    bool runUntil(Predicate done) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            // The deadline is looked at only when nothing was ready, and the short sleep then lets
            // the worker thread get on.
            if (dispatcher->runReady() == 0) {
                if (std::chrono::steady_clock::now() > end)
                    return false;
                std::this_thread::sleep_for(2ms);
            }
        }
        return true;
    }

    // GoogleTest builds a new fixture for each test, so neither the dispatcher nor the folder
    // carries anything over.
    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    fs::path folder = test::makeTempDir("image-cache");
};

TEST_F(ImageCacheFileTest, LoadsFittedThroughTheWorkerAndKeepsBothParts) {
    ImageCache cache;
    const fs::path file = writePicture("big.png", 4000, 3000);
    // Two layers: an empty optional means the callback has not run yet, while the Expected inside
    // holds the picture or the error. Hence the double dereference below.
    std::optional<Expected<ImageCache::Image>> answer;
    cache.load(file, {1280, 720}, false,
               [&](Expected<ImageCache::Image> image) { answer = std::move(image); });
    ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(*answer) << answer->error().description;
    EXPECT_EQ((**answer)->width(), 960);
    EXPECT_EQ((**answer)->height(), 720);
    EXPECT_TRUE(cache.isInMemory(file, {1280, 720}));
    EXPECT_TRUE(cache.diskFile(file, {1280, 720}));

    // A rewritten file is decoded again; remove() drops both parts.
    writePicture("big.png", 400, 300);
    // A stale entry would answer 960 here. The new 400 x 300 picture already fits the box and is
    // not enlarged, so 400 shows that the new file was read.
    EXPECT_EQ((*cache.loadNow(file, {1280, 720}, false))->width(), 400);
    cache.remove(file);
    EXPECT_FALSE(cache.isInMemory(file, {1280, 720}));
    EXPECT_FALSE(cache.diskFile(file, {1280, 720}));
    // Loading again after remove() fills the cache anew, which the step after this needs.
    EXPECT_EQ((*cache.loadNow(file, {1280, 720}, false))->width(), 400);

    // The disk part alone still answers after the memory is cleared.
    cache.clearMemory();
    EXPECT_EQ(cache.memoryCount(), 0u);
    EXPECT_EQ((*cache.loadNow(file, {1280, 720}, false))->width(), 400);
}

// The heights tell the pictures apart: 200 x 100 fitted into 50 x 50 is 50 x 25, while its 100 x
// 100 replacement becomes 50 x 50.
TEST_F(ImageCacheFileTest, AForcedRefreshReadsAndWritesNeitherPart) {
    ImageCache cache;
    const fs::path file = writePicture("photo.png", 200, 100);
    ASSERT_TRUE(cache.loadNow(file, {50, 50}, false));
    writePicture("photo.png", 100, 100);

    auto fresh = cache.loadNow(file, {50, 50}, true);
    ASSERT_TRUE(fresh);
    EXPECT_EQ((*fresh)->height(), 50) << "the new file was decoded";
    // The cached entry is left as it was (the old picture's).
    ASSERT_TRUE(cache.diskFile(file, {50, 50}));
    // Opens the cache's own file rather than asking the cache, so the check sees what is stored on
    // disk.
    auto kept = ImageSource::open(*cache.diskFile(file, {50, 50}));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->info().height, 25);

    // The same rule for a picture with no entry yet: a forced load answers but leaves nothing
    // behind.
    const fs::path other = writePicture("other.png", 80, 80);
    ASSERT_TRUE(cache.loadNow(other, {50, 50}, true));
    EXPECT_FALSE(cache.isInMemory(other, {50, 50}));
    EXPECT_FALSE(cache.diskFile(other, {50, 50}));
}

TEST_F(ImageCacheFileTest, ClearDiskAnswersAfterTheFolderIsEmptyAndMissingFilesFail) {
    ImageCache cache;
    const fs::path file = writePicture("a.png", 64, 64);
    ASSERT_TRUE(cache.loadNow(file, {32, 32}, false));
    ASSERT_TRUE(cache.diskFile(file, {32, 32}));
    bool done = false;
    cache.clearDisk([&] {
        // Checked inside the callback, because the promise is about order: by the time it runs,
        // the file must already be gone.
        EXPECT_FALSE(cache.diskFile(file, {32, 32}));
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done; }));

    EXPECT_FALSE(cache.loadNow(folder / "missing.png", {32, 32}, false));
    // The extension claims a PNG but the content is text, so this file exists and still has to
    // fail.
    test::writeBytes(folder / "text.png", "not a picture");
    EXPECT_FALSE(cache.loadNow(folder / "text.png", {32, 32}, false));
}

} // namespace
} // namespace velisto
