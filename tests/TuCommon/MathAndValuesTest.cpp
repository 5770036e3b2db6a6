/*
 * Pins exact results of small value helpers: colour temperature in both directions, smooth curves
 * through points, list helpers and random identifiers. The functions are called directly and share
 * no state, so the tests can run in any order. Where a result comes from a fitted formula the
 * check allows a tolerance, and where it is clamped or copied it must match exactly.
 */
#include "TuCommon/Collections.h"
#include "TuCommon/Kelvin.h"
#include "TuCommon/SmoothCurve.h"
#include "TuCommon/Uuid.h"

#include <gtest/gtest.h>

#include <regex>

namespace velisto {

// Channels run from 0 to 1 and are scaled by 255 for the comparison. Blue is still just below full
// at 6500 K, reaches 1 at 6600 K, and is 0 at 2000 K and below.
TEST(Kelvin, FittedCurve) {
    const auto k6500 = kelvinToRGB(6500);
    EXPECT_EQ(k6500.red, 1.0);
    EXPECT_NEAR(k6500.green * 255, 249.6, 0.1);
    EXPECT_NEAR(k6500.blue * 255, 254.3, 0.1);
    const auto k6600 = kelvinToRGB(6600);
    EXPECT_EQ(k6600.red, 1.0) << "upper red formula clamps at 6600 K";
    EXPECT_NEAR(k6600.green * 255, 248.9, 0.1);
    EXPECT_EQ(k6600.blue, 1.0);
    EXPECT_EQ(kelvinToRGB(2000).blue, 0.0);
    EXPECT_EQ(kelvinToRGB(1500).blue, 0.0);
    const auto k40000 = kelvinToRGB(40000);
    EXPECT_NEAR(k40000.red * 255, 156.2, 0.1);
    EXPECT_NEAR(k40000.green * 255, 188.7, 0.1);
    EXPECT_EQ(k40000.blue, 1.0);
    EXPECT_EQ(k40000.alpha, 1.0);
}

TEST(Kelvin, InverseByBisection) {
    EXPECT_EQ(kelvinForColor(kelvinToRGB(5000)), 5000);
    EXPECT_EQ(kelvinForColor(kelvinToRGB(3200)), 3200);
    // 1800 K does not come back as itself. Its blue is 0, as it is at 1500 K and 2000 K, so
    // nothing tells these temperatures apart and the search ends at its lower bound, 1000. A
    // colour without red ends at the upper bound, 40000.
    EXPECT_EQ(kelvinForColor(kelvinToRGB(1800)), 1000) << "no blue: ratio 0";
    EXPECT_EQ(kelvinForColor(KelvinColor{0.5, 0.5, 0.0}), 1000);
    EXPECT_EQ(kelvinForColor(KelvinColor{0.0, 0.2, 0.9}), 40000);
}

TEST(SmoothCurve, SegmentsAndTension) {
    BezierPath empty;
    addSmoothCurve(empty, {}, 1.0);
    EXPECT_TRUE(empty.elements.empty());

    const std::vector<PathPoint> two{{0, 0}, {10, 0}};
    BezierPath line;
    addSmoothCurve(line, two, 0.5);
    // The first element is the starting point, so n points give n elements and the segments begin
    // at index 1.
    ASSERT_EQ(line.elements.size(), 2u);
    EXPECT_EQ(line.elements[1].control1, (PathPoint{2.5, 0}));
    EXPECT_EQ(line.elements[1].control2, (PathPoint{7.5, 0}));

    const std::vector<PathPoint> three{{0, 0}, {1, 1}, {2, 2}};
    BezierPath straight;
    addSmoothCurve(straight, three, 1.0);
    for (const auto& element : straight.elements) {
        EXPECT_DOUBLE_EQ(element.control1.x, element.control1.y);
        EXPECT_DOUBLE_EQ(element.control2.x, element.control2.y);
    }
    // At the inner point (1,1) the handle follows its neighbours, which differ by (2,2). Half of
    // that back from (1,1) gives (0,0). The start has no earlier point, so its handle is half of
    // the single step (1,1).
    EXPECT_EQ(straight.elements[1].control1, (PathPoint{0.5, 0.5}));
    EXPECT_EQ(straight.elements[1].control2, (PathPoint{0, 0}));

    // Without tension both handles fall onto the ends of their segment, which makes it a straight
    // line even for points that zigzag.
    const std::vector<PathPoint> four{{0, 0}, {1, 3}, {2, -1}, {3, 4}};
    BezierPath flat;
    addSmoothCurve(flat, four, 0.0);
    ASSERT_EQ(flat.elements.size(), 4u);
    for (std::size_t i = 1; i < flat.elements.size(); ++i) {
        EXPECT_EQ(flat.elements[i].control1, four[i - 1]);
        EXPECT_EQ(flat.elements[i].control2, four[i]);
    }
}

TEST(Collections, UniquedSortedAndNext) {
    // The first occurrence keeps its place and later duplicates are dropped.
    EXPECT_EQ(uniqued(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    const std::vector<std::string> order{"b", "a"};
    // Listed items follow the given order, and the unlisted "c" and "d" come after them in the
    // order they had.
    const auto sorted = sortedMatching(std::vector<std::string>{"a", "c", "b", "d"}, order,
                                       [](const std::string& s) { return s; });
    EXPECT_EQ(sorted, (std::vector<std::string>{"b", "a", "c", "d"}));
    // "a" is listed at 0 and again at 2. The later position counts, which puts "b" at 1 before it.
    const auto lastWins =
        sortedMatching(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"a", "b", "a"},
                       [](const std::string& s) { return s; });
    EXPECT_EQ(lastWins, (std::vector<std::string>{"b", "a"}));

    enum class Three { A, B, C };
    constexpr std::array all{Three::A, Three::B, Three::C};
    EXPECT_EQ(nextCase(Three::A, std::span<const Three>(all)), Three::B);
    // The last case wraps round to the first, so a single case is its own successor.
    EXPECT_EQ(nextCase(Three::C, std::span<const Three>(all)), Three::A);
    enum class One { Only };
    constexpr std::array one{One::Only};
    EXPECT_EQ(nextCase(One::Only, std::span<const One>(one)), One::Only);

    const std::vector<int> values{1, 2, 3};
    EXPECT_EQ(safeElement(values, 2), 3);
    EXPECT_EQ(safeElement(values, 3), std::nullopt);
    EXPECT_EQ(clamped(1.5, 0.0, 1.0), 1.0);
    EXPECT_EQ(clamped(-1, 0, 5), 0);
}

TEST(Uuid, UpperCaseVersion4) {
    // The fixed 4 is the version digit. The digit after the next hyphen is 8, 9, A or B because
    // its top two bits must be binary 10.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(std::regex_match(makeUUIDString(), form));
    EXPECT_NE(makeUUIDString(), makeUUIDString());
}

} // namespace velisto
