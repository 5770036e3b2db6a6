#pragma once

// The RGB mixer panel's rules in plain C++: cell rules, fader geometry,
// drags to values (each control with its own baseline), resets, swaps and
// the two switches. Main thread only.

#include "GradingTools/Values/RGBMixer.h"
#include "TuCommon/Binding.h"
#include "Views/GradingPanels/ResolveControlGestures.h"

#include <functional>
#include <map>
#include <tuple>

namespace velisto {

using MixerOutput = payload::RGBMixer::OutputGroup;
using MixerSource = payload::RGBMixer::Source;

// A cell is active unless monochrome mode dims the cross gains; in
// monochrome mode the diagonal shows and edits the output's weight.
bool isMixerCellActive(const payload::RGBMixer& mixer, MixerOutput output, MixerSource source);
const SliderConfig& mixerCellSlider(const payload::RGBMixer& mixer, MixerOutput output, MixerSource source);
// The weight of the output, or its three gains, away from the defaults.
bool isMixerOutputModified(const payload::RGBMixer& mixer, MixerOutput output);

// Fader of `height`: the knob's top, from 2 below the top (upper bound) to
// 2 above the bottom (lower bound); the middle for bounds without extent.
double mixerKnobTop(double value, ClosedRange bounds, double height);
// Dragging up the fader's 102 points raises a value by 4; a field drags 0.004 a point.
inline double mixerFaderDelta(double dy) {
    return dy / -102 * 4;
}
inline double mixerFieldDelta(double dx) {
    return dx * 0.004;
}

class RGBMixerEditor {
public:
    enum class Control { fader, field };

    RGBMixerEditor(Binding<payload::RGBMixer> value, std::function<void(bool)> onEdit);
    void setBindings(Binding<payload::RGBMixer> value, std::function<void(bool)> onEdit);

    // `delta` from the drag's start (mixerFaderDelta or mixerFieldDelta).
    void drag(MixerOutput output, MixerSource source, Control control, double delta,
              ResolveWheelDragPhase phase);
    void reset(MixerOutput output);
    void swap(MixerOutput a, MixerOutput b);
    // The user's own toggles: each writes the flag and reports false once.
    void setPreservesLuminance(bool on);
    void setMonochrome(bool on);

private:
    void write(const payload::RGBMixer& value, bool editing);

    Binding<payload::RGBMixer> m_value;
    std::function<void(bool)> m_onEdit;
    // One baseline per control in a drag, so two drags at once stay apart.
    std::map<std::tuple<MixerOutput, MixerSource, Control>, double> m_baselines;
};

} // namespace velisto
