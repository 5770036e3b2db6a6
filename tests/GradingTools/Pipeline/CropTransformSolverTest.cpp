#include "GradingTools/Pipeline/CropTransformSolver.h"

#include "PipelineTestSupport.h"

#include <gtest/gtest.h>

namespace velisto::test {
namespace {

using Region = payload::Crop::RegionPayload;

Region region(PointF topLeft, PointF topRight, PointF bottomLeft, PointF bottomRight = {1, 1}) {
    return {topLeft, topRight, bottomLeft, bottomRight};
}

// Where the solved transform takes a normalised top-left corner.
Point mapped(const CropTransformResult& r, PointF corner, ImageSize size) {
    return r.transform.apply(
        Point{size.width * corner.x - size.width / 2, size.height / 2 - size.height * corner.y});
}

TEST(CropTransformSolver, WholeImageIsTheIdentity) {
    const auto result = CropTransformSolver::solve(region({0, 0}, {1, 0}, {0, 1}), {640, 480});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->transform.isIdentity());
    EXPECT_EQ(result->viewport, (Rect{-320, -240, 640, 480}));
}

TEST(CropTransformSolver, OutputSizeRoundsHalvesAwayAndIsAtLeastOnePixel) {
    struct Case {
        Region region;
        double width;
        double height;
    };
    const Case cases[] = {
        {region({0, 0}, {100.5 / 1000, 0}, {0, 0.5}), 101, 250},
        {region({0.2, 0.2}, {0.2002, 0.2}, {0.2, 0.2003}), 1, 1},
        {region({0, 0}, {1, 0}, {0, 1}, {0.3, 0.1}), 1000, 500}, // bottomRight plays no part
        {region({-0.5, -1}, {2, -1}, {-3, 4}), 1000, 500},       // clamped to the image
    };
    for (const Case& c : cases) {
        const auto result = CropTransformSolver::solve(c.region, {1000, 500});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->viewport.width, c.width);
        EXPECT_EQ(result->viewport.height, c.height);
        EXPECT_EQ(result->viewport.x, -c.width / 2);
        EXPECT_EQ(result->viewport.y, -c.height / 2);
    }
}

TEST(CropTransformSolver, NoResultForDegenerateRegionsOrSizes) {
    EXPECT_FALSE(CropTransformSolver::solve(region({0.1, 0.1}, {0.5, 0.5}, {0.9, 0.9}), {100, 100}));
    EXPECT_FALSE(CropTransformSolver::solve(region({0, 0}, {1, 0}, {0, 1}), {0, 100}));
    EXPECT_FALSE(CropTransformSolver::solve(region({0, 0}, {1, 0}, {0, 1}), {100, -1}));
}

TEST(CropTransformSolver, RotatedAndMirroredRegionsLandUpright) {
    const ImageSize size{800, 600};
    // A quarter turn: the region's top edge runs down the image's left side.
    const Region turned = region({0.25, 0.2}, {0.25, 0.8}, {0.75, 0.2});
    const Region mirrored = region({0.8, 0.1}, {0.2, 0.1}, {0.8, 0.9});
    for (const Region& r : {turned, mirrored}) {
        const auto result = CropTransformSolver::solve(r, size);
        ASSERT_TRUE(result);
        const double wo = result->viewport.width, ho = result->viewport.height;
        const Point p1 = mapped(*result, r.topLeft, size), p2 = mapped(*result, r.topRight, size),
                    p3 = mapped(*result, r.bottomLeft, size);
        EXPECT_NEAR(p1.x, -wo / 2, 1e-9);
        EXPECT_NEAR(p1.y, ho / 2, 1e-9);
        EXPECT_NEAR(p2.x, wo / 2, 1e-9);
        EXPECT_NEAR(p2.y, ho / 2, 1e-9);
        EXPECT_NEAR(p3.x, -wo / 2, 1e-9);
        EXPECT_NEAR(p3.y, -ho / 2, 1e-9);
    }
}

TEST(ApplyCrop, RegionThenRectangleThenNothing) {
    const ImagePtr image = Image::fromBuffer(gradientPicture(40, 20));
    payload::Crop crop;
    EXPECT_EQ(applyCrop(image, crop), nullptr);

    // The rectangle is top-left: its top strip is the top of the picture.
    crop.normalizedRect = RectF{{0.25, 0}, {0.5, 0.5}};
    const ImagePtr byRect = applyCrop(image, crop);
    ASSERT_NE(byRect, nullptr);
    EXPECT_EQ(byRect->extent(), (Rect{10, 10, 20, 10}));

    // A region that does not solve falls back to the rectangle.
    crop.cropInfo = payload::Crop::InfoPayload{};
    crop.cropInfo->cropRegion = region({0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3});
    EXPECT_EQ(applyCrop(image, crop)->extent(), byRect->extent());

    // A region that solves wins, and gives the same pixels as the rectangle.
    crop.cropInfo->cropRegion = region({0.25, 0}, {0.75, 0}, {0.25, 0.5});
    const ImagePtr byRegion = applyCrop(image, crop);
    EXPECT_EQ(byRegion->extent(), (Rect{0, 0, 20, 10}));
    EXPECT_LT(maxDifference(renderWorking(byRegion), renderWorking(byRect)), 1e-6);
}

TEST(ApplyCrop, RectangleBeyondTheImageIsClipped) {
    const ImagePtr image = Image::fromBuffer(gradientPicture(40, 20));
    payload::Crop crop;
    crop.normalizedRect = RectF{{0.5, -0.5}, {1, 1}};
    EXPECT_EQ(applyCrop(image, crop)->extent(), (Rect{20, 10, 20, 10}));
}

} // namespace
} // namespace velisto::test
