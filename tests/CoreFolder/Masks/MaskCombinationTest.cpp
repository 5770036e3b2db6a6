/*
 * Checks how masks with add, subtract and intersect modes fold into one coverage image. Table
 * cases build constant masks, combine them and compare one pixel with a value worked out by hand;
 * one pixel is enough because the coverage is the same everywhere. A list with nothing left but
 * subtractions must give a null image, which is not the same as a mask of zero coverage.
 */
#include "CoreFolder/Masks/MaskCombination.h"
#include "MaskTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velisto {

using ImageLayers::MaskCombinationMode;
using test::constantMask;
using test::red;
using test::renderPixels;

namespace {

// Where a name holds a formula, A, B and C are the masks in list order.
struct Case {
    const char* name;
    std::vector<std::pair<float, MaskCombinationMode>> masks; // layer order
    std::optional<float> expected;                            // none: no mask at all
};

} // namespace

// The combination rules against hand-computed coverage. Masks are walked
// from the last to the first; subtractions met first wait for a base.
TEST(MaskCombination, RulesMatchHandComputedCoverage) {
    using M = MaskCombinationMode;
    // In the last case C = 1 is the base, B halves it to 0.5 and A halves that to 0.25. With two
    // subtractions at the end, both wait until A is met: 0.8 x 0.75 x 0.5 = 0.3. Adding 0.6 to 0.5
    // gives 0.8, not 1.1, as only the uncovered half is filled.
    const std::vector<Case> cases = {
        {"lone add", {{0.6f, M::add}}, 0.6f},
        {"lone intersect", {{0.6f, M::intersect}}, 0.6f},
        // A lone subtract mask contributes nothing, on every path.
        {"lone subtract", {{0.6f, M::subtract}}, std::nullopt},
        {"all subtract", {{0.6f, M::subtract}, {0.5f, M::subtract}}, std::nullopt},
        {"A add, B subtract: A (1 - B)", {{0.6f, M::add}, {0.5f, M::subtract}}, 0.6f * 0.5f},
        {"A add, B add: B + A (1 - B)", {{0.6f, M::add}, {0.5f, M::add}}, 0.5f + 0.6f * 0.5f},
        {"A intersect, B add: B A", {{0.6f, M::intersect}, {0.5f, M::add}}, 0.3f},
        {"A subtract, B add: B (1 - A)", {{0.6f, M::subtract}, {0.5f, M::add}}, 0.5f * 0.4f},
        {"A add, B subtract, C subtract: A (1 - C)(1 - B)",
         {{0.8f, M::add}, {0.5f, M::subtract}, {0.25f, M::subtract}},
         0.8f * 0.75f * 0.5f},
        {"A intersect, B subtract, C add: (C (1 - B)) A",
         {{0.5f, M::intersect}, {0.5f, M::subtract}, {1.0f, M::add}},
         0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MaskPart> parts;
        for (auto [value, mode] : c.masks)
            parts.push_back({constantMask(value, 4, 4), mode});
        const ImagePtr combined = combineMasks(parts, {0, 0, 4, 4});
        if (!c.expected) {
            EXPECT_EQ(combined, nullptr);
            // There is no image to render in this case, so the pixel check is passed over.
            continue;
        }
        // A failed ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(combined);
        const PixelBuffer pixels = renderPixels(combined, 4, 4);
        EXPECT_NEAR(red(pixels, 1, 2), *c.expected, 1e-5);
    }
}

TEST(MaskCombination, SkippedMasksDoNotCount) {
    using M = MaskCombinationMode;
    // If the null mask counted as a base, the subtraction would have something to cut and the
    // result would not be null.
    const std::vector<MaskPart> parts = {{nullptr, M::add}, {constantMask(0.4f, 2, 2), M::subtract}};
    EXPECT_EQ(combineMasks(parts, {0, 0, 2, 2}), nullptr) << "the only mask made subtracts";
    // Here the null mask is the subtraction, so the added 0.4 comes through unchanged.
    const std::vector<MaskPart> kept = {{constantMask(0.4f, 2, 2), M::add}, {nullptr, M::subtract}};
    const PixelBuffer pixels = renderPixels(combineMasks(kept, {0, 0, 2, 2}), 2, 2);
    EXPECT_NEAR(red(pixels, 0, 0), 0.4f, 1e-6);
}

} // namespace velisto
