#pragma once

// The editor's colour-grade wheel (display-encoded values): one wheel tints
// the highlights, shadows or midtones through a soft tonal mask, or the
// whole picture (global). Maths and mask shapes: ColorGradeWheelKernel.h.
//
// ColorGradeFilter::Style is the wheel type of the saved edit
// (ColorGradeStyle of the value model, raw values "highlights", "shadow",
// "midtones", "global"); ColorGradeFilterCore::Style is the same list for the
// compact panel, a distinct type.

#include "GradingTools/Kernels/ShaderFilter.h"
#include "GradingTools/Values/OptionEnums.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

class ColorGradeFilter final : public GradingFilter {
public:
    using Style = ColorGradeStyle;
    // "H", "S", "M", "G".
    static std::string_view letter(Style style);

    ImagePtr inputImage;
    std::optional<std::string> inputStyle; // a Style raw value; anything else grades nothing
    ImagePtr inputBackgroundImage;         // stored only
    double inputOpacity = 1;               // the RED multiplier of the grade colour (not an opacity)
    double inputGreen = 1;
    double inputBlue = 1;
    double inputIntensity = 1; // mix of the graded picture; not applied to global

    bool isNeutralColor() const { return inputOpacity == 1 && inputGreen == 1 && inputBlue == 1; }
    // Images cleared, colour and intensity back to 1; the style stays.
    void setDefaults();

    // The picture itself when the colour is neutral or the style unknown;
    // Image::empty() without a picture.
    ImagePtr outputImage() const { return apply(inputImage); }
    ImagePtr apply(const ImagePtr& input) const override;
};

struct ColorGradeFilterCore {
    enum class Style { highlights, shadow, midtones, global };
    static constexpr std::array<Style, 4> allCases{Style::highlights, Style::shadow, Style::midtones,
                                                   Style::global};
    // The style's documented texts. The compact wheels name the style's cases
    // but carry their own tab titles, so nothing in the app reads these yet;
    // tests check them.
    static std::string_view rawValue(Style style);
    // Exact, case-sensitive match.
    static std::optional<Style> fromRawValue(std::string_view raw);
    static std::string_view title(Style style);
    static std::string_view shortLabel(Style style);
};

} // namespace velisto
