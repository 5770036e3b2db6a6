#include "GradingTools/Values/SliderConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace velisto {
namespace {

SliderConfig sliderAt(AdjustmentType type, double currentValue) {
    SliderConfig slider(type);
    slider.currentValue = currentValue;
    return slider;
}

TEST(SliderConfig, EveryConstructionDrawsANewUpperCaseUuid) {
    const SliderConfig first(AdjustmentType::contrast);
    const SliderConfig second(AdjustmentType::contrast);
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(first.id, uuid)) << first.id;
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.valuesEqual(second));
    const SliderConfig copy = first;
    EXPECT_EQ(copy, first);
}

TEST(SliderConfig, EqualityComparesEveryField) {
    const SliderConfig base(AdjustmentType::exposure);
    const auto changed = [&base](auto change) {
        SliderConfig other = base;
        change(other);
        return other;
    };
    EXPECT_NE(base, changed([](SliderConfig& s) { s.currentValue += 1e-12; }));
    EXPECT_NE(base, changed([](SliderConfig& s) { s.colorGradeBlend = 0.6; }));
    EXPECT_NE(base, changed([](SliderConfig& s) { s.colorValue.reset(); }));
    EXPECT_NE(base, changed([](SliderConfig& s) { s.filterRange.reset(); }));
    EXPECT_NE(base, changed([](SliderConfig& s) { s.type = AdjustmentType::contrast; }));
    EXPECT_NE(base, changed([](SliderConfig& s) { s.currentValue = std::nan(""); }));
}

struct MappingRow {
    AdjustmentType type;
    double position;
    double filterNumber;
};

// filterValue: each side of the default scaled on its own into the filter range.
TEST(SliderConfig, FilterValueMapsEachSideLinearly) {
    const MappingRow rows[] = {
        {AdjustmentType::temperature, 0, 0},
        {AdjustmentType::temperature, 1, 3000},
        {AdjustmentType::temperature, -0.5, -1500},
        {AdjustmentType::saturation, 0.5, 1.5},
        {AdjustmentType::saturation, -0.5, 0.5},
        {AdjustmentType::bloomThreshold, 0.5, 5},
        {AdjustmentType::bloomThreshold, 1, 10},
        {AdjustmentType::crtScanlineFrequency, 0.5, 800},
        {AdjustmentType::crtScanlineFrequency, 0.75, 1400},
        {AdjustmentType::crtScanlineFrequency, 0.25, 450},
        {AdjustmentType::crtScanlineFrequency, 0, 100},
        {AdjustmentType::crtScanlineFrequency, 1, 2000},
        {AdjustmentType::crtChromatic, 0.1, 0.005},
        {AdjustmentType::crtChromatic, 1, 0.05},
        {AdjustmentType::grain, 1, 0.5},
        {AdjustmentType::hslHue, -1, -0.2},
        // No filter range: the position itself.
        {AdjustmentType::primariesOffset, -100, -100},
        {AdjustmentType::grainSize, 2.5, 2.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.type)) + " at " + std::to_string(row.position));
        const SliderConfig slider = sliderAt(row.type, row.position);
        EXPECT_NEAR(slider.filterValue(), row.filterNumber, 1e-9);
        EXPECT_NEAR(slider.sliderValue(row.filterNumber), row.position, 1e-9);
    }
}

// The HSL panel maps its sliders linearly onto 0..2 with the neutral band
// multiplier 1 at the centre; the catalogue's mapping agrees with it.
TEST(SliderConfig, HslMultipliersMapLikeTheHslPanel) {
    for (const AdjustmentType type : {AdjustmentType::hslSaturation, AdjustmentType::hslLuminance}) {
        for (const double position : {-1.0, -0.5, 0.0, 0.25, 1.0}) {
            const double panelFilter = 0 + (position - -1) / 2 * 2;
            EXPECT_NEAR(sliderAt(type, position).filterValue(), panelFilter, 1e-12) << position;
        }
        EXPECT_FALSE(sliderAt(type, -0.4).isDefault());
    }
}

// Values beyond a slider side of zero width (a default on its bound) come from
// saved data or from interpolating with a negative fraction; they map to the
// end of that side instead of infinity or NaN, and nothing else is clamped.
TEST(SliderConfig, MappingBeyondAZeroWidthSideStaysFinite) {
    const MappingRow toFilter[] = {
        {AdjustmentType::grain, -0.5, 0},                   // default 0 on the lower bound
        {AdjustmentType::fade, -0.1, 0},                    // filter 0..0.05, default 0
        {AdjustmentType::bleachBypassStrength, -0.2, 0},    // filter 0..1, default 0
        {AdjustmentType::splitTone2499LogStrength, 1.3, 1}, // default 1 on the upper bound
        {AdjustmentType::crtRollBar, -1, 0},
        {AdjustmentType::lensDistortionCA, -0.3, 0},
        // A non-degenerate side still extrapolates: no global clamp.
        {AdjustmentType::exposure, 1.5, 3},
        {AdjustmentType::crtChromatic, 1.9, 0.05 + 0.9 / 0.9 * 0.045},
    };
    for (const auto& row : toFilter) {
        SCOPED_TRACE(rawValue(row.type));
        const double mapped = sliderAt(row.type, row.position).filterValue();
        EXPECT_TRUE(std::isfinite(mapped));
        EXPECT_NEAR(mapped, row.filterNumber, 1e-12);
    }

    const MappingRow toSlider[] = {
        {AdjustmentType::grain, 0, -0.25}, // filter side of zero width: the slider bound
        {AdjustmentType::bleachBypassStrength, 0, -1},
        {AdjustmentType::splitTone2499LogStrength, 1, 2},
        {AdjustmentType::crtDistortion, 0, -0.5},
        {AdjustmentType::exposure, 2, 4}, // extrapolates
    };
    for (const auto& row : toSlider) {
        SCOPED_TRACE(rawValue(row.type));
        const double position = SliderConfig(row.type).sliderValue(row.filterNumber);
        EXPECT_TRUE(std::isfinite(position));
        EXPECT_NEAR(position, row.position, 1e-12);
    }
}

TEST(SliderConfig, IsDefaultAndIsAtDefaultValue) {
    struct Row {
        SliderConfig slider;
        bool isDefault;
        bool isAtDefaultValue;
    };
    const auto wheel = [](std::optional<RGB> colour, double position = 0) {
        SliderConfig slider = sliderAt(AdjustmentType::colorGradeGlobalColor, position);
        slider.colorValue = colour;
        return slider;
    };
    const Row rows[] = {
        {sliderAt(AdjustmentType::exposure, 0), true, true},
        {sliderAt(AdjustmentType::exposure, 0.01), false, false},
        {sliderAt(AdjustmentType::grainSize, 1.0000001), false, false},
        // Zero-width filter side: every position on it hands the filter its neutral.
        {sliderAt(AdjustmentType::grain, -0.3), true, false},
        {wheel(RGB{0.995, 1, 1}), true, true},
        {wheel(RGB{1, 1, 0.995}, 0.7), true, true},
        {wheel(RGB{0.98, 1, 1}), false, false},
        {wheel(RGB{0.99, 1, 1}), false, false},
        {wheel(std::nullopt), false, false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].slider.isDefault(), rows[i].isDefault);
        EXPECT_EQ(rows[i].slider.isAtDefaultValue(), rows[i].isAtDefaultValue);
        EXPECT_EQ(rows[i].slider.isAtDefault(), rows[i].isAtDefaultValue);
    }
}

} // namespace
} // namespace velisto
