#pragma once

#include "Presets/SavedEdit/GradingCoding.h"
#include "Presets/SavedEdit/VSFilter.h"

#include <optional>
#include <tuple>

// The halation and colour-grade settings of the classic filter set, in the
// form saved edits store them.
namespace velisto {

// A colour with alpha; every key required, any number accepted.
struct RGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    bool operator==(const RGBA&) const = default;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("red", &RGBA::red), json::key("green", &RGBA::green),
                          json::key("blue", &RGBA::blue), json::key("alpha", &RGBA::alpha)};
    }
};

namespace VSModels {

// The classic halation. Every key but "colorHex" is required on reading (the
// defaults are those of a fresh record, not of missing keys).
struct Halation {
    VSFilter threshold{VSFilterType::halationThreshold, 0.9};
    VSFilter glow{VSFilterType::halationGlow, 10.0};
    VSFilter intensity{VSFilterType::intensity, 1.0};
    bool isEnabled = false;
    bool maskEnabled = false;
    std::optional<RGBA> colorHex; // the tint; absent: none

    bool operator==(const Halation&) const = default;

    static constexpr auto jsonKeys() {
        return std::tuple{
            json::key("threshold", &Halation::threshold),     json::key("glow", &Halation::glow),
            json::key("intensity", &Halation::intensity),     json::key("isEnabled", &Halation::isEnabled),
            json::key("maskEnabled", &Halation::maskEnabled), json::key("colorHex", &Halation::colorHex)};
    }
};

// One colour-grade wheel. Nothing ties its style to the slot holding it.
struct ColorGrade {
    ColorGradeStyle type = ColorGradeStyle::highlights;
    RGB color{1, 1, 1};
    double opacity = 0.5;
    std::optional<bool> isShowing;

    bool operator==(const ColorGrade&) const = default;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("type", &ColorGrade::type), json::key("color", &ColorGrade::color),
                          json::key("opacity", &ColorGrade::opacity),
                          json::key("isShowing", &ColorGrade::isShowing)};
    }
};

// The four wheels, all required.
struct ColorGradeFilters {
    ColorGrade highlights;
    ColorGrade midtones;
    ColorGrade shadows;
    ColorGrade global;

    // White wheels at opacity 0.5, not showing, each of its own style.
    static ColorGradeFilters neutral();

    bool operator==(const ColorGradeFilters&) const = default;

    static constexpr auto jsonKeys() {
        using F = ColorGradeFilters;
        return std::tuple{json::key("highlights", &F::highlights), json::key("midtones", &F::midtones),
                          json::key("shadows", &F::shadows), json::key("global", &F::global)};
    }
};

} // namespace VSModels
} // namespace velisto
