// Table tests of the scalar grading kernels: neutral settings give the input
// back, a positive and a negative setting move a chosen pixel the expected
// way, and every setting over the slider range keeps outputs finite, also for
// NaN, infinite, negative and above-one inputs.
#include "GradingTools/Kernels/ColorGradeWheelKernel.h"
#include "GradingTools/Kernels/ColorKernels.h"
#include "GradingTools/Kernels/ColorSeparationKernel.h"
#include "GradingTools/Kernels/FilmLookKernels.h"
#include "GradingTools/Kernels/MaskKernels.h"
#include "GradingTools/Kernels/MultiBandHsv.h"
#include "GradingTools/Kernels/SpatialKernels.h"
#include "GradingTools/Kernels/ToneKernels.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace velisto::kernels {
namespace {

// About 0.00024, a sixteenth of one 8-bit step, which leaves room for float rounding but not for a
// visible change.
constexpr float kTolerance = 1.0f / 4096.0f;

// The spread between the largest and smallest channel, not a ratio: any grey gives 0, and the skin
// pixel (0.75, 0.5, 0.38) gives 0.37.
float saturationOf(Rgb c) {
    return maxOf(c) - minOf(c);
}
float warmth(Rgb c) {
    return c.r - c.b;
}
// Green against the mean of red and blue, so a grey gives 0 and a magenta cast gives a negative
// number.
float greenness(Rgb c) {
    return c.g - 0.5f * (c.r + c.b);
}
float lumaOf(Rgb c) {
    return luma(c);
}

// One row of the table that the three table tests below share. The rows are filled by position, so
// a field added or moved here shifts the meaning of every initializer in cases().
struct KernelCase {
    std::string name;
    // The kernel at setting s of its main control, other controls at their defaults.
    std::function<Rgb(Rgb, float)> run;
    // These three are in the control's own units, so they range from 0.05 for fade to 3000 for
    // temperature. A control that works in one direction has low equal to neutral.
    float low = -1;
    float neutral = 0;
    float high = 1;
    Rgb pixel;                         // the pixel whose change is checked
    // Must grow as s grows. Where a kernel lowers the quantity of interest, the row negates it, as
    // contrast.dark does with -luma.
    std::function<float(Rgb)> measure; // rises with the setting
    // Has to be false when low equals neutral, since the output there matches the input and cannot
    // lie below it.
    bool checkLow = true;              // whether the low end moves the measure down
};

// Cleans the input before the kernel sees it, so the table tests cover the pair of sanitized() and
// kernel, and not the kernel alone on raw NaN or infinite values.
Rgb at(const std::function<Rgb(Rgb, float)>& run, Rgb c, float s) {
    return run(sanitized(c), s);
}

// Builds the table anew on each call. Each lambda constructs its kernel from s at every run, so no
// state passes from one setting or pixel to the next. Controls whose neutral value is 1 are
// written as 1 + s or 1 - s, which lets s = 0 mean neutral throughout the table.
std::vector<KernelCase> cases() {
    const Rgb skin{0.75f, 0.5f, 0.38f};
    const Rgb midGrey{0.18f, 0.18f, 0.18f};
    const Rgb foliage{0.25f, 0.45f, 0.12f};
    std::vector<KernelCase> list;
    list.push_back(
        {"exposure", [](Rgb c, float s) { return ExposureKernel(s)(c); }, -2, 0, 2, midGrey, lumaOf});
    list.push_back({"contrast",
                    [](Rgb c, float s) { return ContrastKernel(s)(c); },
                    -3,
                    0,
                    3,
                    {0.8f, 0.8f, 0.8f},
                    lumaOf});
    // Forms a pair with the row above: one positive setting has to brighten 0.8 and darken 0.2, so
    // a kernel that merely scales the picture would fail one of the two.
    list.push_back({"contrast.dark",
                    [](Rgb c, float s) { return ContrastKernel(s)(c); },
                    -3,
                    0,
                    3,
                    {0.2f, 0.2f, 0.2f},
                    [](Rgb c) { return -luma(c); }});
    // This row and the next drive the same kernel with the other control held at 0. The pixels,
    // 0.8 and 0.01, sit at opposite ends of the range so that each control meets tones it should
    // reach.
    list.push_back({"whites",
                    [](Rgb c, float s) { return WhitesAndBlacksKernel(s, 0, kRec709Luma)(c); },
                    -2,
                    0,
                    2,
                    {0.8f, 0.8f, 0.8f},
                    lumaOf});
    list.push_back({"blacks",
                    [](Rgb c, float s) { return WhitesAndBlacksKernel(0, s, kRec709Luma)(c); },
                    -2,
                    0,
                    2,
                    {0.01f, 0.01f, 0.01f},
                    lumaOf});
    list.push_back({"filmContrast",
                    [](Rgb c, float s) { return FilmContrastKernel(s)(c); },
                    -1,
                    0,
                    1,
                    {0.6f, 0.6f, 0.6f},
                    lumaOf});
    list.push_back({"shadowToe",
                    [](Rgb c, float s) { return ShadowToeKernel(s)(c); },
                    -1,
                    0,
                    1,
                    {0.01f, 0.01f, 0.01f},
                    lumaOf});
    // The pixel lies above white at 1.5, and a positive setting must pull it down, hence the
    // negated luma.
    list.push_back({"highlightShoulder",
                    [](Rgb c, float s) { return HighlightShoulderKernel(s)(c); },
                    -1,
                    0,
                    1,
                    {1.5f, 1.5f, 1.5f},
                    [](Rgb c) { return -luma(c); }});
    list.push_back({"highlights",
                    [](Rgb c, float s) { return HighlightsShadowsKernel(s, 0)(c); },
                    -1,
                    0,
                    1,
                    {0.7f, 0.7f, 0.7f},
                    lumaOf});
    list.push_back({"shadows",
                    [](Rgb c, float s) { return HighlightsShadowsKernel(0, s)(c); },
                    -1,
                    0,
                    1,
                    {0.15f, 0.15f, 0.15f},
                    lumaOf});
    list.push_back({"fade",
                    [](Rgb c, float s) {
                        // The kernel takes and returns a colour with alpha, so an opaque pixel is
                        // built for it and the colour taken back out.
                        return FadeKernel(s)(Rgba{c.r, c.g, c.b, 1}).rgb();
                    },
                    0, 0, 0.05f, midGrey, lumaOf, false});
    // Mid grey has a warmth of exactly 0, so any shift towards red or blue shows directly in the
    // sign of the measure.
    list.push_back({"temperature", [](Rgb c, float s) { return TemperatureTintKernel(s, 0)(c); }, -3000, 0,
                    3000, midGrey, warmth});
    // A positive tint moves the grey towards magenta, away from green, so the measure is negated.
    list.push_back({"tint", [](Rgb c, float s) { return TemperatureTintKernel(0, s)(c); }, -80, 0, 80,
                    midGrey, [](Rgb c) { return -greenness(c); }});
    // Positive settings must raise saturation here and negative ones lower it.
    list.push_back({"desatch.global", [](Rgb c, float s) { return DesatchKernel(s, {})(c); }, -1, 0, 1, skin,
                    saturationOf});
    list.push_back({"desatch.red",
                    [](Rgb c, float s) {
                        return DesatchKernel(0, {s, 0, 0, 0, 0, 0})(c);
                    },
                    -1,
                    0,
                    1,
                    {0.8f, 0.2f, 0.2f},
                    saturationOf});
    list.push_back({"desatch.blue",
                    [](Rgb c, float s) {
                        // The entry position picks the colour: red uses index 0 in the row above,
                        // blue index 2 here, and yellow index 5 in the next row. The test pixel
                        // must belong to the same colour, or the setting would have little to act
                        // on.
                        return DesatchKernel(0, {0, 0, s, 0, 0, 0})(c);
                    },
                    -1,
                    0,
                    1,
                    {0.2f, 0.3f, 0.8f},
                    saturationOf});
    list.push_back({"sixColorValue.yellow",
                    [](Rgb c, float s) {
                        return SixColorValueKernel({0, 0, 0, 0, 0, s}, 0.5f)(c);
                    },
                    -1,
                    0,
                    1,
                    {0.8f, 0.75f, 0.1f},
                    lumaOf});
    list.push_back({"tetra.redGreen",
                    [](Rgb c, float s) {
                        // The amounts start at their defaults and one is changed, so a change in
                        // the measured channel comes from that amount alone. The pixel is close to
                        // pure red for the same reason.
                        TetraAmounts t;
                        t.rG = s;
                        return TetraKernel(t)(c);
                    },
                    -1,
                    0,
                    1,
                    {0.8f, 0.1f, 0.1f},
                    [](Rgb c) { return c.g; }});
    list.push_back({"tetra.cyanBlue",
                    [](Rgb c, float s) {
                        TetraAmounts t;
                        t.cB = s;
                        return TetraKernel(t)(c);
                    },
                    -1,
                    0,
                    1,
                    {0.1f, 0.7f, 0.7f},
                    [](Rgb c) { return c.b; }});
    list.push_back({"foliage.colour", [](Rgb c, float s) { return FoliageKernel(s, 0, 0)(c); }, -1, 0, 1,
                    foliage, saturationOf});
    list.push_back({"foliage.tone", [](Rgb c, float s) { return FoliageKernel(0, s, 0)(c); }, -1, 0, 1,
                    foliage, lumaOf});
    list.push_back({"technicolor.red",
                    [](Rgb c, float s) { return Technicolor3StripKernel(s, 0, 0, true)(c); }, 0, 0, 1, skin,
                    [](Rgb c) { return c.r; }, false});
    // The pixel is a grey of 0.02, so blue minus red starts at 0 and the tint alone decides its
    // sign. At s = 0.5 the tint is (1, 1, 1.5). The highlights row passes 0 as first argument in
    // place of 1 and uses a bright pixel.
    list.push_back({"colorGrade.shadows",
                    [](Rgb c, float s) {
                        return ColorGradeShaderKernel(1, {1, 1, 1.0f + s}, 1, kRec709Luma)(c);
                    },
                    -0.5f,
                    0,
                    0.5f,
                    {0.02f, 0.02f, 0.02f},
                    [](Rgb c) { return c.b - c.r; }});
    list.push_back({"colorGrade.highlights",
                    [](Rgb c, float s) {
                        return ColorGradeShaderKernel(0, {1.0f + s, 1, 1}, 1, kRec709Luma)(c);
                    },
                    -0.5f,
                    0,
                    0.5f,
                    {0.8f, 0.8f, 0.8f},
                    warmth});
    list.push_back({"colorGradeWheel.global",
                    [](Rgb c, float s) {
                        // Blue is reduced rather than red raised: s = 0.5 gives the wheel colour
                        // (1, 1, 0.5), which makes the pixel warmer.
                        return ColorGradeWheelKernel(ColorGradeWheel::Global, {1, 1, 1 - s}, 1)(c);
                    },
                    0, 0, 0.5f, skin, warmth, false});
    list.push_back({"colorGradeWheel.shadow",
                    [](Rgb c, float s) {
                        return ColorGradeWheelKernel(ColorGradeWheel::Shadow, {1, 1, 1 - s}, 1)(c);
                    },
                    0,
                    0,
                    0.5f,
                    {0.1f, 0.1f, 0.1f},
                    warmth,
                    false});
    // Designated initializers leave the other parameters at their defaults, so the neutral test
    // also checks that those defaults change nothing.
    list.push_back({"filmDensity",
                    [](Rgb c, float s) { return FilmDensityKernel({.den = s})(c); },
                    0,
                    0,
                    2,
                    {0.9f, 0.2f, 0.2f},
                    [](Rgb c) { return -luma(c); },
                    false});
    // The range is lopsided: s from -1 to 4 gives an adjustment from 0 to 5, with 1 as the neutral
    // point.
    list.push_back({"filmSaturation",
                    [](Rgb c, float s) { return FilmSaturationKernel({.adjustment = 1 + s})(c); }, -1, 0, 4,
                    skin, saturationOf});
    list.push_back({"bleachBypass", [](Rgb c, float s) { return BleachBypassKernel({.strength = s})(c); }, 0,
                    0, 1, skin, [](Rgb c) { return -saturationOf(c); }, false});
    list.push_back({"printSimulation.paper",
                    [](Rgb c, float s) {
                        // The type goes from -1 to 0 as soon as s is above 0. The neutral test
                        // therefore runs with type -1 and intensity 0, and the other settings with
                        // a paper chosen. Black is the pixel because the paper has to lift it.
                        return PrintSimulationKernel({.paperType = s > 0 ? 0 : -1, .paperIntensity = s})(c);
                    },
                    0,
                    0,
                    1,
                    {0.0f, 0.0f, 0.0f},
                    lumaOf,
                    false});
    list.push_back({"printSimulation.tone",
                    [](Rgb c, float s) { return PrintSimulationKernel({.paperTone = s})(c); },
                    -1,
                    0,
                    1,
                    {0.9f, 0.9f, 0.9f},
                    warmth});
    list.push_back({"splitTone.saturation",
                    [](Rgb c, float s) { return SplitToneKernel({.filmSaturation = 1 + s})(c); },
                    -1,
                    0,
                    1,
                    {0.45f, 0.35f, 0.3f},
                    saturationOf});
    list.push_back({"splitTone.process",
                    [](Rgb c, float s) { return SplitToneKernel({.process = s})(c); },
                    -4,
                    0,
                    4,
                    {0.55f, 0.55f, 0.55f},
                    lumaOf});
    list.push_back({"colorSeparation",
                    [](Rgb c, float s) { return ColorSeparationKernel({.strength = s})(c); },
                    0,
                    0,
                    1,
                    {0.8f, 0.55f, 0.45f},
                    saturationOf,
                    false});
    list.push_back({"multiBandHsv.redValue",
                    [](Rgb c, float s) {
                        // The other bands stay at their defaults and the red band gets the factor
                        // 1 + s, from 0.5 to 1.5. The green row further down does the same with
                        // band 3.
                        BandShifts b{};
                        b[0].z = 1 + s;
                        return MultiBandHsvKernel(b)(c);
                    },
                    -0.5f,
                    0,
                    0.5f,
                    {0.8f, 0.1f, 0.1f},
                    lumaOf});
    list.push_back({"multiBandHsv.greenSaturation",
                    [](Rgb c, float s) {
                        BandShifts b{};
                        b[3].y = 1 + s;
                        return MultiBandHsvKernel(b)(c);
                    },
                    -0.5f,
                    0,
                    0.5f,
                    {0.3f, 0.6f, 0.3f},
                    saturationOf});
    // The two 0.5 arguments place the pixel in the middle of the picture.
    list.push_back({"centre", [](Rgb c, float s) { return CentreKernel(s, 0.75f)(c, 0.5f, 0.5f); }, -0.4f, 0,
                    0.4f, midGrey, lumaOf});
    // Removing haze darkens this pale, nearly grey pixel, so the measure is negated.
    list.push_back({"dehaze",
                    [](Rgb c, float s) { return DehazeKernel(s)(c); },
                    -1,
                    0,
                    1,
                    {0.6f, 0.62f, 0.65f},
                    [](Rgb c) { return -luma(c); }});
    list.push_back({"clarity",
                    [](Rgb c, float s) {
                        // The second colour, 0.1, is darker than the 0.18 pixel. A kernel that
                        // enlarges the difference between the two raises luma, and one that
                        // shrinks it lowers luma. With equal colours there would be no difference
                        // to act on. The structure and sharpness rows use the same pair.
                        return DetailKernel(DetailKind::Clarity, s)(c, Rgb{0.1f, 0.1f, 0.1f});
                    },
                    -1, 0, 1, midGrey, lumaOf});
    list.push_back({"structure",
                    [](Rgb c, float s) {
                        return DetailKernel(DetailKind::Structure, s)(c, Rgb{0.1f, 0.1f, 0.1f});
                    },
                    -0.5f, 0, 0.5f, midGrey, lumaOf});
    list.push_back({"sharpness",
                    [](Rgb c, float s) {
                        return DetailKernel(DetailKind::Sharpness, s)(c, Rgb{0.1f, 0.1f, 0.1f});
                    },
                    0, 0, 2, midGrey, lumaOf, false});
    return list;
}

// A grid of 5 * 4 * 4 = 80 colours. They all lie within 0 to 1, because the neutral test compares
// the output with the colour as it was before sanitized().
std::vector<Rgb> sampleColours() {
    std::vector<Rgb> colours;
    for (float r : {0.0f, 0.1f, 0.35f, 0.7f, 1.0f})
        for (float g : {0.0f, 0.2f, 0.5f, 0.9f})
            for (float b : {0.0f, 0.15f, 0.6f, 1.0f})
                colours.push_back({r, g, b});
    return colours;
}

// Covers what at() must survive. Black and white are included because their channels are equal, so
// a division by the channel spread, as in hue formulas, would divide by 0. For black the largest
// channel is 0 as well.
std::vector<Rgb> hostileColours() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    return {{nan, 0.5f, 0.5f},  {inf, inf, inf},    {-inf, 0.2f, 0.3f}, {-0.5f, -0.2f, -1.0f},
            {4.0f, 2.5f, 1.2f}, {1e4f, 0.0f, 1e4f}, {0, 0, 0},          {1, 1, 1}};
}

