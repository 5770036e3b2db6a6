/*
 * Checks the RGB mixer as a plain value: its default identity matrix, how a row is brought back to
 * a sum of 1, which writes are clamped, and what moves when two outputs are swapped.
 */
#include "GradingTools/Values/RGBMixer.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using payload::RGBMixer;
using Out = RGBMixer::OutputGroup;
using Src = RGBMixer::Source;

TEST(RGBMixer, DefaultIsIdentityWithLumaWeights) {
    const RGBMixer mixer;
    EXPECT_TRUE(mixer.hasDefaultMix());
    EXPECT_FALSE(mixer.isModified());
    EXPECT_FALSE(mixer.needsRender());
    EXPECT_EQ(mixer.matrix(), (std::array<RGBMixer::Row, 3>{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(mixer.monoWeights(), (RGBMixer::Row{0.2126, 0.7152, 0.0722}));
    // Three outputs times three sources.
    EXPECT_EQ(RGBMixer::mixKeyPaths().size(), 9u);
    EXPECT_EQ(RGBMixer::keyPath(Out::green, Src::blue).name, "greenFromBlue");
    EXPECT_EQ(RGBMixer::monoKeyPaths()[2].name, "monoBlue");
}

TEST(RGBMixer, NormalisingARow) {
    // Red is the source to keep at 1.2. The row sums to 1.4, and the excess of 0.4 is taken from
    // the other two in proportion to their absolute values, 3 to 1: 0.3 - 0.3 = 0 and -0.1 - 0.1 =
    // -0.2.
    const auto first = RGBMixer::normalized({1.2, 0.3, -0.1}, Src::red);
    EXPECT_DOUBLE_EQ(first[0], 1.2);
    EXPECT_NEAR(first[1], 0.0, 1e-12);
    EXPECT_NEAR(first[2], -0.2, 1e-12);
    EXPECT_NEAR(first[0] + first[1] + first[2], 1, 1e-12);
    // With both others at zero there is no proportion to follow, so the missing 0.5 is split
    // evenly.
    EXPECT_EQ(RGBMixer::normalized({0.5, 0, 0}, Src::red), (RGBMixer::Row{0.5, 0.25, 0.25}));

    RGBMixer mixer;
    mixer.setValue(Out::red, Src::green, 0.5);
    // Does nothing while the output's automatic flag is off, so red stays at 1 and the row sums to
    // 1.5. Once the flag is set, green is kept and red gives up the whole 0.5, since blue is 0.
    mixer.normalizeIfNeeded(Out::red, Src::green);
    EXPECT_EQ(mixer.value(Out::red, Src::red), 1);
    mixer.setAutoNormalize(true, Out::red);
    mixer.normalizeIfNeeded(Out::red, Src::green);
    EXPECT_NEAR(mixer.value(Out::red, Src::red), 0.5, 1e-12);
}

TEST(RGBMixer, WritingRowsClampsButValueDoesNot) {
    RGBMixer mixer;
    // Fewer than three values are accepted. These are clamped to 2 and -2, and the third slider
    // stays at 0.
    const double values[] = {3, -5};
    mixer.setSliders(values, Out::green);
    EXPECT_EQ(mixer.sliders(Out::green), (RGBMixer::Row{2, -2, 0}));
    mixer.setValue(Out::blue, Src::red, 5);
    EXPECT_EQ(mixer.blueFromRed.currentValue, 5);
    const double five[] = {5};
    mixer.setSliders(five, Out::blue);
    EXPECT_EQ(mixer.blueFromRed.currentValue, 2);
}

TEST(RGBMixer, SwappingOutputs) {
    RGBMixer mixer;
    const RGBMixer before = mixer;
    mixer.swapOutputs(Out::green, Out::green);
    EXPECT_EQ(mixer, before);

    mixer.setAutoNormalize(true, Out::red);
    mixer.swapOutputs(Out::red, Out::green);
    EXPECT_EQ(mixer.sliders(Out::red), (RGBMixer::Row{0, 1, 0}));
    EXPECT_EQ(mixer.sliders(Out::green), (RGBMixer::Row{1, 0, 0}));
    EXPECT_EQ(mixer.monoRed.currentValue, 0.7152);
    EXPECT_EQ(mixer.monoGreen.currentValue, 0.2126);
    EXPECT_FALSE(mixer.autoNormalizeRed);
    EXPECT_TRUE(mixer.autoNormalizeGreen);
    // Only the values trade places, along with the mono weights and the automatic flags. Each
    // slider keeps its own id.
    EXPECT_EQ(mixer.redFromRed.id, before.redFromRed.id);
    EXPECT_TRUE(mixer.isModified());
    EXPECT_TRUE(mixer.needsRender());
    EXPECT_EQ(fromRawValue<Src>(3), std::nullopt);
}

} // namespace
} // namespace velisto
