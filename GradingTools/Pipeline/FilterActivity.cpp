/*
 * Decides from a filter snapshot whether a chain stage has anything to do. The kind of value the
 * record holds picks the rule, tested in order: LUT stack, colour grade, slider, then the value's
 * own needsRender().
 */
#include "GradingTools/Pipeline/FilterActivity.h"

namespace velisto {

namespace {

using Type = EditorFilterTypes;
using A = AdjustmentType;

bool sliderOffDefault(const FilterSnapshot& filters, Type type) {
    if (!filters.isEnabled(type))
        return false;
    const SliderConfig* slider = filters.config(type).value.get<SliderConfig>();
    return slider && !slider->isDefault();
}

bool colorGradeActive(const payload::ColorGrading& grade, std::optional<AdjustmentType> adjustment,
                      const EditorFilterValue& value) {
    // Without a wheel to ask about, the grade is judged as a whole, and its disabled styles are
    // not looked at here.
    if (!adjustment)
        return value.needsRender();
    if (grade.disabledStyles.contains(*adjustment))
        return false;
    switch (*adjustment) {
    case A::colorGradeShadowColor:
        return !grade.shadowColor.isDefault();
    case A::colorGradeHighlightsColor:
        return !grade.highlightColor.isDefault();
    case A::colorGradeMidtoneColor:
        return !grade.midtoneColor.isDefault();
    case A::colorGradeGlobalColor:
        return !grade.globalColor.isDefault();
    default:
        return value.needsRender();
    }
}

} // namespace

bool isFilterActive(Type type, std::optional<AdjustmentType> adjustment, const FilterSnapshot& filters) {
    const EditorFilterValue& value = filters.config(type).value;
    const bool enabled = filters.isEnabled(type);
    if (const auto* luts = value.get<payload::Luts>())
        return enabled && !luts->luts.empty();
    if (const auto* grade = value.get<payload::ColorGrading>()) {
        if (!enabled)
            return false;
        return type == Type::colorGrade ? colorGradeActive(*grade, adjustment, value) : value.needsRender();
    }
    if (const auto* slider = value.get<SliderConfig>()) {
        // The enabled flag of the stage's own type is passed over on purpose: the partners share a
        // filter, so with shadows disabled and highlights enabled at a non-default value, the
        // shadows query still answers true. Each partner's own flag is tested in
        // sliderOffDefault().
        if (adjustment == A::highlights || adjustment == A::shadows)
            return sliderOffDefault(filters, Type::highlights) || sliderOffDefault(filters, Type::shadows);
        if (adjustment == A::whites || adjustment == A::blacks)
            return sliderOffDefault(filters, Type::whites) || sliderOffDefault(filters, Type::blacks);
        return enabled && !slider->isDefault();
    }
    return enabled && value.needsRender();
}

} // namespace velisto
