/*
 * Sets a slider up from its type's specification and converts between slider positions and filter
 * numbers. filterValue() and sliderValue() mirror each other and must change together. isDefault()
 * judges by the converted number when there is a filter range, so changing the mapping also
 * changes which sliders count as default.
 */
#include "GradingTools/Values/SliderConfig.h"

#include "TuCommon/Uuid.h"

namespace velisto {
namespace {

// The filter's neutral number and the ends of its two sides.
struct FilterSpan {
    double neutral;
    double low;
    double high;
};

} // namespace

SliderConfig::SliderConfig(AdjustmentType type)
    : id(makeUUIDString()), type(type), bounds(adjustmentSpec(type).bounds), steps(adjustmentSpec(type).step),
      defaultValue(adjustmentSpec(type).defaultValue), currentValue(adjustmentSpec(type).defaultValue),
      filterRange(adjustmentSpec(type).filterRange),
      colorValue(type == AdjustmentType::colorSeparationComplementaryHue ? std::nullopt
                                                                         : std::optional<RGB>(RGB{1, 1, 1})) {
}

bool SliderConfig::valuesEqual(const SliderConfig& other) const {
    // Overwriting the id in a copy lets the defaulted operator== compare the rest, so a field
    // added later is included automatically.
    SliderConfig sameId = other;
    sameId.id = id;
    return *this == sameId;
}

double SliderConfig::filterValue() const {
    if (!filterRange) {
        return currentValue;
    }
    const FilterSpan span{filterRange->defaultValue, filterRange->range.lower, filterRange->range.upper};
    const double offset = currentValue - defaultValue;
    // Without this return, a default standing on the lower bound would reach the last line and
    // give span.low instead of the neutral number.
    if (offset == 0) {
        return span.neutral;
    }
    // With bounds 0 to 100, default 20 and a filter range 0 to 2 around 1, position 60 is half of
    // the upper side and gives 1.5; position 10 is half of the lower side and gives 0.5.
    if (offset > 0) {
        const double width = bounds.upper - defaultValue;
        return width == 0 ? span.high : span.neutral + offset / width * (span.high - span.neutral);
    }
    const double width = defaultValue - bounds.lower;
    return width == 0 ? span.low : span.neutral - -offset / width * (span.neutral - span.low);
}

double SliderConfig::sliderValue(double filterNumber) const {
    if (!filterRange) {
        return filterNumber;
    }
    const FilterSpan span{filterRange->defaultValue, filterRange->range.lower, filterRange->range.upper};
    const double offset = filterNumber - span.neutral;
    if (offset == 0) {
        return defaultValue;
    }
    // The same numbers in reverse: 1.5 is half of the upper filter side, so the result is 20 + 0.5
    // * 80 = 60.
    if (offset > 0) {
        const double width = span.high - span.neutral;
        return width == 0 ? bounds.upper : defaultValue + offset / width * (bounds.upper - defaultValue);
    }
    const double width = span.neutral - span.low;
    return width == 0 ? bounds.lower : defaultValue - -offset / width * (defaultValue - bounds.lower);
}

bool SliderConfig::isDefault() const {
    if (isColorWheel(type)) {
        // A colour wheel without a colour does not count as default.
        return colorValue && colorValue->isNearlyWhite();
    }
    if (filterRange) {
        // If the range's upper end equals its neutral, every position above the default also gives
        // the neutral number and passes here, though isAtDefaultValue() rejects it.
        return filterValue() == filterRange->defaultValue;
    }
    return currentValue == defaultValue;
}

bool SliderConfig::isAtDefaultValue() const {
    if (isColorWheel(type)) {
        return colorValue && colorValue->isNearlyWhite();
    }
    return currentValue == defaultValue;
}

} // namespace velisto
