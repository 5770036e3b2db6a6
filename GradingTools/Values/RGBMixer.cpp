/*
 * Keeps the mixer's weights reachable by output and source through one ordered table of sliders.
 * fields() builds the table once; mixKeyPaths() and monoKeyPaths() cut it in two, and keyPaths()
 * and keyPath() turn case indices into positions in it. Row reads, row writes and swaps go through
 * those positions, so the table's order and the enums' case order must stay in step. Neither
 * setValue() nor setSliders() normalises, so normalizeIfNeeded() is a separate step after an edit.
 */
#include "GradingTools/Values/RGBMixer.h"

#include <algorithm>
#include <cmath>

namespace velisto {
namespace {

using payload::RGBMixer;
using OutputGroup = RGBMixer::OutputGroup;
using Source = RGBMixer::Source;

constexpr EnumEntry<OutputGroup, int> outputEntries[] = {
    {OutputGroup::red, 0}, {OutputGroup::green, 1}, {OutputGroup::blue, 2}};
constexpr EnumEntry<Source, int> sourceEntries[] = {{Source::red, 0}, {Source::green, 1}, {Source::blue, 2}};
// rawValue() indexes these tables by case index, so an entry out of order would yield another
// case's number. The check covers order only: a new case needs its entry added here as well.
static_assert(inDeclarationOrder(outputEntries) && inDeclarationOrder(sourceEntries));

// Border between the mix sliders and the mono weights in the table; moving an entry across it
// changes what both key path functions return.
constexpr std::size_t mixCount = 9;

// Mixer is deduced as const or non-const, so one switch serves both the getter, which gets a const
// reference, and the callers that write through the result.
template <class Mixer>
auto& autoNormalizeFlag(Mixer& mixer, OutputGroup output) {
    switch (output) {
    case OutputGroup::green:
        return mixer.autoNormalizeGreen;
    case OutputGroup::blue:
        return mixer.autoNormalizeBlue;
    case OutputGroup::red:
        break;
    }
    // Red leaves the switch by its break and ends here, so every path returns a reference.
    return mixer.autoNormalizeRed;
}

} // namespace

std::span<const EnumEntry<OutputGroup, int>> EnumTraits<OutputGroup>::entries() {
    return outputEntries;
}
std::span<const EnumEntry<Source, int>> EnumTraits<Source>::entries() {
    return sourceEntries;
}

namespace payload {

const FieldTable<RGBMixer>& RGBMixer::fields() {
    using M = RGBMixer;
    // The order of the entries below is relied on by index: three sliders per output in source
    // order, then the mono weights. The arrays are static because the table made from them
    // outlives this call.
    constexpr auto both = countsForBoth;
    constexpr auto fromTarget = DiscreteBlend::fromTargetAtEnd;
    static constexpr SliderField<M> sliders[] = {
        sliderField<&M::redFromRed>("redFromRed", both),
        sliderField<&M::redFromGreen>("redFromGreen", both),
        sliderField<&M::redFromBlue>("redFromBlue", both),
        sliderField<&M::greenFromRed>("greenFromRed", both),
        sliderField<&M::greenFromGreen>("greenFromGreen", both),
        sliderField<&M::greenFromBlue>("greenFromBlue", both),
        sliderField<&M::blueFromRed>("blueFromRed", both),
        sliderField<&M::blueFromGreen>("blueFromGreen", both),
        sliderField<&M::blueFromBlue>("blueFromBlue", both),
        sliderField<&M::monoRed>("monoRed", countsForModified),
        sliderField<&M::monoGreen>("monoGreen", countsForModified),
        sliderField<&M::monoBlue>("monoBlue", countsForModified),
    };
    static constexpr DiscreteField<M> discretes[] = {
        discreteField<&M::preservesLuminance>("preservesLuminance", fromTarget),
        discreteField<&M::isMonochrome>("isMonochrome", fromTarget),
        discreteField<&M::autoNormalizeRed>("autoNormalizeRed", fromTarget),
        discreteField<&M::autoNormalizeGreen>("autoNormalizeGreen", fromTarget),
        discreteField<&M::autoNormalizeBlue>("autoNormalizeBlue", fromTarget),
    };
    static const FieldTable<M> table{sliders, discretes};
    return table;
}

std::span<const SliderField<RGBMixer>> RGBMixer::mixKeyPaths() {
    return fields().sliders.first(mixCount);
}

std::span<const SliderField<RGBMixer>> RGBMixer::monoKeyPaths() {
    return fields().sliders.subspan(mixCount, 3);
}

std::span<const SliderField<RGBMixer>> RGBMixer::keyPaths(OutputGroup output) {
    // Each output owns three consecutive entries: blue has case index 2, so its row starts at 6
    // and holds blueFromRed, blueFromGreen and blueFromBlue.
    return mixKeyPaths().subspan(3 * caseIndex(output), 3);
}

const SliderField<RGBMixer>& RGBMixer::keyPath(OutputGroup output, Source source) {
    return keyPaths(output)[caseIndex(source)];
}

double RGBMixer::value(OutputGroup output, Source source) const {
    return keyPath(output, source).cref(*this).currentValue;
}

void RGBMixer::setValue(OutputGroup output, Source source, double newValue) {
    keyPath(output, source).ref(*this).currentValue = newValue;
}

RGBMixer::Row RGBMixer::sliders(OutputGroup output) const {
    const auto paths = keyPaths(output);
    return {paths[0].cref(*this).currentValue, paths[1].cref(*this).currentValue,
            paths[2].cref(*this).currentValue};
}

void RGBMixer::setSliders(std::span<const double> values, OutputGroup output) {
    const auto paths = keyPaths(output);
    for (std::size_t i = 0; i < std::min<std::size_t>(values.size(), paths.size()); ++i) {
        SliderConfig& slider = paths[i].ref(*this);
        slider.currentValue = std::clamp(values[i], slider.bounds.lower, slider.bounds.upper);
    }
}

std::array<RGBMixer::Row, 3> RGBMixer::matrix() const {
    return {sliders(OutputGroup::red), sliders(OutputGroup::green), sliders(OutputGroup::blue)};
}

RGBMixer::Row RGBMixer::monoWeights() const {
    return {monoRed.currentValue, monoGreen.currentValue, monoBlue.currentValue};
}

bool RGBMixer::hasDefaultMix() const {
    return std::ranges::all_of(mixKeyPaths(),
                               [this](const auto& path) { return path.cref(*this).isDefault(); });
}

bool RGBMixer::autoNormalize(OutputGroup output) const {
    return autoNormalizeFlag(*this, output);
}

void RGBMixer::setAutoNormalize(bool enabled, OutputGroup output) {
    autoNormalizeFlag(*this, output) = enabled;
}

RGBMixer::Row RGBMixer::normalized(Row row, Source keeping) {
    const std::size_t kept = caseIndex(keeping);
    const double deficit = 1 - (row[0] + row[1] + row[2]);
    double total = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i != kept) {
            total += std::abs(row[i]);
        }
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i != kept) {
            // With {0.5, 0.3, 0.1} and red kept, the deficit is 0.1 and the total 0.4, so green
            // gains 0.075 and blue 0.025, giving {0.5, 0.375, 0.125}. Absolute values keep each
            // share between 0 and 1 when weights are negative, and a negative deficit lowers both
            // weights.
            const double share = total > 0 ? std::abs(row[i]) / total : 0.5;
            row[i] += deficit * share;
        }
    }
    return row;
}

