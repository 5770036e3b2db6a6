#include "GradingTools/Kernels/ColorGradeFilter.h"

#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "Platform/ImageCore/KernelRegistry.h"

namespace velisto {

namespace {

struct StyleText {
    std::string_view raw;
    std::string_view title;
    std::string_view letter;
};
constexpr std::array<StyleText, 4> kStyleTexts{{{"highlights", "Highlights", "H"},
                                                {"shadow", "Shadows", "S"},
                                                {"midtones", "Midtones", "M"},
                                                {"global", "Global", "G"}}};

const StyleText& textOf(ColorGradeFilterCore::Style style) {
    return kStyleTexts[static_cast<std::size_t>(style)];
}

} // namespace

std::string_view ColorGradeFilter::letter(Style style) {
    return kStyleTexts[caseIndex(style)].letter;
}

void ColorGradeFilter::setDefaults() {
    inputImage.reset();
    inputBackgroundImage.reset();
    inputOpacity = inputGreen = inputBlue = 1;
    inputIntensity = 1;
}

ImagePtr ColorGradeFilter::apply(const ImagePtr& input) const {
    if (!input)
        return Image::empty();
    if (!inputStyle || isNeutralColor())
        return input;
    const std::optional<Style> style = fromRawValue<Style>(*inputStyle);
    if (!style || (*style != Style::global && inputIntensity <= 0))
        return input;
    registerFilterShaderLibrary();
    const Vec3 colour{static_cast<float>(inputOpacity), static_cast<float>(inputGreen),
                      static_cast<float>(inputBlue)};
    auto output = KernelRegistry::shared().apply("colorGradeWheelKernel",
                                                 {input, static_cast<int>(caseIndex(*style)), colour,
                                                  static_cast<float>(std::min(inputIntensity, 1.0))});
    return output ? *output : input;
}

std::string_view ColorGradeFilterCore::rawValue(Style style) {
    return textOf(style).raw;
}

std::optional<ColorGradeFilterCore::Style> ColorGradeFilterCore::fromRawValue(std::string_view raw) {
    for (Style style : allCases)
        if (textOf(style).raw == raw)
            return style;
    return std::nullopt;
}

std::string_view ColorGradeFilterCore::title(Style style) {
    return textOf(style).title;
}
std::string_view ColorGradeFilterCore::shortLabel(Style style) {
    return textOf(style).letter;
}

} // namespace velisto