bool finite(Rgb c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b);
}

// Each row runs over the whole grid and not just its own pixel, so a kernel that is neutral for
// greys but shifts some hue is caught. The row name in the message tells which one failed.
TEST(PixelKernels, NeutralSettingsGiveTheInputBack) {
    for (const auto& k : cases()) {
        for (const Rgb c : sampleColours()) {
            const Rgb out = at(k.run, c, k.neutral);
            EXPECT_NEAR(out.r, c.r, kTolerance) << k.name;
            EXPECT_NEAR(out.g, c.g, kTolerance) << k.name;
            EXPECT_NEAR(out.b, c.b, kTolerance) << k.name;
        }
    }
}

TEST(PixelKernels, SettingsMoveTheChosenPixelTheExpectedWay) {
    for (const auto& k : cases()) {
        // Measured on the pixel itself and not on the neutral output. The margin of 0.001 is about
        // four times kTolerance, so the rounding that the neutral test allows cannot pass for a
        // real change.
        const float before = k.measure(k.pixel);
        EXPECT_GT(k.measure(at(k.run, k.pixel, k.high)), before + 1e-3f) << k.name << " at its upper bound";
        if (k.checkLow) {
            EXPECT_LT(k.measure(at(k.run, k.pixel, k.low)), before - 1e-3f)
                << k.name << " at its lower bound";
        }
    }
}

