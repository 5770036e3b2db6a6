/*
 * Decides which slider a mixer cell stands for and writes drags, resets, swaps and switches into
 * the bound record. In monochrome mode an output's diagonal cell stands for its mono weight and
 * its other cells are inactive; otherwise a cell is one gain. An edit reads the whole record,
 * changes that copy and passes it to write, which sets the binding before it reports. A drag
 * begins with its first changed event, which stores a baseline, and needs an ended event to drop
 * it again.
 */
#include "Views/GradingPanels/RGBMixerPanel.h"

#include <algorithm>

namespace velisto {
namespace {

using Mixer = payload::RGBMixer;

SliderConfig& monoWeight(Mixer& mixer, MixerOutput output) {
    // The enum's number is the index, so monoKeyPaths must keep the order of MixerOutput.
    return Mixer::monoKeyPaths()[static_cast<std::size_t>(output)].ref(mixer);
}
const SliderConfig& monoWeight(const Mixer& mixer, MixerOutput output) {
    return Mixer::monoKeyPaths()[static_cast<std::size_t>(output)].cref(mixer);
}

double clampedTo(const SliderConfig& slider, double value) {
    // The upper bound is applied last and wins if the bounds cross, a case in which std::clamp
    // would be undefined.
    return std::min(slider.bounds.upper, std::max(slider.bounds.lower, value));
}

} // namespace

bool isMixerCellActive(const payload::RGBMixer& mixer, MixerOutput output, MixerSource source) {
    return !mixer.isMonochrome || static_cast<int>(output) == static_cast<int>(source);
}

const SliderConfig& mixerCellSlider(const payload::RGBMixer& mixer, MixerOutput output, MixerSource source) {
    if (mixer.isMonochrome && static_cast<int>(output) == static_cast<int>(source))
        return monoWeight(mixer, output);
    return Mixer::keyPath(output, source).cref(mixer);
}

bool isMixerOutputModified(const payload::RGBMixer& mixer, MixerOutput output) {
    const Mixer defaults;
    // Only the values of the current mode count: in monochrome mode changed gains do not mark the
    // output, and outside it a changed weight does not.
    if (mixer.isMonochrome)
        return monoWeight(mixer, output).currentValue != monoWeight(defaults, output).currentValue;
    return mixer.sliders(output) != defaults.sliders(output);
}

double mixerKnobTop(double value, ClosedRange bounds, double height) {
    const double span = bounds.upper - bounds.lower;
    // The upper bound maps to 0, the top. With bounds -2 to 2, height 102 and value 1, f is 0.25
    // and the result 90 * 0.25 + 2 = 24.5.
    const double f = span > 0 ? std::clamp((bounds.upper - value) / span, 0.0, 1.0) : 0.5;
    return (height - 8 - 4) * f + 2;
}

RGBMixerEditor::RGBMixerEditor(Binding<payload::RGBMixer> value, std::function<void(bool)> onEdit)
    : m_value(std::move(value)), m_onEdit(std::move(onEdit)) {}

void RGBMixerEditor::setBindings(Binding<payload::RGBMixer> value, std::function<void(bool)> onEdit) {
    m_value = std::move(value);
    m_onEdit = std::move(onEdit);
}

void RGBMixerEditor::write(const payload::RGBMixer& value, bool editing) {
    // The write may make the owner renew the bindings: use copies.
    const auto binding = m_value;
    const auto onEdit = m_onEdit;
    binding.set(value);
    if (onEdit)
        onEdit(editing);
}

void RGBMixerEditor::drag(MixerOutput output, MixerSource source, Control control, double delta,
                          ResolveWheelDragPhase phase) {
    const auto key = std::make_tuple(output, source, control);
    // Handled before the activity check, so a drag whose cell went inactive on the way still
    // reports its end. The delta is not used here; the last changed event has already written the
    // value.
    if (phase == ResolveWheelDragPhase::ended) {
        m_baselines.erase(key);
        if (const auto onEdit = m_onEdit)
            onEdit(false);
        return;
    }
    Mixer value = m_value.get();
    if (!isMixerCellActive(value, output, source))
        return;
    // Deltas count from the drag's start, so they are added to the value found at the first event.
    // From 1.0, deltas of 0.1 and then 0.2 give 1.1 and 1.2; adding to the current value would
    // give 1.3.
    auto found = m_baselines.find(key);
    if (found == m_baselines.end())
        found = m_baselines.emplace(key, mixerCellSlider(value, output, source).currentValue).first;
    const double baseline = found->second;
    if (value.isMonochrome) {
        SliderConfig& weight = monoWeight(value, output);
        weight.currentValue = clampedTo(weight, baseline + delta);
    } else {
        Mixer::Row row = value.sliders(output);
        const auto s = static_cast<std::size_t>(source);
        row[s] = clampedTo(Mixer::keyPath(output, source).cref(value), baseline + delta);
        // Works on the clamped row before it is stored, so the record gets the drag and the
        // normalizing in one write.
        if (value.autoNormalize(output))
            row = Mixer::normalized(row, source);
        value.setSliders(row, output);
    }
    write(value, true);
}

void RGBMixerEditor::reset(MixerOutput output) {
    const Mixer defaults;
    Mixer value = m_value.get();
    // Resets only what the current mode edits; the other mode's values stay as they are.
    if (value.isMonochrome)
        monoWeight(value, output).currentValue = monoWeight(defaults, output).currentValue;
    else
        value.setSliders(defaults.sliders(output), output);
    write(value, false);
}

void RGBMixerEditor::swap(MixerOutput a, MixerOutput b) {
    Mixer value = m_value.get();
    value.swapOutputs(a, b);
    write(value, false);
}

void RGBMixerEditor::setPreservesLuminance(bool on) {
    Mixer value = m_value.get();
    if (value.preservesLuminance == on)
        return;
    value.preservesLuminance = on;
    write(value, false);
}

void RGBMixerEditor::setMonochrome(bool on) {
    Mixer value = m_value.get();
    if (value.isMonochrome == on)
        return;
    value.isMonochrome = on;
    write(value, false);
}

} // namespace velisto
