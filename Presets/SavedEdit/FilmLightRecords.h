#pragma once

#include "Presets/SavedEdit/FilterValues.h"
#include "Presets/SavedEdit/MirroredSliders.h"

#include "GradingTools/Values/EditorFilterValue.h"

#include <optional>
#include <tuple>
#include <vector>

// The saved records of the film and light filters. Numbers that mirror a
// slider hold its filter value. Unless a record says otherwise, a missing key
// or a value of the wrong type fails the record.
namespace velisto {

// One number (the saved single-slider adjustments of the newer filter set).
struct FilterValues::NumberSlider {
    double value = 0;

    static constexpr auto jsonKeys() { return std::tuple{json::key("value", &NumberSlider::value)}; }
};

// "grainSize", "grainRoughness", "grainIntensity", then the optional "seed"
// (absent from edits saved before it, and from those that never had one).
struct FilterValues::RenderV2GrainFilter : MirroredSliders<payload::Grain> {
    std::optional<double> seed;

    static constexpr auto keysAfter() { return std::tuple{json::key("seed", &RenderV2GrainFilter::seed)}; }
};

// Halation. Every number reads with its default when missing; the flag marks
// an older record that stored only the intensity (none of "radius",
// "colorIntensity", "colorTone" present, nulls counting as present). The
// flag is never written, and all four numbers always are.
struct FilterValues::HalationV2 {
    double radius = 0.5;
    double intensity = 0.0;
    double colorIntensity = 0.5;
    double colorTone = 1.0;
    bool isLegacyIntensityOnly = false;

    bool operator==(const HalationV2&) const = default;
};

// The paper as its integer raw value, then three numbers.
struct FilterValues::PrintSimulation : MirroredSliders<payload::PrintSimulation> {
    PrintPaperType paperType = PrintPaperType::none;

    static constexpr auto keysBefore() {
        return std::tuple{json::key("paperType", &PrintSimulation::paperType)};
    }
};

// The earlier bloom: threshold first.
struct FilterValues::Bloom {
    double threshold = 0;
    double intensity = 0;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("threshold", &Bloom::threshold),
                          json::key("intensity", &Bloom::intensity)};
    }
};

// "intensity", "threshold", "radius", "softness", "warmth".
struct FilterValues::BloomV2 : MirroredSliders<payload::BloomV2> {};

// The family as its name, then "strength" and "warmth".
struct FilterValues::Diffusion : MirroredSliders<payload::Diffusion> {
    DiffusionFamily family = DiffusionFamily::proMist;

    static constexpr auto keysBefore() { return std::tuple{json::key("family", &Diffusion::family)}; }
};

// Colour separation; the panel's mask display mode is not saved.
struct FilterValues::ColorSeparation {
    double strength = 0;
    double targetHue = 0;
    double targetSaturation = 0;
    double complementaryHue = 0;
    std::optional<RGB> complementaryColor;
    double highSaturationMask = 0;
    double luminanceMask = 0;
    double preserveNeutrals = 0;
    double separationMethod = 0;
    bool colorWash = false;

    static constexpr auto jsonKeys() {
        using S = ColorSeparation;
        return std::tuple{json::key("strength", &S::strength),
                          json::key("targetHue", &S::targetHue),
                          json::key("targetSaturation", &S::targetSaturation),
                          json::key("complementaryHue", &S::complementaryHue),
                          json::key("complementaryColor", &S::complementaryColor),
                          json::key("highSaturationMask", &S::highSaturationMask),
                          json::key("luminanceMask", &S::luminanceMask),
                          json::key("preserveNeutrals", &S::preserveNeutrals),
                          json::key("separationMethod", &S::separationMethod),
                          json::key("colorWash", &S::colorWash)};
    }
};

// Colour slice: every field optional, kept exactly as stored.
struct FilterValues::ColorSlice {
    struct Slice {
        std::optional<double> centre;
        std::optional<double> hue;
        std::optional<double> density;
        std::optional<double> saturation;

        static constexpr auto jsonKeys() {
            return std::tuple{json::key("centre", &Slice::centre), json::key("hue", &Slice::hue),
                              json::key("density", &Slice::density),
                              json::key("saturation", &Slice::saturation)};
        }
    };

    std::optional<std::vector<Slice>> slices;
    std::optional<double> globalDensity;
    std::optional<double> globalSaturation;
    std::optional<double> globalHue;
    std::optional<double> denDepth;
    std::optional<double> satDepth;
    std::optional<double> satBalance;

    static constexpr auto jsonKeys() {
        using S = ColorSlice;
        return std::tuple{json::key("slices", &S::slices),
                          json::key("globalDensity", &S::globalDensity),
                          json::key("globalSaturation", &S::globalSaturation),
                          json::key("globalHue", &S::globalHue),
                          json::key("denDepth", &S::denDepth),
                          json::key("satDepth", &S::satDepth),
                          json::key("satBalance", &S::satBalance)};
    }
};

namespace json {

template <>
struct Coding<FilterValues::HalationV2> {
    static Json encode(const FilterValues::HalationV2& value);
    static Expected<FilterValues::HalationV2> decode(const Json& value);
};

} // namespace json
} // namespace velisto
