/*
 * Holds the row table of the full panel and the rules for open rows, swatches and background
 * colours, all as functions of their arguments. The open-row functions return a new list for the
 * caller to write back. The Blending binding and the edit handler wrap what the owner supplies, so
 * a blend edit becomes a write of the whole range and an edit start also retires the tip.
 */
#include "Views/FilterSliders/ColorGradePanel.h"

#include <algorithm>

namespace velisto {
namespace {

using A = AdjustmentType;
using K = AutoEditSliderType;
using payload::ColorGrading;

constexpr ColorGradeRow rows[] = {
    {&ColorGrading::shadowColor, A::colorGradeShadowColor, K::colorGradeShadow},
    {&ColorGrading::midtoneColor, A::colorGradeMidtoneColor, K::colorGradeMidtone},
    {&ColorGrading::highlightColor, A::colorGradeHighlightsColor, K::colorGradeHighlight},
    {&ColorGrading::globalColor, A::colorGradeGlobalColor, K::colorGradeGlobal},
};

constexpr Color white{1, 1, 1, 1};
constexpr Color clear{0, 0, 0, 0};

Color opaque(const RGB& rgb) {
    return {static_cast<float>(rgb.r), static_cast<float>(rgb.g), static_cast<float>(rgb.b), 1};
}

// Replaces the alpha and does not scale it; callers that want a share multiply first.
Color withAlpha(Color colour, double alpha) {
    colour.alpha = static_cast<float>(alpha);
    return colour;
}

} // namespace

std::span<const ColorGradeRow> colorGradeRows() {
    return rows;
}

std::string colorGradeRowId(const ColorGradeRow& row) {
    return std::string(rawValue(row.type));
}

bool isRowOpen(const std::vector<std::string>& selected, std::string_view id) {
    return std::ranges::find(selected, id) != selected.end();
}

// With several allowed, the id is appended once: {A} and B give {A, B}, and opening B again
// changes nothing.
std::vector<std::string> openingRow(std::vector<std::string> selected, const std::string& id,
                                    bool allowsMultipleOpen) {
    if (!allowsMultipleOpen)
        return {id};
    if (!isRowOpen(selected, id))
        selected.push_back(id);
    return selected;
}

std::vector<std::string> closingRow(std::vector<std::string> selected, std::string_view id) {
    std::erase(selected, id);
    return selected;
}

ColorGradeSwatch colorGradeSwatch(const std::optional<RGB>& colour, bool isOpen) {
    // Tested first, since a nearly white colour counts as no grading and gets the accent look. An
    // absent colour differs from it here: white stroke, clear fill.
    if (colour && colour->isNearlyWhite())
        return {editorAccentColor, withAlpha(Color{0, 0, 0, 1}, isOpen ? 0.7 : 0.2), editorAccentColor,
                isOpen ? 20.0 : 1.0};
    const double radius = isOpen ? 20 : 5;
    if (colour)
        return {white, opaque(*colour), opaque(*colour), radius};
    return {white, clear, editorAccentColor, radius};
}

Color colorGradeBackgroundTint(const std::optional<RGB>& colour) {
    if (!colour)
        return withAlpha(white, 0.1 * 0.03);
    // Needs its own case because white has almost no saturation, which would make the tint vanish.
    // Other colours use saturation as alpha: (1, 0.5, 0.5) gives 0.5.
    if (colour->isNearlyWhite())
        return withAlpha(opaque(*colour), 0.03);
    return withAlpha(opaque(*colour), colour->toHSV().s);
}

std::vector<Color> colorGradeBackgroundColors(const Color& tint) {
    std::vector<Color> colours;
    // Shares of the tint's own alpha: at 0.5 the third stop gets 0.15.
    for (const double share : {0.01, 0.0, 0.30, 0.02, 0.01, 0.05, 0.0})
        colours.push_back(withAlpha(tint, tint.alpha * share));
    return colours;
}

Binding<SliderConfig> ColorGradeBlendSlider::binding(Binding<SliderConfig> range) const {
    return Binding<SliderConfig>{
        [slider = m_slider, range] {
            // The bindings made here share one slider, so its identity lasts while its value is
            // brought up to date at each read.
            slider->currentValue = range.get().colorGradeBlend;
            return *slider;
        },
        [range](const SliderConfig& written) {
            // Read again at write time, so a colour set since the last read is kept.
            SliderConfig edited = range.get();
            edited.colorGradeBlend = written.currentValue;
            range.set(edited);
        },
    };
}

std::function<void(bool)> colorGradeEditHandler(std::function<void(bool)> onEdit,
                                                std::function<void()> retireTip) {
    return [onEdit = std::move(onEdit), retireTip = std::move(retireTip)](bool isEditing) {
        if (onEdit)
            onEdit(isEditing);
        if (isEditing && retireTip)
            retireTip();
    };
}

} // namespace velisto