TEST(PixelKernels, OutputsStayFiniteOverTheSliderRange) {
    for (const auto& k : cases()) {
        for (int i = 0; i <= 20; ++i) {
            // Takes 21 evenly spaced settings, both ends included. For temperature the step is
            // 300, and i = 10 falls on the neutral 0. Values between the ends matter because a
            // kernel may switch formula partway.
            const float s = k.low + (k.high - k.low) * static_cast<float>(i) / 20.0f;
            for (const Rgb c : hostileColours())
                EXPECT_TRUE(finite(at(k.run, c, s))) << k.name << " at " << s;
            for (const Rgb c : sampleColours())
                EXPECT_TRUE(finite(at(k.run, c, s))) << k.name << " at " << s;
        }
    }
}

TEST(PixelKernels, ContrastKeepsBlackAndWhiteAndStaysMonotonic) {
    for (float s : {-3.0f, -1.0f, 1.0f, 3.0f}) {
        const ContrastKernel k(s);
        // Starts below the curve's expected range so that the first sample has something to pass
        // against. Equal neighbours are allowed: flat stretches pass, a drop does not.
        float last = -1;
        for (int i = 0; i <= 200; ++i) {
            const float v = k.curve(static_cast<float>(i) / 200.0f);
            EXPECT_GE(v, last) << s;
            last = v;
        }
        // The end points are required only for positive contrast; for negative settings the test
        // checks just that the curve does not fall.
        if (s > 0) {
            EXPECT_FLOAT_EQ(k.curve(0), 0);
            EXPECT_FLOAT_EQ(k.curve(1), 1);
        }
    }
}

