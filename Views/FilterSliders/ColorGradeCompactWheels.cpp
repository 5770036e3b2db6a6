/*
 * Looks up what belongs to a compact tab (label, record field, hide key, scroll id) in one table,
 * and works out the tab's look and the edited record from it. The two edit functions take the
 * record by value, change the copy and return it, so nothing is stored until the caller writes the
 * result back. The table is indexed by enumerator, while positions in a tab bar come from the
 * caller's own list of styles.
 */
#include "Views/FilterSliders/ColorGradeCompactWheels.h"

#include "Views/FilterSliders/ColorGradePanel.h"

#include <algorithm>

namespace velisto {
namespace {

using S = CompactColorGradeStyle;
using A = AdjustmentType;
using payload::ColorGrading;

// In the order of ColorGradeFilterCore::Style.
constexpr CompactColorGradeTab tabs[] = {
    {S::highlights, "Highlights", &ColorGrading::highlightColor, A::colorGradeHighlightsColor, "Highlights"},
    {S::shadow, "Shadows", &ColorGrading::shadowColor, A::colorGradeShadowColor, "Shadow"},
    {S::midtones, "Midtones", &ColorGrading::midtoneColor, A::colorGradeMidtoneColor, "Midtone"},
    {S::global, "Global", &ColorGrading::globalColor, A::colorGradeGlobalColor, "Global"},
};

constexpr S defaultStyles[] = {S::shadow, S::midtones, S::highlights, S::global};

Color opaque(const RGB& rgb) {
    return {static_cast<float>(rgb.r), static_cast<float>(rgb.g), static_cast<float>(rgb.b), 1};
}

} // namespace

const CompactColorGradeTab& compactColorGradeTab(S style) {
    return tabs[static_cast<std::size_t>(style)];
}

std::span<const S> defaultCompactColorGradeStyles() {
    return defaultStyles;
}

// The result is a position in `styles`, not an enumerator: with the default order "Highlights"
// gives 2, although its table entry is at 0.
std::optional<std::size_t> compactStyleIndex(std::span<const S> styles, std::string_view scrollId) {
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (compactColorGradeTab(styles[i]).scrollId == scrollId)
            return i;
    return std::nullopt;
}

CompactColorGradeTabLook compactTabLook(const std::optional<RGB>& colour, bool selected) {
    const bool coloured = colour && !colour->isNearlyWhite();
    if (coloured)
        return {Color{1, 1, 1, 1}, opaque(*colour), opaque(*colour), selected ? 8.0 : 3.0, opaque(*colour)};
    return {editorAccentColor, Color{0, 0, 0, selected ? 0.7f : 0.2f}, editorAccentColor,
            selected ? 8.0 : 0.0, editorAccentColor};
}

ColorGrading withVisibilityToggled(ColorGrading value, S style) {
    const A adjustment = compactColorGradeTab(style).adjustment;
    // erase returns the number of entries removed, so 0 means the range was showing and must now
    // be put in.
    if (!value.disabledStyles.erase(adjustment))
        value.disabledStyles.insert(adjustment);
    return value;
}

// `disabledStyles` is left alone, so a hidden range stays hidden after a reset.
ColorGrading withStyleReset(ColorGrading value, S style) {
    static const double blendDefault = SliderConfig(A::blending).defaultValue;
    SliderConfig& config = value.*compactColorGradeTab(style).field;
    config.colorValue = RGB{1, 1, 1};
    config.colorGradeBlend = blendDefault;
    return value;
}

} // namespace velisto
