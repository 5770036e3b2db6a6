#pragma once

// The rules of the compact colour-grade panel (a tab per tonal range, one
// wheel for the selected tab with show/hide and reset beside it, and the
// tab's Blending row), as tables and pure functions without Qt.

#include "GradingTools/Kernels/ColorGradeFilter.h"
#include "GradingTools/Values/FilterRecords.h"
#include "Platform/ImageCore/Image.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velisto {

using CompactColorGradeStyle = ColorGradeFilterCore::Style;

struct CompactColorGradeTab {
    CompactColorGradeStyle style;
    std::string_view title; // localisation key
    SliderConfig payload::ColorGrading::*field;
    AdjustmentType adjustment; // its entry in `disabledStyles`
    std::string_view scrollId; // the id on scrollToFilterSubject() that selects it
};
const CompactColorGradeTab& compactColorGradeTab(CompactColorGradeStyle style);
// Shadows, Midtones, Highlights, Global: the tabs the grouped panel shows.
std::span<const CompactColorGradeStyle> defaultCompactColorGradeStyles();

// The index of the style a scroll id selects among `styles` ("Shadow",
// "Midtone", "Highlights", "Global", exactly); none for any other id.
std::optional<std::size_t> compactStyleIndex(std::span<const CompactColorGradeStyle> styles,
                                             std::string_view scrollId);

// The look of one tab: a 16-point dot (ring, inner disc inset by 2, glow)
// and the underline. A colour that is absent or nearly white leaves the tab
// uncoloured: accent ring, black disc (0.7 selected, 0.2 not), an accent
// glow only when selected; a coloured tab has a white ring, its colour
// inside and a glow of 8 selected, else 3.
struct CompactColorGradeTabLook {
    Color ring;
    Color disc;
    Color glow;
    double glowRadius = 0;
    Color underline; // drawn only under the selected tab
    bool operator==(const CompactColorGradeTabLook&) const = default;
};
CompactColorGradeTabLook compactTabLook(const std::optional<RGB>& colour, bool selected);

// `value` with the style's adjustment taken out of `disabledStyles` when it
// is there, put in otherwise.
payload::ColorGrading withVisibilityToggled(payload::ColorGrading value, CompactColorGradeStyle style);
// `value` with the style's colour white and its blend at the Blending
// slider's default.
payload::ColorGrading withStyleReset(payload::ColorGrading value, CompactColorGradeStyle style);

} // namespace velisto