TEST(PixelKernels, TemperatureWarmsAndKeepsWhiteLuminance) {
    // White has a luma of 1, so the gains for red, green and blue must balance: what red gains in
    // luma is taken from the others. The kernel is called directly here, without sanitized().
    const Rgb warm = TemperatureTintKernel(2000, 0)({1, 1, 1});
    EXPECT_GT(warm.r, warm.b);
    EXPECT_NEAR(luma(warm), 1.0f, 1e-4f);
    const Rgb magenta = TemperatureTintKernel(0, 40)({0.5f, 0.5f, 0.5f});
    EXPECT_LT(magenta.g, magenta.r);
    EXPECT_LT(magenta.g, magenta.b);
}

TEST(PixelKernels, TetraWithNeutralVerticesIsIdentityAlsoOutsideTheCube) {
    // The three inputs order their channels differently: red, blue, green; then red, green, blue;
    // then green, red, blue. Tetrahedral interpolation picks its tetrahedron by that order, so
    // three of the six are tried. Calling k directly keeps the values outside 0 to 1.
    const TetraKernel k(TetraAmounts{});
    for (const Rgb c : {Rgb{2.0f, -0.5f, 0.3f}, Rgb{-1, -2, -3}, Rgb{10, 20, 5}}) {
        const Rgb out = k(c);
        EXPECT_NEAR(out.r, c.r, 1e-5f);
        EXPECT_NEAR(out.g, c.g, 1e-5f);
        EXPECT_NEAR(out.b, c.b, 1e-5f);
    }
}

