#include "Views/LUTGalleryView/LUTGalleryLayout.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(LUTGalleryLayoutTest, StoredTextsReadAsTheirLayoutAndUnknownOnesAsTheDefault) {
    EXPECT_EQ(lutGalleryLayoutFromRaw("single"), LUTGalleryLayout::single);
    for (const char* raw : {"grid", "weird", "", "Single"})
        EXPECT_EQ(lutGalleryLayoutFromRaw(raw), LUTGalleryLayout::grid) << raw;
    for (const auto layout : kAllLUTGalleryLayouts)
        EXPECT_EQ(lutGalleryLayoutFromRaw(rawValue(layout)), layout);

    EXPECT_EQ(galleryLayoutModeFromRaw("onePerRow"), GalleryLayoutMode::onePerRow);
    for (const char* raw : {"twoByTwo", "weird", "", "oneperrow"})
        EXPECT_EQ(galleryLayoutModeFromRaw(raw), GalleryLayoutMode::twoByTwo) << raw;
    EXPECT_EQ(rawValue(GalleryLayoutMode::onePerRow), "onePerRow");
}

TEST(LUTGalleryLayoutTest, GalleryTabColumnsAndAspects) {
    EXPECT_EQ(lutGalleryColumnCount(LUTGalleryLayout::grid, false), 2);
    EXPECT_EQ(lutGalleryColumnCount(LUTGalleryLayout::single, false), 1);
    EXPECT_EQ(lutGalleryColumnCount(LUTGalleryLayout::grid, true), 4);
    EXPECT_EQ(lutGalleryColumnCount(LUTGalleryLayout::single, true), 2);
    EXPECT_DOUBLE_EQ(lutGalleryAspect(LUTGalleryLayout::single), 16.0 / 9.0);
    EXPECT_DOUBLE_EQ(lutGalleryAspect(LUTGalleryLayout::grid), 4.0 / 3.0);
    EXPECT_FALSE(lutGalleryV2ReleaseDismisses(120));
    EXPECT_FALSE(lutGalleryV2ReleaseDismisses(-120));
    EXPECT_TRUE(lutGalleryV2ReleaseDismisses(120.5));
    EXPECT_TRUE(lutGalleryV2ReleaseDismisses(-120.5));
}

TEST(LUTGalleryLayoutTest, FullGalleryColumnWidths) {
    struct Case {
        GalleryLayoutMode mode;
        double width;
        GalleryFullColumns expected;
    };
    const Case cases[] = {
        {GalleryLayoutMode::twoByTwo, 361, {2, 172}},
        {GalleryLayoutMode::onePerRow, 361, {1, 361}},
        {GalleryLayoutMode::twoByTwo, 0, {2, std::nullopt}},
        {GalleryLayoutMode::twoByTwo, 10, {2, std::nullopt}},
        {GalleryLayoutMode::onePerRow, 10, {1, std::nullopt}},
        {GalleryLayoutMode::twoByTwo, 10.5, {2, 1}}, // floor((10.5 - 16) / 2) is below 1
        {GalleryLayoutMode::twoByTwo, 20, {2, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(galleryFullColumns(c.mode, c.width, 16), c.expected) << c.width;

    EXPECT_FALSE(galleryFullWidthChanged(361, 361.5));
    EXPECT_FALSE(galleryFullWidthChanged(361, 360.5));
    EXPECT_TRUE(galleryFullWidthChanged(361, 361.6));
    EXPECT_TRUE(galleryFullWidthChanged(0, 361));
}

TEST(LUTGalleryLayoutTest, SwipeToDismissFollowsWhileSidewaysStaysBelowFiftyAndClosesPastAHundred) {
    SwipeOffset offset;
    offset = swipeToDismissFollow(offset, {10, 80});
    EXPECT_EQ(offset, (SwipeOffset{10, 80}));
    EXPECT_FALSE(swipeToDismissReleaseDismisses(offset)) << "80 points springs back";

    offset = swipeToDismissFollow(offset, {-300, 90}); // any drag to the left follows
    EXPECT_EQ(offset, (SwipeOffset{-300, 90}));
    offset = swipeToDismissFollow(offset, {49.9, 95});
    EXPECT_EQ(offset, (SwipeOffset{49.9, 95}));
    offset = swipeToDismissFollow(offset, {50, 400}); // 50 to the right: no longer followed
    EXPECT_EQ(offset, (SwipeOffset{49.9, 95}));
    EXPECT_FALSE(swipeToDismissReleaseDismisses(offset)) << "judged on the last followed position";

    EXPECT_TRUE(swipeToDismissReleaseDismisses(swipeToDismissFollow({}, {0, 120})));
    EXPECT_TRUE(swipeToDismissReleaseDismisses({0, -100.5}));
    EXPECT_FALSE(swipeToDismissReleaseDismisses({0, 100}));
}

} // namespace
} // namespace velisto
