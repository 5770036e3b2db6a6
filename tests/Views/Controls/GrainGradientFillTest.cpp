// The grain gradient fill: rendered once per set of inputs, none for
// nothing to fill.
#include "Views/Controls/GrainGradientModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace velisto {
namespace {

// Calls the fill with one reference set of inputs, then varies one input at a time to show which
// results are reused and which are new. Images are compared by pointer, so equality means the same
// object came back.
const std::vector<Color> kStops{{1, 0, 0, 0.005f}, {1, 0, 0, 0}, {1, 0, 0, 0.15f}, {1, 0, 0, 0}};

TEST(GrainGradientFill, IsRenderedOncePerInputs) {
    const ImagePtr first = grainGradientFill(kStops, 0.3, 3, 8, 120, 40);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->extent().width, 120);
    EXPECT_EQ(first->extent().height, 40);
    EXPECT_EQ(grainGradientFill(kStops, 0.3, 3, 8, 120, 40), first) << "the same inputs render nothing";
    EXPECT_NE(grainGradientFill(kStops, 0.3, 3, 8, 121, 40), first);
    EXPECT_NE(grainGradientFill({{0, 1, 0, 1}, {0, 1, 0, 0}}, 0.3, 3, 8, 120, 40), first);
    EXPECT_NE(grainGradientFill(kStops, 0.3, 4, 8, 120, 40), first);
    // A zero width or an empty colour list gives a null image rather than an empty one.
    EXPECT_FALSE(grainGradientFill(kStops, 0.3, 3, 8, 0, 40));
    EXPECT_FALSE(grainGradientFill({}, 0.3, 3, 8, 120, 40)) << "no colours, nothing to fill";
}

} // namespace
} // namespace velisto
