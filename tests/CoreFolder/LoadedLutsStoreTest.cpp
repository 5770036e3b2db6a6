/*
 * Checks when a LUT store reads a file and when it answers from memory. Each store gets a reader
 * that picks its result by the word in the file and counts its calls, so the read count shows
 * whether a load was served from what was stored. The last test leaves the store out and runs a
 * shared filter on a small white image.
 */
#include "CoreFolder/LUTRender/LoadedLutsStore.h"

#include "LutTestSupport.h"
#include "Platform/ImageCore/RenderContext.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(LoadedLutsStoreTest, SecondLoadReusesTheFilterWithAFreshId) {
    test::CountingReader counting;
    LoadedLutsStore store(counting.reader());
    LUTValue lut;
    lut.path = test::writeLut(test::makeTempDir() / "Warm Film é.cube", "invert");
    auto first = store.load(lut);
    auto second = store.load(lut);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*counting.reads, 1);
    EXPECT_NE(first->id, second->id);
    EXPECT_EQ(first->filter, second->filter);
    ASSERT_TRUE(store.findFilter(lut.path));
    // The extra "." spells the same file differently, so the lookup must not depend on the raw
    // path text.
    EXPECT_EQ(store.findFilter(lut.path.parent_path() / "." / lut.path.filename())->filter, first->filter);
}

TEST(LoadedLutsStoreTest, FailuresAndFilterlessFiles) {
    test::CountingReader counting;
    LoadedLutsStore store(counting.reader());
    const auto folder = test::makeTempDir();
    LUTValue broken;
    broken.path = test::writeLut(folder / "broken.cube", "garbage");
    EXPECT_FALSE(store.load(broken));
    EXPECT_FALSE(store.findFilter(broken.path)) << "a read error stores nothing";

    LUTValue empty;
    empty.path = test::writeLut(folder / "empty.cube", "nofilter");
    auto loaded = store.load(empty);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->filter);
    ASSERT_TRUE(store.findFilter(empty.path));
    store.load(empty);
    // One read for broken.cube and two for empty.cube: 1 + 2 = 3.
    EXPECT_EQ(*counting.reads, 3) << "a stored value without a filter is read again";

    EXPECT_FALSE(store.findFilter(folder / "never.cube"));
}

TEST(LoadedLutsStoreTest, RegisterKeepsAValueWithAFilter) {
    test::CountingReader counting;
    LoadedLutsStore store(counting.reader());
    UniqueLUTValue value;
    // given.cube is never written, so a read here would fail as well as raise the count.
    value.lut.lut = LUTValue{test::makeTempDir() / "given.cube"};
    value.id = "given-id";
    value.filter = test::cubeFilter(false);
    auto registered = store.registerValue(value);
    ASSERT_TRUE(registered && *registered);
    EXPECT_EQ((*registered)->id, "given-id");
    EXPECT_EQ(*counting.reads, 0);
    // Without a filter the call still succeeds, but what it hands back is empty.
    EXPECT_FALSE(*store.registerValue(UniqueLUTValue{}));
}

TEST(LoadedLutsStoreTest, ApplyingASharedFilterLeavesItUntouched) {
    const auto shared = test::cubeFilter(true);
    const FilterInputs before = shared->inputs();
    const ImagePtr white = Image::constantColor(Color{1, 1, 1, 1})->cropped(Rect{0, 0, 4, 4});
    auto inverted = applyLutFilter(*shared, white);
    ASSERT_TRUE(inverted && *inverted);
    EXPECT_EQ(shared->inputs(), before);
    RenderContext context;
    auto pixels = context.render(*inverted, Rect{0, 0, 4, 4}, PixelFormat::RGBA8, ColorSpaceId::SRGB);
    ASSERT_TRUE(pixels);
    // White has red 1, which the inverting cube turns into 1 - 1 = 0, so the first byte is 0.
    EXPECT_EQ(static_cast<int>(pixels->row<std::uint8_t>(0)[0]), 0);
}

} // namespace
} // namespace velisto
