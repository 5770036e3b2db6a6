/*
 * Pins the arithmetic of Geometry and PixelAspectRatio to worked numbers. The two differ on
 * purpose in the expectations: Geometry's fit and fill give whole sizes, while PixelAspectRatio
 * keeps fractions such as 56.25. Ratios compare by proportion and not by their stored sides, and
 * reducing one must leave degenerate input untouched.
 */
#include "CoreFolder/Playback/Geometry.h"
#include "CoreFolder/Playback/PixelAspectRatio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace velisto {
namespace {

TEST(GeometryTest, FitsFillsAndLimitsSizes) {
    // The limit applies to the longer side and only shrinks: 4000 x 3000 is scaled by 0.48 to 1920
    // x 1440, while 1000 x 800 stays as it is.
    EXPECT_EQ(Geometry::limitSize({4000, 3000}, 1920), (ViewSize{1920, 1440}));
    EXPECT_EQ(Geometry::limitSize({1000, 800}, 1920), (ViewSize{1000, 800}));
    EXPECT_EQ(Geometry::limitSize({1920, 1080}, 1920), (ViewSize{1920, 1080}));
    EXPECT_EQ(Geometry::limitSize({3000, 4000}, 1920), (ViewSize{1440, 1920}));

    // The exact fit height is 1080 * 100 / 1920 = 56.25 and 57 is expected, so the size is rounded
    // up, not to the nearest; the fill width goes from 177.78 to 178.
    EXPECT_EQ(Geometry::aspectFitSize({1920, 1080}, {100, 100}), (ViewSize{100, 57}));
    EXPECT_EQ(Geometry::aspectFillSize({1920, 1080}, {100, 100}), (ViewSize{178, 100}));
    EXPECT_EQ(Geometry::aspectFitSize({50, 50}, {100, 100}), (ViewSize{100, 100}));

    // Centred with the rounded height: y = 20 + (100 - 57) / 2 = 41.5.
    EXPECT_EQ(Geometry::aspectFitRect({1920, 1080}, {10, 20, 100, 100}), (ViewRect{10, 41.5, 100, 57}));
    // The fill rectangle does not add the origin (kept as it is).
    EXPECT_EQ(Geometry::aspectFillRect({1920, 1080}, {10, 20, 100, 100}), (ViewRect{-39, 0, 178, 100}));
    EXPECT_DOUBLE_EQ(Geometry::diagonalRatio({3, 4}, {6, 8}), 0.5);

    // A zero height: the fit is a line across the bounds, never NaN.
    const ViewSize flat = Geometry::aspectFitSize({100, 0}, {50, 50});
    EXPECT_EQ(flat, (ViewSize{50, 0}));
}

TEST(GeometryTest, PixelAspectRatioConvertsAndCompares) {
    EXPECT_EQ((PixelAspectRatio{2, 1}), (PixelAspectRatio{4, 2}));
    // Equal ratios must hash alike, or the set below could hold both 2:1 and 4:2 and count three
    // entries.
    EXPECT_EQ(PixelAspectRatioHash{}({2, 1}), PixelAspectRatioHash{}({4, 2}));
    EXPECT_NE((PixelAspectRatio{2, 1}), (PixelAspectRatio{1, 2}));
    std::unordered_set<PixelAspectRatio, PixelAspectRatioHash> set{{2, 1}, {4, 2}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);

    const PixelAspectRatio wide{16, 9};
    EXPECT_DOUBLE_EQ(wide.heightForWidth(160), 90);
    EXPECT_DOUBLE_EQ(wide.widthForHeight(90), 160);
    EXPECT_EQ(wide.sizeForWidth(32), (ViewSize{32, 18}));
    EXPECT_EQ(wide.sizeForHeight(18), (ViewSize{32, 18}));
    EXPECT_EQ(wide.swapped(), (PixelAspectRatio{9, 16}));
    // The height is 100 * 9 / 16 = 56.25, so y = 20 + 43.75 / 2 = 41.875; the InBoundsOf form
    // leaves out the origin and gives 21.875.
    EXPECT_EQ(wide.fitRect({10, 20, 100, 100}), (ViewRect{10, 41.875, 100, 56.25}));
    EXPECT_EQ(wide.fitRectInBoundsOf({10, 20, 100, 100}), (ViewRect{0, 21.875, 100, 56.25}));
    EXPECT_EQ(PixelAspectRatio::square().fitSize({30, 60}), (ViewSize{30, 30}));

    const PixelAspectRatio hd = PixelAspectRatio{1920, 1080}.reduced();
    EXPECT_EQ(hd.width, 16);
    EXPECT_EQ(hd.height, 9);
    const PixelAspectRatio half = PixelAspectRatio{1.5, 1}.reduced();
    EXPECT_EQ(half.width, 3);
    EXPECT_EQ(half.height, 2);

    EXPECT_EQ(hd.ratioText(), "16.0:9.0");
    EXPECT_EQ((PixelAspectRatio{1.5, 1}).ratioText(), "1.5:1.0");
    EXPECT_EQ((PixelAspectRatio{1, 2}).id(), "4607182418800017408, 4611686018427387904");
}

TEST(GeometryTest, ReducedKeepsAnAspectWithoutSmallestTerms) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (PixelAspectRatio value : {PixelAspectRatio{16, 0}, PixelAspectRatio{0, 9}, PixelAspectRatio{inf, 9},
                                   PixelAspectRatio{16, nan}}) {
        const PixelAspectRatio reduced = value.reduced();
        // Bits are compared because NaN is unequal to itself, so a plain comparison would fail
        // even for an unchanged value.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reduced.width), std::bit_cast<std::uint64_t>(value.width));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reduced.height), std::bit_cast<std::uint64_t>(value.height));
    }
}

} // namespace
} // namespace velisto