TEST(MultiBandHsv, FollowsTheEightBandAlgorithm) {
    // Band centres from their reference colours.
    EXPECT_NEAR(bandCentreHue(1), 0.07476f, 1e-4f);
    // Hues are fractions of the circle: 0.33871 is about 122 degrees and 0.89691 about 323.
    EXPECT_NEAR(bandCentreHue(3), 0.33871f, 1e-4f);
    EXPECT_NEAR(bandCentreHue(7), 0.89691f, 1e-4f);

    BandShifts shifts{};
    // Grey falls at the start of the red segment: only red's value factor acts.
    shifts[0] = {0.3f, 2.0f, 0.5f};
    // 0.4 times the factor 0.5 gives 0.2. The other two shifts leave no trace, because a
    // saturation of 0 is still 0 when doubled and hue means nothing without saturation.
    Rgb grey = multiBandHsv({0.4f, 0.4f, 0.4f}, shifts);
    EXPECT_NEAR(grey.r, 0.2f, 1e-5f);
    EXPECT_NEAR(grey.g, 0.2f, 1e-5f);
    // Red turned half a turn becomes cyan; -0.1 wraps to hue 0.9.
    shifts = {};
    shifts[0].x = 0.5f;
    Rgb cyan = multiBandHsv({1, 0, 0}, shifts);
    EXPECT_NEAR(cyan.r, 0, 1e-5f);
    EXPECT_NEAR(cyan.g, 1, 1e-5f);
    EXPECT_NEAR(cyan.b, 1, 1e-5f);
    shifts[0].x = -0.1f;
    EXPECT_NEAR(rgbToHsv(multiBandHsv({1, 0, 0}, shifts)).h, 0.9f, 1e-4f);
    // Halfway between orange and yellow takes the average of their shifts.
    shifts = {};
    shifts[1].z = 0.5f;
    shifts[2].z = 1.5f;
    // At the midpoint both bands weigh one half, so the factors 0.5 and 1.5 average to 1 and the
    // value stays at 0.5. Taking either band alone would give 0.25 or 0.75.
    const float midHue = 0.5f * (bandCentreHue(1) + bandCentreHue(2));
    const Rgb mid = hsvToRgb({midHue, 1, 0.5f});
    EXPECT_NEAR(rgbToHsv(multiBandHsv(mid, shifts)).v, 0.5f, 1e-4f);
    // Black stays black.
    shifts[0] = {0.2f, 3.0f, 4.0f};
    // Compared exactly: a value of 0 times 4 is 0, with no rounding to allow for.
    EXPECT_EQ(multiBandHsv({0, 0, 0}, shifts), (Rgb{0, 0, 0}));
}

