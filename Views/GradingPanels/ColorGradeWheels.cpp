#include "Views/GradingPanels/ColorGradeWheels.h"

#include "TuCommon/StringUtils.h"
#include "Views/CompactEditor/Controls/ColourWheel.h"

namespace velisto {

VSModels::ColorGrade& colorGradeRecord(VSModels::ColorGradeFilters& filters, ColorGradeStyle style) {
    switch (style) {
    case ColorGradeStyle::highlights:
        return filters.highlights;
    case ColorGradeStyle::shadow:
        return filters.shadows;
    case ColorGradeStyle::midtones:
        return filters.midtones;
    case ColorGradeStyle::global:
        break;
    }
    return filters.global;
}

const VSModels::ColorGrade& colorGradeRecord(const VSModels::ColorGradeFilters& filters,
                                             ColorGradeStyle style) {
    return colorGradeRecord(const_cast<VSModels::ColorGradeFilters&>(filters), style);
}

std::string colorGradeSectionTitle(ColorGradeStyle type) {
    // The style's own title ("Shadows" for shadow), not localised.
    return capitalizingFirstLetter(title(type));
}

ColorGradeSectionSwatch colorGradeSectionSwatch(const RGB& colour, bool folded) {
    const bool white = colour == RGB{1, 1, 1};
    if (!folded)
        return {white ? ColorGradeSectionSwatch::Fill::dimBlack : ColorGradeSectionSwatch::Fill::colour, 10,
                true};
    return {white ? ColorGradeSectionSwatch::Fill::accent : ColorGradeSectionSwatch::Fill::colour,
            white ? 1.3 : 2, false};
}

ColorGradeWheels::ColorGradeWheels() {
    // Any colour wheel's drag ending (or a reset) ends the edit here too.
    m_wheelDrags = colorWheelDraggingSubject().subscribe([this](const ColourWheelDrag& drag) {
        if (drag.dragging)
            return;
        if (const auto onEnd = m_callbacks.onEnd)
            onEnd();
    });
}

void ColorGradeWheels::setBinding(Binding<VSModels::ColorGradeFilters> filters, Callbacks callbacks,
                                  EditScope scope) {
    m_filters = std::move(filters);
    m_callbacks = std::move(callbacks);
    m_scope = scope;
}

void ColorGradeWheels::appear() {
    if (m_appeared)
        return;
    m_appeared = true;
    const VSModels::ColorGradeFilters filters = m_filters.get();
    for (const ColorGradeStyle style : kColorGradeSectionStyles)
        m_folded[index(style)] = colorGradeRecord(filters, style).isShowing == false;
}

void ColorGradeWheels::write(ColorGradeStyle style, const std::function<void(VSModels::ColorGrade&)>& edit,
                             bool changed) {
    // The write may make the owner renew the binding: use copies.
    const auto binding = m_filters;
    const auto onChange = m_callbacks.onChange;
    VSModels::ColorGradeFilters filters = binding.get();
    edit(colorGradeRecord(filters, style));
    binding.set(filters);
    if (changed && onChange)
        onChange();
}

void ColorGradeWheels::toggleFold(ColorGradeStyle style) {
    m_folded[index(style)] = !m_folded[index(style)];
    if (!colorGradeRecord(m_filters.get(), style).isShowing)
        return;
    write(
        style, [](VSModels::ColorGrade& grade) { grade.isShowing = !*grade.isShowing; }, false);
}

void ColorGradeWheels::setColour(ColorGradeStyle style, const RGB& colour) {
    write(
        style, [&](VSModels::ColorGrade& grade) { grade.color = colour; }, true);
}

void ColorGradeWheels::setOpacity(ColorGradeStyle style, double opacity) {
    write(
        style, [&](VSModels::ColorGrade& grade) { grade.opacity = opacity; }, true);
}

void ColorGradeWheels::reset(ColorGradeStyle style) {
    write(
        style,
        [](VSModels::ColorGrade& grade) {
            grade.color = RGB{1, 1, 1};
        },
        true);
    // Every colour-grade panel on screen (this one included) ends its edit,
    // and the editor of this scope records its step.
    colorWheelDraggingSubject().send({m_scope, false});
}

} // namespace velisto
