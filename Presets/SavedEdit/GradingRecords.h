#pragma once

#include "Presets/SavedEdit/FilterValues.h"
#include "Presets/SavedEdit/MirroredSliders.h"

#include "GradingTools/Values/EditorFilterValue.h"

#include <optional>
#include <tuple>

// The saved records of the grading filters. Numbers hold the filter values of
// the sliders they mirror (the mixer's nine channel gains excepted: those are
// slider values). Unless a record says otherwise, a missing key or a value of
// the wrong type fails the record.
namespace velisto {

// Lift, gamma, gain and offset wheels and the master controls; all optional.
struct FilterValues::PrimariesWheels {
    struct Wheel {
        std::optional<double> red;
        std::optional<double> green;
        std::optional<double> blue;

        static constexpr auto jsonKeys() {
            return std::tuple{json::key("red", &Wheel::red), json::key("green", &Wheel::green),
                              json::key("blue", &Wheel::blue)};
        }
    };

    std::optional<Wheel> lift;
    std::optional<Wheel> gamma;
    std::optional<Wheel> gain;
    std::optional<Wheel> offset;
    std::optional<double> masterLift;
    std::optional<double> masterGamma;
    std::optional<double> masterGain;
    std::optional<double> lumMix;

    static constexpr auto jsonKeys() {
        using P = PrimariesWheels;
        return std::tuple{json::key("lift", &P::lift),
                          json::key("gamma", &P::gamma),
                          json::key("gain", &P::gain),
                          json::key("offset", &P::offset),
                          json::key("masterLift", &P::masterLift),
                          json::key("masterGamma", &P::masterGamma),
                          json::key("masterGain", &P::masterGain),
                          json::key("lumMix", &P::lumMix)};
    }
};

// The channel mixer: three output rows, the mono weights and five flags; all
// optional. Two flags carry other names than in the live mixer.
struct FilterValues::RGBMixer {
    struct Row {
        std::optional<double> fromRed;
        std::optional<double> fromGreen;
        std::optional<double> fromBlue;

        static constexpr auto jsonKeys() {
            return std::tuple{json::key("fromRed", &Row::fromRed), json::key("fromGreen", &Row::fromGreen),
                              json::key("fromBlue", &Row::fromBlue)};
        }
    };

    std::optional<Row> red;
    std::optional<Row> green;
    std::optional<Row> blue;
    std::optional<double> monoRed;
    std::optional<double> monoGreen;
    std::optional<double> monoBlue;
    std::optional<bool> preserveLuminance;
    std::optional<bool> monochrome;
    std::optional<bool> autoNormalizeRed;
    std::optional<bool> autoNormalizeGreen;
    std::optional<bool> autoNormalizeBlue;

    static constexpr auto jsonKeys() {
        using M = RGBMixer;
        return std::tuple{json::key("red", &M::red),
                          json::key("green", &M::green),
                          json::key("blue", &M::blue),
                          json::key("monoRed", &M::monoRed),
                          json::key("monoGreen", &M::monoGreen),
                          json::key("monoBlue", &M::monoBlue),
                          json::key("preserveLuminance", &M::preserveLuminance),
                          json::key("monochrome", &M::monochrome),
                          json::key("autoNormalizeRed", &M::autoNormalizeRed),
                          json::key("autoNormalizeGreen", &M::autoNormalizeGreen),
                          json::key("autoNormalizeBlue", &M::autoNormalizeBlue)};
    }

    // Writes the saved row of `group` into the live mixer: each present
    // number becomes its slider's value through the slider's inverse mapping;
    // an absent row or number leaves the slider as it is.
    static void applyRow(payload::RGBMixer::OutputGroup group, const std::optional<Row>& row,
                         payload::RGBMixer& mixer);
};

// "p_Den", "p_WR", "p_WG", "p_WB", "p_LimitS", "p_LimitL".
struct FilterValues::FilmDensity : MirroredSliders<payload::FilmDensity> {};

// "saturationAdjustment", "logOffset", "softness", "midpoint".
struct FilterValues::FilmSaturation : MirroredSliders<payload::FilmSaturation> {};

// "intensity", "falloff", "start" required; "redShift" 1.0 and "blueShift"
// -1.0 when missing.
struct FilterValues::ChromaticAberration : MirroredSliders<payload::ChromaticAberration> {
    static constexpr LenientNumber lenientNumbers[] = {{"redShift", 1.0}, {"blueShift", -1.0}};
};

// The live foliageC, foliageY and foliageR under other names.
struct FilterValues::Foliage {
    double saturation = 0;
    double tone = 0;
    double range = 0;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("saturation", &Foliage::saturation), json::key("tone", &Foliage::tone),
                          json::key("range", &Foliage::range)};
    }
};

// "global", "red", "green", "blue", "cyan", "magenta", "yellow".
struct FilterValues::Desatch : MirroredSliders<payload::Desatch> {};

// "red", "green", "blue", "cyan", "magenta", "yellow", "strength".
struct FilterValues::SixColorValue : MirroredSliders<payload::SixColorValue> {};

// Twelve two-letter keys, "rG" to "yG", letter case significant.
struct FilterValues::Tetra : MirroredSliders<payload::Tetra> {};

// Three levels and the preserve-clipping flag, all required.
struct FilterValues::Technicolor3Strip : MirroredSliders<payload::Technicolor3Strip> {
    bool preserveClipping = true;

    static constexpr auto keysAfter() {
        return std::tuple{json::key("preserveClipping", &Technicolor3Strip::preserveClipping)};
    }
};

// Filmic split tone. "filmSaturation" is read under its earlier name
// "filmDesat" when missing, else 1.0; the preset is its integer raw value.
struct FilterValues::SplitTone2499Log {
    double filmSaturation = 1.0;
    double process = 0;
    SplitTonePreset preset = SplitTonePreset::off;
    double strength = 0;
};

// "strength" ... "highlightRecovery", all optional.
struct FilterValues::BleachBypass : MirroredSliders<payload::BleachBypass> {
    static constexpr LenientNumber lenientNumbers[] = {
        {"strength", std::nullopt}, {"desaturation", std::nullopt},     {"contrast", std::nullopt},
        {"fill", std::nullopt},     {"shadowProtection", std::nullopt}, {"highlightRecovery", std::nullopt}};
};

namespace json {

template <>
struct Coding<FilterValues::SplitTone2499Log> {
    static Json encode(const FilterValues::SplitTone2499Log& value);
    static Expected<FilterValues::SplitTone2499Log> decode(const Json& value);
};

} // namespace json
} // namespace velisto