TEST(MultiBandHsv, ShortAndLongBandListsArePaddedOrCut) {
    // One entry is given, so the remaining bands must come out as the default BandShift.
    const BandShifts fromShort = bandShiftsFrom({{0.1f, 1.2f, 0.9f}});
    EXPECT_EQ(fromShort[0], (BandShift{0.1f, 1.2f, 0.9f}));
    for (int i = 1; i < kHsvBandCount; ++i)
        EXPECT_EQ(fromShort[static_cast<std::size_t>(i)], BandShift{});
    std::vector<BandShift> nine(9, BandShift{0.2f, 1, 1});
    // The ninth entry differs from the rest, so if it replaced the last band instead of being
    // dropped, the check on index 7 would show it.
    nine[8] = {0.9f, 0.1f, 0.1f};
    const BandShifts cut = bandShiftsFrom(nine);
    EXPECT_EQ(cut[7], (BandShift{0.2f, 1, 1}));
}

TEST(ColorGradeWheel, MasksFollowSortedCurvesWithoutOvershoot) {
    const auto& highlights = colorGradeMaskCurve(ColorGradeWheel::Highlights);
    const auto& shadow = colorGradeMaskCurve(ColorGradeWheel::Shadow);
    // Tracks the highlights curve alone, which must not fall; the shadow curve is only held within
    // 0 to 1. The slack of 1e-6 allows for rounding in the interpolation.
    float last = -1;
    for (int i = 0; i <= 100; ++i) {
        const float v = highlights(static_cast<float>(i) / 100.0f);
        EXPECT_GE(v, last - 1e-6f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 0.65f + 1e-6f);
        last = v;
        const float s = shadow(static_cast<float>(i) / 100.0f);
        EXPECT_GE(s, 0.0f);
        EXPECT_LE(s, 1.0f + 1e-6f);
    }
    EXPECT_NEAR(highlights(0.35f), 0.45f, 1e-6f);
    EXPECT_NEAR(shadow(0.2f), 1.0f, 1e-6f);
    // Midtones on pure red: the per-channel mask is black, so nothing changes.
    const ColorGradeWheelKernel midtones(ColorGradeWheel::Midtones, {0.2f, 0.5f, 0.9f}, 1);
    EXPECT_EQ(midtones({1, 0, 0}), (Rgb{1, 0, 0}));
    // Shadow wheel at intensity 0 leaves the picture; global ignores intensity.
    EXPECT_TRUE(ColorGradeWheelKernel(ColorGradeWheel::Shadow, {1, 0.5f, 0.5f}, 0).isIdentity());
    // The global wheel still acts with an intensity of 0: 0.8 * 0.5 = 0.4 in green.
    const Rgb global = ColorGradeWheelKernel(ColorGradeWheel::Global, {1, 0.5f, 0.5f}, 0)({0.8f, 0.8f, 0.8f});
    EXPECT_NEAR(global.g, 0.4f, 1e-6f);
}

