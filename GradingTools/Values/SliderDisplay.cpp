#include "GradingTools/Values/SliderConfig.h"

#include <charconv>

namespace velisto {
namespace {

using A = AdjustmentType;

// `number` with `decimals` digits after a point, whatever the process
// locale (printf would follow LC_NUMERIC); `sign` forces a leading "+".
std::string fixed(double number, int decimals, bool sign = false) {
    char text[512]; // room for the longest fixed form of a double
    const auto result = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, decimals);
    std::string formatted(text, result.ec == std::errc() ? result.ptr : text);
    if (sign && !formatted.starts_with('-')) {
        formatted.insert(formatted.begin(), '+');
    }
    return formatted;
}

} // namespace

std::string SliderConfig::displayValue() const {
    switch (type) {
    case A::hue:
    case A::colorSeparationTargetHue:
        return fixed(currentValue, 0) + "°";
    case A::primariesLumMix:
        return fixed(currentValue, 0);
    case A::rgbMixerSelf:
    case A::rgbMixerCross:
    case A::rgbMixerMonoRed:
    case A::rgbMixerMonoGreen:
    case A::rgbMixerMonoBlue:
        return fixed(currentValue, 2);
    case A::blending:
        return fixed(currentValue / bounds.upper * 100, 0) + "%";
    case A::blankingCustomRatio:
        return fixed(currentValue, 2) + ":1";
    case A::blankingScale:
        return fixed(currentValue, 2) + "x";
    case A::blankingPanX:
    case A::blankingPanY:
        return fixed(currentValue * 100, 0, true) + "%";
    default:
        return fixed(currentValue * 100, 0) + "%";
    }
}

SliderConfig SliderConfig::blendSlider() const {
    SliderConfig blend(A::blending);
    blend.currentValue = colorGradeBlend;
    return blend;
}

} // namespace velisto
