#pragma once

#include "GradingTools/Values/EditorFilterTypes.h"
#include "GradingTools/Values/FieldTable.h"

#include <span>

namespace velisto {

// Blending two values of one filter by a fraction f, for animated
// transitions. Numbers move on the line from the start S to the target T
// (a + f x (b - a)) while f < 1 and are exactly T's from f = 1, so a fraction
// above 1 never overshoots and one below 0 extrapolates away from T. What
// cannot blend (choices, switches, a curve's structure, which LUTs are
// stacked) stays S's until f reaches 1 and is T's from then on. A fraction
// that is not a number counts as 0. All functions are pure; any thread.

// The blend of two numbers.
double interpolated(double start, double target, double fraction);

// A slider: its position, colour blend and (when both have one) colour blend;
// id, bounds, step, default and filter range always stay the start's.
SliderConfig interpolated(const SliderConfig& start, const SliderConfig& target, double fraction);

// The payload records whose parameters are sliders plus a few discrete
// settings: their field table lists both.
template <class T>
concept AnimatableFilterValue = requires(T value) {
    { T::fields() } -> std::same_as<const FieldTable<T>&>;
};

// The slider fields that blend, in the record's table order; built once.
template <AnimatableFilterValue T>
std::span<const SliderField<T>> sliderKeyPaths() {
    return T::fields().sliders;
}

// Copies the discrete settings that step to the target (the table's
// fromTargetAtEnd fields) from `from` into `into`.
template <AnimatableFilterValue T>
void adoptDiscreteValues(T& into, const T& from) {
    for (const DiscreteField<T>& field : T::fields().discretes) {
        if (field.blend == DiscreteBlend::fromTargetAtEnd) {
            field.copy(into, from);
        }
    }
}

// Every slider field blended; from f = 1 the discrete settings that step are
// T's, and the ones kept from the start stay S's at every fraction.
template <AnimatableFilterValue T>
T interpolated(const T& start, const T& target, double fraction) {
    T result = start;
    for (const SliderField<T>& field : sliderKeyPaths<T>()) {
        field.ref(result) = interpolated(field.cref(start), field.cref(target), fraction);
    }
    if (fraction >= 1) {
        adoptDiscreteValues(result, target);
    }
    return result;
}

// Channels of equal point counts blend number by number (type and default
// points from S); other channels step. The selected channel stays S's.
payload::ToneCurves interpolated(const payload::ToneCurves& start, const payload::ToneCurves& target,
                                 double fraction);

// Points paired by position when every kind has the same point count and
// lock flags on both sides (ids and locks from S; position and handles
// blend); otherwise the whole value steps. The result is normalised.
payload::ResolveCurves interpolated(const payload::ResolveCurves& start, const payload::ResolveCurves& target,
                                    double fraction);

// The same LUT entries in the same order: T's entries and list settings with
// the intensities blended from S's; any other stack steps.
payload::Luts interpolated(const payload::Luts& start, const payload::Luts& target, double fraction);

// Band lists of equal length blend vector by vector; others step.
HSLFilterCore interpolated(const HSLFilterCore& start, const HSLFilterCore& target, double fraction);

// Values of one case blend by that case's rule (colour space transforms and
// crops step); values of different cases step.
EditorFilterValue interpolated(const EditorFilterValue& start, const EditorFilterValue& target,
                               double fraction);

// S's id and type with the values blended; T's id and type are not read.
FilterSliderConfig interpolated(const FilterSliderConfig& start, const FilterSliderConfig& target,
                                double fraction);

} // namespace velisto
