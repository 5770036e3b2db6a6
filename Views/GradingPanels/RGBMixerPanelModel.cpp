/*
 * Translates between QML and the mixer editor: indexes and pointer distances come in, and a list
 * of cell maps goes out. A checked index picks from kOutputs or kSources, the distance becomes a
 * value change, and the editor writes the record. Its report runs the callback from setContext,
 * which refreshes m_shown and emits changed if the record differs. Until setContext has run, the
 * editor holds only a read-only default binding.
 */
#include "Views/GradingPanels/RGBMixerPanelModel.h"

#include "Views/FilterControls/FilterValueAdapters.h"

#include <QVariantMap>

namespace velisto {
namespace {

// cells() sends the enumerators' numbers while drags index these arrays, so both orders must
// agree; otherwise a drag would edit another cell than the one touched.
constexpr std::array<MixerOutput, 3> kOutputs{MixerOutput::red, MixerOutput::green, MixerOutput::blue};
constexpr std::array<MixerSource, 3> kSources{MixerSource::red, MixerSource::green, MixerSource::blue};

bool inRange(int index) {
    return index >= 0 && index < 3;
}

ResolveWheelDragPhase phaseOf(bool ended) {
    return ended ? ResolveWheelDragPhase::ended : ResolveWheelDragPhase::changed;
}

} // namespace

RGBMixerPanelModel::RGBMixerPanelModel(QObject* parent) : FilterPanelModel(parent) {}

void RGBMixerPanelModel::setContext(const FilterPanelContext& context) {
    m_value = caseAdapter<payload::RGBMixer>(context.filter);
    m_editor.setBindings(m_value, [this, onEdit = context.onEdit](bool editing) {
        refresh();
        if (onEdit)
            onEdit(editing);
    });
    refresh();
}

void RGBMixerPanelModel::refresh() {
    const payload::RGBMixer value = m_value.get();
    // A drag held against a bound writes the same value again and again; this test keeps QML from
    // rebuilding nine cells each time.
    if (value == m_shown)
        return;
    m_shown = value;
    emit changed();
}

QVariantList RGBMixerPanelModel::cells() const {
    QVariantList list;
    for (const MixerOutput output : kOutputs)
        for (const MixerSource source : kSources) {
            const SliderConfig& slider = mixerCellSlider(m_shown, output, source);
            // The text is rounded but knobTop uses the exact value. The height 102 is also the
            // divisor in mixerFaderDelta, so the two must change together.
            list.push_back(QVariantMap{
                {"output", static_cast<int>(output)},
                {"source", static_cast<int>(source)},
                {"text", QString::asprintf("%.2f", slider.currentValue)},
                {"knobTop", mixerKnobTop(slider.currentValue, slider.bounds, 102)},
                {"active", isMixerCellActive(m_shown, output, source)},
            });
        }
    return list;
}

QVariantList RGBMixerPanelModel::outputModified() const {
    QVariantList list;
    for (const MixerOutput output : kOutputs)
        list.push_back(isMixerOutputModified(m_shown, output));
    return list;
}

void RGBMixerPanelModel::faderDrag(int output, int source, double dy, bool ended) {
    if (inRange(output) && inRange(source))
        m_editor.drag(kOutputs[output], kSources[source], RGBMixerEditor::Control::fader, mixerFaderDelta(dy),
                      phaseOf(ended));
}

void RGBMixerPanelModel::fieldDrag(int output, int source, double dx, bool ended) {
    if (inRange(output) && inRange(source))
        m_editor.drag(kOutputs[output], kSources[source], RGBMixerEditor::Control::field, mixerFieldDelta(dx),
                      phaseOf(ended));
}

void RGBMixerPanelModel::resetOutput(int output) {
    if (inRange(output))
        m_editor.reset(kOutputs[output]);
}

void RGBMixerPanelModel::swap(int a, int b) {
    // Monochrome mode is checked here and not in the editor, so a caller that goes through
    // editor() must check it itself.
    if (inRange(a) && inRange(b) && !m_shown.isMonochrome)
        m_editor.swap(kOutputs[a], kOutputs[b]);
}

} // namespace velisto