TEST(MaskKernels, RangeMaskWindowsAndInvert) {
    LuminanceRangeMaskParams p;
    p.low = 0.4f;
    p.high = 0.6f;
    EXPECT_NEAR(luminanceRangeMask({0.5f, 0.5f, 0.5f}, p), 1.0f, 1e-6f);
    EXPECT_NEAR(luminanceRangeMask({0.1f, 0.1f, 0.1f}, p), 0.0f, 1e-6f);
    // The pixel outside the window, which gave 0 above, must now give 1.
    p.invert = 1;
    EXPECT_NEAR(luminanceRangeMask({0.1f, 0.1f, 0.1f}, p), 1.0f, 1e-6f);
    // A hue window around red wraps round the circle.
    LuminanceRangeMaskParams hue;
    // Turns the luminance window off so that hue alone decides. The pixel (1, 0, 0.1) has a hue of
    // about 0.983, close to the centre at 0.98, while green at 0.333 is about 0.35 away round the
    // circle.
    hue.lumEnabled = 0;
    hue.hueEnabled = 1;
    hue.hueCenter = 0.98f;
    EXPECT_GT(luminanceRangeMask({1.0f, 0.0f, 0.1f}, hue), 0.9f);
    EXPECT_NEAR(luminanceRangeMask({0.0f, 1.0f, 0.0f}, hue), 0.0f, 1e-6f);
}

