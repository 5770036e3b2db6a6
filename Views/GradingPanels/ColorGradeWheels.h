#pragma once

// The classic colour-grade wheels' rules, apart from their views: four
// foldable sections (highlights, shadows, midtones, global), each a colour
// wheel, a reset and a blending row over one record of the edit's
// ColorGradeFilters. Plain C++, main thread only.

#include "Presets/SavedEdit/FilmLookRecords.h"
#include "TuCommon/Binding.h"
#include "TuCommon/Subject.h"
#include "Views/CompactEditor/Controls/SingleSlider.h"

#include <array>
#include <functional>
#include <string>

namespace velisto {

// In the order the panel stacks them.
inline constexpr std::array kColorGradeSectionStyles{ColorGradeStyle::highlights, ColorGradeStyle::shadow,
                                                     ColorGradeStyle::midtones, ColorGradeStyle::global};

// The record a section edits.
VSModels::ColorGrade& colorGradeRecord(VSModels::ColorGradeFilters& filters, ColorGradeStyle style);
const VSModels::ColorGrade& colorGradeRecord(const VSModels::ColorGradeFilters& filters,
                                             ColorGradeStyle style);
// "Highlights", "Shadows", "Midtones", "Global", from the record's own type.
std::string colorGradeSectionTitle(ColorGradeStyle type);

// The section header's swatch.
struct ColorGradeSectionSwatch {
    enum class Fill { colour, accent, dimBlack };
    Fill fill = Fill::colour;
    double shadowRadius = 10;
    // The white ring of an open section; the accent disc behind a folded one.
    bool ring = true;
    bool operator==(const ColorGradeSectionSwatch&) const = default;
};
// A tint is any colour but exact white.
ColorGradeSectionSwatch colorGradeSectionSwatch(const RGB& colour, bool folded);

// The editing of the four sections. `onChange` follows every change of a
// colour or a blending; `onEnd` the end of a colour wheel's drag anywhere
// (the colour-wheel subject's false) and a reset.
class ColorGradeWheels {
public:
    struct Callbacks {
        std::function<void()> onChange;
        std::function<void()> onEnd;
    };

    ColorGradeWheels();
    ColorGradeWheels(const ColorGradeWheels&) = delete;
    ColorGradeWheels& operator=(const ColorGradeWheels&) = delete;
    void setBinding(Binding<VSModels::ColorGradeFilters> filters, Callbacks callbacks, EditScope scope);

    // Sections start folded; the first appearance opens one unless its
    // record says it is not showing (a missing flag opens it).
    bool isFolded(ColorGradeStyle style) const { return m_folded[index(style)]; }
    void appear();
    // A header tap: folds or unfolds; a stored flag is flipped with it, a
    // missing one stays missing. Reports nothing.
    void toggleFold(ColorGradeStyle style);

    // A wheel's change: its colour.
    void setColour(ColorGradeStyle style, const RGB& colour);
    void setOpacity(ColorGradeStyle style, double opacity);
    // White again, blending and fold kept; reported as a change and an end.
    void reset(ColorGradeStyle style);

private:
    static std::size_t index(ColorGradeStyle style) { return static_cast<std::size_t>(style); }
    void write(ColorGradeStyle style, const std::function<void(VSModels::ColorGrade&)>& edit, bool changed);

    Binding<VSModels::ColorGradeFilters> m_filters =
        Binding<VSModels::ColorGradeFilters>::readOnly(VSModels::ColorGradeFilters::neutral());
    Callbacks m_callbacks;
    EditScope m_scope = nullptr;
    std::array<bool, 4> m_folded{true, true, true, true};
    bool m_appeared = false;
    Subscription m_wheelDrags;
};

} // namespace velisto