void RGBMixer::normalizeIfNeeded(OutputGroup output, Source editedSource) {
    if (!autoNormalize(output)) {
        return;
    }
    // The weight just edited is the one kept; the other two absorb the difference. setSliders()
    // clamps afterwards, so the stored row sums to 1 only if no weight runs into its bounds.
    const Row row = normalized(sliders(output), editedSource);
    setSliders(row, output);
}

void RGBMixer::swapOutputs(OutputGroup a, OutputGroup b) {
    // Without this return, a weight that setValue() stored outside its bounds would be clamped by
    // a swap that should change nothing.
    if (a == b) {
        return;
    }
    // Both rows are copied before either is written; otherwise the second write would read back
    // the values just stored by the first.
    const Row rowA = sliders(a);
    const Row rowB = sliders(b);
    setSliders(rowB, a);
    setSliders(rowA, b);
    SliderConfig& monoA = monoKeyPaths()[caseIndex(a)].ref(*this);
    SliderConfig& monoB = monoKeyPaths()[caseIndex(b)].ref(*this);
    // The mono weights change places as stored, without the clamping that the rows get.
    std::swap(monoA.currentValue, monoB.currentValue);
    std::swap(autoNormalizeFlag(*this, a), autoNormalizeFlag(*this, b));
}

bool RGBMixer::isModified() const {
    // Wider than needsRender(): a moved mono weight counts here even while isMonochrome is off.
    // preservesLuminance is negated because its default is true.
    return anySliderMoved(*this, countsForModified) || isMonochrome || !preservesLuminance ||
           autoNormalizeRed || autoNormalizeGreen || autoNormalizeBlue;
}

} // namespace payload
} // namespace velisto