TEST(MaskKernels, MatteRefineNeutralAndClean) {
    for (float m : {0.0f, 0.2f, 0.7f, 1.0f})
        EXPECT_NEAR(matteRefine(m, {}), m, 1e-6f);
    EXPECT_NEAR(matteRefine(0.1f, {.cleanBlack = 1}), 0.0f, 1e-6f);
    EXPECT_NEAR(matteRefine(0.9f, {.cleanWhite = 1}), 1.0f, 1e-6f);
    // The points stretch the matte: (0.5 - 0.25) / (0.75 - 0.25) = 0.5, so the middle stays where
    // it was.
    EXPECT_NEAR(matteRefine(0.5f, {.blackPoint = 0.25f, .whitePoint = 0.75f}), 0.5f, 1e-6f);
}

TEST(GrainAndCrt, AreDeterministicForSeedAndTime) {
    // a and b are separate objects with equal parameters, so equal noise shows that it depends on
    // the parameters and position and not on hidden state. c differs in time alone.
    const GrainKernel a({.grain = 0.3f, .time = 12.5f}, 1080);
    const GrainKernel b({.grain = 0.3f, .time = 12.5f}, 1080);
    const GrainKernel c({.grain = 0.3f, .time = 13.0f}, 1080);
    float diff = 0;
    for (int i = 0; i < 64; ++i) {
        const float x = static_cast<float>(i) * 3.7f, y = static_cast<float>(i) * 1.3f;
        EXPECT_EQ(a.noise(x, y), b.noise(x, y));
        // The total over 64 points must exceed 1, an average change of about 0.016, so a few
        // points that happen to agree do no harm.
        diff += std::fabs(a.noise(x, y) - c.noise(x, y));
        EXPECT_LE(std::fabs(a.noise(x, y)), 1.0f + 1e-5f);
    }
    EXPECT_GT(diff, 1.0f);
    const CrtKernel crt1({.time = 3}), crt2({.time = 3});
    EXPECT_EQ(crt1.shading({0.3f, 0.4f}, 10, 20), crt2.shading({0.3f, 0.4f}, 10, 20));
}

TEST(CoordinateMaps, NeutralMapsAreIdentity) {
    const LensDistortionKernel lens({.width = 400, .height = 300});
    // Filled with three x, y pairs, one for each colour channel: channel c is at src[2 * c] and
    // src[2 * c + 1].
    float src[6];
    lens.sources(123.5f, 77.5f, src);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(src[2 * c], 123.5f, 1e-3f);
        EXPECT_NEAR(src[2 * c + 1], 77.5f, 1e-3f);
    }
    // Barrel (negative k1) samples further out at the edges.
    const LensDistortionKernel barrel({.k1 = -0.3f, .width = 400, .height = 300});
    // The point lies right of the centre at x = 200 and at mid height, so sampling further out
    // means an x above 390. src[2] is the x of the second channel.
    barrel.sources(390, 150, src);
    EXPECT_GT(src[2], 390);
    const BlankingKernel sameAspect({.targetAspectRatio = 4.0f / 3.0f, .width = 400, .height = 300});
    EXPECT_TRUE(sameAspect.isIdentity());
    // At 2.35 the picture is 400 / 2.35 = 170 pixels high out of 300, which leaves a bar of about
    // 0.22 of the height at the top and bottom. y = 0.05 falls in the upper bar.
    const BlankingKernel letterbox({.targetAspectRatio = 2.35f, .width = 400, .height = 300});
    EXPECT_FALSE(letterbox.insideFrame({0.5f, 0.05f}));
    EXPECT_TRUE(letterbox.insideFrame({0.5f, 0.5f}));
    EXPECT_TRUE(ChromaticAberrationKernel({}).isIdentity());
}

} // namespace
} // namespace velisto::kernels
