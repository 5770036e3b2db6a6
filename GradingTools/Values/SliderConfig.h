#pragma once

#include "GradingTools/Values/AdjustmentType.h"
#include "GradingTools/Values/ColorValues.h"

#include <optional>
#include <string>

namespace velisto {

// One adjustable parameter as the editor shows it. Every construction draws a
// new upper-case UUID as `id`, and equality compares the id too: a slider
// equals only its own copies, which the filter store relies on to skip
// unchanged writes. Compare valuesEqual() for "equal apart from the id".
struct SliderConfig {
    std::string id;
    AdjustmentType type;
    ClosedRange bounds;
    double steps = 0;
    double defaultValue = 0;
    double currentValue = 0;
    std::optional<FilterRange> filterRange;
    std::optional<RGB> colorValue;
    double colorGradeBlend = 0.5;

    // A fresh slider from the catalogue row of `type`, at its default.
    explicit SliderConfig(AdjustmentType type);

    bool operator==(const SliderConfig&) const = default;

    // Every field but the id equal.
    bool valuesEqual(const SliderConfig& other) const;

    // The number handed to the filter: the current value carried piecewise
    // linearly (each side of the default scaled on its own) from the bounds
    // into the filter range; the current value itself without a filter range.
    // A value beyond a side of zero width (a default on its bound) maps to that
    // side's end instead of dividing by zero; nothing is clamped otherwise.
    double filterValue() const;

    // The slider position that gives `filterNumber`, the inverse of
    // filterValue(); a number beyond a filter side of zero width maps to the
    // slider bound on that side.
    double sliderValue(double filterNumber) const;

    // Whether the slider leaves its filter neutral: for a colour wheel, a
    // colour within 0.01 of white; else the filter value equal to the filter
    // range's neutral, or the current value equal to the default.
    bool isDefault() const;

    // Whether the slider stands at its default position (colour wheels as in
    // isDefault()); differs from isDefault() only on a filter side of zero width.
    bool isAtDefaultValue() const;
    bool isAtDefault() const { return isAtDefaultValue(); }

    // The text beside the slider (SliderDisplay.cpp): mostly a whole
    // percentage ("-35%"), degrees for hues, a signed percentage for the pans.
    std::string displayValue() const;
    // A fresh `blending` slider (new id) standing at this slider's colour blend.
    SliderConfig blendSlider() const;
};

} // namespace velisto
