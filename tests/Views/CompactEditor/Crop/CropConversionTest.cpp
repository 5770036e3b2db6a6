/*
 * Checks the conversions between the crop editor's own types and the payload types, comparing
 * whole values exactly so that a dropped or swapped field shows.
 */
#include "Views/CompactEditor/Crop/CropConversion.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

TEST(CropConversionTest, TransformationsConvertBothWaysFieldByField) {
    struct Case {
        const char* name;
        payload::Crop::TransformPayload payload;
        CropTransformation transformation;
    };
    // The payload nests its rectangle as origin and size, while the transformation lists x, y,
    // width and height flat; each row is converted in both directions.
    const Case cases[] = {
        {"neutral",
         {{0, 0}, 0, 1, RectF{{0, 0}, {1, 1}}, false, false},
         {{0, 0}, 0, 1, {0, 0, 1, 1}, false, false}},
        {"flipped both ways",
         {{0, 0}, 0, 1, RectF{{0, 0}, {1, 1}}, true, true},
         {{0, 0}, 0, 1, {0, 0, 1, 1}, true, true}},
        {"zoomed and moved",
         {{12.5, -3}, 0.2, 1.75, RectF{{0.1, 0.2}, {0.5, 0.4}}, false, true},
         {{12.5, -3}, 0.2, 1.75, {0.1, 0.2, 0.5, 0.4}, false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toCropTransformation(c.payload), c.transformation) << c.name;
        EXPECT_EQ(toTransformPayload(c.transformation), c.payload) << c.name;
    }
}

TEST(CropConversionTest, CropInfoKeepsEveryFieldAndTheRegionCorners) {
    // The two scales differ in sign and no two corners share a coordinate, so a lost flip or
    // exchanged corners can't go unnoticed.
    CropInfo info{{4, -2},
                  0.1,
                  -1.2,
                  1.2,
                  {200, 150},
                  {390, 260},
                  CropRegion{{0.1, 0.2}, {0.9, 0.25}, {0.05, 0.8}, {0.85, 0.85}}};
    const payload::Crop::InfoPayload out = toInfoPayload(info);
    EXPECT_EQ(out.translation, (PointF{4, -2}));
    EXPECT_EQ(out.rotation, 0.1);
    EXPECT_EQ(out.scaleX, -1.2);
    EXPECT_EQ(out.scaleY, 1.2);
    EXPECT_EQ(out.cropSize, (SizeF{200, 150}));
    EXPECT_EQ(out.imageViewSize, (SizeF{390, 260}));
    ASSERT_TRUE(out.cropRegion);
    EXPECT_EQ(*out.cropRegion,
              (payload::Crop::RegionPayload{{0.1, 0.2}, {0.9, 0.25}, {0.05, 0.8}, {0.85, 0.85}}));
    // A missing region has to stay missing rather than turn into a region of zeros.
    info.cropRegion.reset();
    EXPECT_FALSE(toInfoPayload(info).cropRegion);
    EXPECT_EQ(toRectF(toViewRect(RectF{{0.1, 0.2}, {0.3, 0.4}})), (RectF{{0.1, 0.2}, {0.3, 0.4}}));
}

} // namespace
} // namespace velisto
