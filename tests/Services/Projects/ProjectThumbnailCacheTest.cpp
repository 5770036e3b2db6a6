/*
 * Checks how thumbnails are keyed by path and requested size, served again without their file, and
 * dropped once a byte budget is exceeded. The height in the size works as a version stamp: a new
 * one misses the cache even when path and width are the same.
 */
#include "Services/Projects/ProjectThumbnailCache.h"

#include "../Media/MediaTestSupport.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <limits>

namespace velisto {
namespace {

namespace fs = std::filesystem;

TEST(ProjectThumbnailCacheTest, keyTable) {
    struct Case {
        SizeF size;
        const char* expected;
    };
    // Widths lose their fraction (512.9 gives 512) and are held to 1 to 4096; infinity and NaN
    // fall back to 512. Heights keep theirs, so whole ones end in ".0".
    const Case cases[] = {
        {{512.9, 1700000000.5}, "/a/b.jpg#512#1700000000.5"},
        {{512, 512}, "/a/b.jpg#512#512.0"},
        {{std::numeric_limits<double>::infinity(), 1}, "/a/b.jpg#512#1.0"},
        {{std::numeric_limits<double>::quiet_NaN(), 0.25}, "/a/b.jpg#512#0.25"},
        {{1e300, 2}, "/a/b.jpg#4096#2.0"},
        {{-3, 2}, "/a/b.jpg#1#2.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectThumbnailCache::key("/a/b.jpg", c.size), c.expected);
}

TEST(ProjectThumbnailCacheTest, aHitDoesNotDecodeAgain) {
    const fs::path dir = test::makeTempDir("thumbs");
    const fs::path file = test::writeStill(dir / "thumbnail.jpg", 400, 200);
    ProjectThumbnailCache cache;
    const auto first = cache.thumbnail(file, {100, 7});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 100);
    fs::remove(file);
    EXPECT_EQ(cache.thumbnail(file, {100, 7}), first) << "served from the cache";
    EXPECT_FALSE(cache.thumbnail(file, {100, 8})) << "a new height reads the file again";
    EXPECT_FALSE(cache.cached(ProjectThumbnailCache::key(file, {100, 8})));
}

TEST(ProjectThumbnailCacheTest, keepsItsByteBudget) {
    const fs::path dir = test::makeTempDir("thumbs");
    const fs::path file = test::writeStill(dir / "thumbnail.jpg", 64, 64);
    // Room for two 64 by 64 pictures at four bytes a pixel, so five heights must push out the
    // earliest.
    ProjectThumbnailCache cache(64 * 64 * 4 * 2);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(cache.thumbnail(file, {64, double(i)}));
    EXPECT_LE(cache.byteCount(), 64u * 64 * 4 * 2);
    EXPECT_TRUE(cache.cached(ProjectThumbnailCache::key(file, {64, 4})));
    EXPECT_FALSE(cache.cached(ProjectThumbnailCache::key(file, {64, 0}))) << "the oldest went first";
}

} // namespace
} // namespace velisto
