// A saved crop becomes the editor's crop value field by field; damaged
// numbers of a saved edit (outside input) are repaired and logged.
#include "Presets/SavedEdit/GeometryRecords.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velisto {
namespace {

using Saved = FilterValues::Crop;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Nearly all the numbers differ from one another, so two fields swapped in the conversion would
// show in the comparison. The first two form a point, and the four before the flags form the mask
// rectangle.
Saved::CropTransform transform() {
    return {0.1, -0.2, 0.3, 1.5, 0.05, 0.1, 0.8, 0.7, true, false};
}
// The region is four corners given as x and y pairs, the third being the bottom left at (0.1,
// 0.8). The negative horizontal scale is a legal value and must come through with its sign.
Saved::CropInfo info(bool withRegion) {
    Saved::CropInfo i{1, 2, 0.3, -1.5, 1.5, 200, 100, 300, 200, std::nullopt};
    if (withRegion)
        i.cropRegion = Saved::CropRegion{0.1, 0.2, 0.9, 0.2, 0.1, 0.8, 0.9, 0.8};
    return i;
}

TEST(LiveCropTest, FieldsAreCopiedWithAndWithoutTheirOptionalParts) {
    // The four saved numbers are an origin and a size, not two corners: (0.1, 0.2) with the size
    // 0.5 by 0.6.
    const payload::Crop bare = Saved{0.1, 0.2, 0.5, 0.6, std::nullopt, std::nullopt}.liveCrop();
    EXPECT_EQ(bare.normalizedRect, (RectF{{0.1, 0.2}, {0.5, 0.6}}));
    EXPECT_FALSE(bare.transformation);
    EXPECT_FALSE(bare.cropInfo);

    const payload::Crop full = Saved{0, 0, 1, 1, transform(), info(true)}.liveCrop();
    ASSERT_TRUE(full.transformation);
    EXPECT_EQ(*full.transformation, (payload::Crop::TransformPayload{
                                        {0.1, -0.2}, 0.3, 1.5, RectF{{0.05, 0.1}, {0.8, 0.7}}, true, false}));
    ASSERT_TRUE(full.cropInfo);
    EXPECT_EQ(full.cropInfo->translation, (PointF{1, 2}));
    EXPECT_EQ(full.cropInfo->scaleX, -1.5);
    EXPECT_EQ(full.cropInfo->cropSize, (SizeF{200, 100}));
    EXPECT_EQ(full.cropInfo->imageViewSize, (SizeF{300, 200}));
    ASSERT_TRUE(full.cropInfo->cropRegion);
    EXPECT_EQ(full.cropInfo->cropRegion->bottomLeft, (PointF{0.1, 0.8}));
    // Back to the saved form unchanged.
    const auto saved = Saved::from(full);
    ASSERT_TRUE(saved);
    // Compared in the live form, so from() has to restore each field that liveCrop() reads, the
    // optional parts included.
    EXPECT_EQ(saved->liveCrop(), full);

    const Saved withoutRegion{0, 0, 1, 1, std::nullopt, info(false)};
    EXPECT_FALSE(withoutRegion.liveCrop().cropInfo->cropRegion);
}

TEST(LiveCropTest, DamagedRowsAreRepairedAndLogged) {
    struct Case {
        const char* name;
        Saved saved;
        std::optional<RectF> rect;
        bool transformation, cropInfo, region;
    };
    // Each copy has exactly one damaged number, so a row shows what that number alone takes with
    // it.
    Saved::CropInfo badRegion = info(true);
    badRegion.cropRegion->topRightX = kNaN;
    Saved::CropInfo badInfo = info(true);
    badInfo.scaleY = kInf;
    Saved::CropTransform badTransform = transform();
    badTransform.maskWidth = kNaN;
    // Damage removes the smallest part that holds it. A bad region leaves the rest of the info, a
    // bad info takes its region along but leaves the transformation, and a bad rectangle drops
    // everything, even when the other parts are sound. A rectangle that reaches past the image is
    // cut to it: {-0.5, 0.25, 2, 1} spans x from -0.5 to 1.5 and y from 0.25 to 1.25, which leaves
    // x 0 to 1 and y 0.25 to 1, a height of 0.75.
    const Case cases[] = {
        {"NaN rectangle", {kNaN, 0, 1, 1, transform(), info(true)}, std::nullopt, false, false, false},
        {"infinite rectangle",
         {0, 0, kInf, 1, std::nullopt, std::nullopt},
         std::nullopt,
         false,
         false,
         false},
        {"negative size",
         {0.5, 0.5, -0.2, 0.3, std::nullopt, std::nullopt},
         std::nullopt,
         false,
         false,
         false},
        {"off the image", {1.5, 0, 0.5, 1, std::nullopt, std::nullopt}, std::nullopt, false, false, false},
        {"oversized",
         {-0.5, 0.25, 2, 1, std::nullopt, std::nullopt},
         RectF{{0, 0.25}, {1, 0.75}},
         false,
         false,
         false},
        {"NaN transformation",
         {0, 0, 1, 1, badTransform, info(true)},
         RectF{{0, 0}, {1, 1}},
         false,
         true,
         true},
        {"infinite info", {0, 0, 1, 1, transform(), badInfo}, RectF{{0, 0}, {1, 1}}, true, false, false},
        {"NaN region", {0, 0, 1, 1, transform(), badRegion}, RectF{{0, 0}, {1, 1}}, true, true, false},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so a message logged for one row cannot satisfy the check of the
        // next.
        test::LogCapture log;
        const payload::Crop live = c.saved.liveCrop();
        EXPECT_EQ(live.normalizedRect, c.rect) << c.name;
        EXPECT_EQ(live.transformation.has_value(), c.transformation) << c.name;
        EXPECT_EQ(live.cropInfo.has_value(), c.cropInfo) << c.name;
        // The info is tested first because the region can only be reached through it.
        EXPECT_EQ(live.cropInfo && live.cropInfo->cropRegion, c.region) << c.name;
        EXPECT_GE(log.count("saved crop"), 1) << c.name;
    }
}

} // namespace
} // namespace velisto
