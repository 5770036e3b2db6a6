/*
 * Carries QML's gestures to the wheels editor and turns the record into the values QML shows. A
 * gesture goes through m_editor into the bound record; the editor's report then comes back through
 * the callback set in setContext, which refreshes m_shown before passing the report on. The wheel
 * getters read m_shown and not the binding, so what they return changes together with the changed
 * signal. The selected wheel lives in the editor and not in the record, so selecting another one
 * has to emit changed by itself.
 */
#include "Views/GradingPanels/PrimariesWheelsPanelModel.h"

#include "Views/FilterControls/FilterValueAdapters.h"

namespace velisto {
namespace {

ResolveWheelDragPhase phaseOf(bool ended) {
    return ended ? ResolveWheelDragPhase::ended : ResolveWheelDragPhase::changed;
}

} // namespace

PrimariesWheelsPanelModel::PrimariesWheelsPanelModel(QObject* parent)
    : FilterPanelModel(parent), m_lumMix(new AdjustControlItemModel(this)) {
    // A wheel sent from outside (the auto edit) is shown; it writes nothing.
    m_wheelSubscription = primariesWheelSubject().subscribe([this](PrimariesWheelKind kind) {
        if (m_editor.selectWheel(kind))
            emit changed();
    });
}

void PrimariesWheelsPanelModel::setContext(const FilterPanelContext& context) {
    m_value = caseAdapter<payload::PrimariesWheels>(context.filter);
    // The callback holds its own copy of onEdit, because context is only a reference and a drag
    // reports long after this call. Refreshing first lets the owner's handler find the written
    // value already in m_shown.
    m_editor.setBindings(m_value, [this, onEdit = context.onEdit](bool editing) {
        refresh();
        if (onEdit)
            onEdit(editing);
    });
    AdjustControlItemModel::Options options;
    options.onEditingChanged = context.onEdit;
    options.environment = context.environment;
    m_lumMix->configure(lens(m_value, &payload::PrimariesWheels::lumMix), options);
    // Compared before m_environment is overwritten below. refresh() emits only for a changed
    // record, so focusFaded would go stale without a signal for the environment.
    const bool environmentChanged = !(m_environment == context.environment);
    m_environment = context.environment;
    refresh();
    if (environmentChanged)
        emit changed();
}

void PrimariesWheelsPanelModel::refresh() {
    const payload::PrimariesWheels value = m_value.get();
    // Comes before the early return, so the row is refreshed even when the record equals m_shown.
    m_lumMix->refresh();
    if (value == m_shown)
        return;
    // Stored before the signal, since listeners read the getters again while it is being emitted.
    m_shown = value;
    emit changed();
}

QStringList PrimariesWheelsPanelModel::wheelTitles() const {
    QStringList titles;
    for (const PrimariesWheelKind kind : kPrimariesWheelKinds)
        titles.push_back(QString::fromStdString(primariesWheelTitle(kind)));
    return titles;
}

QVariantList PrimariesWheelsPanelModel::modifiedWheels() const {
    QVariantList list;
    for (const PrimariesWheelKind kind : kPrimariesWheelKinds)
        list.push_back(isModified(m_shown, kind));
    return list;
}

QPointF PrimariesWheelsPanelModel::knobOffset() const {
    const KnobPosition knob = knobPosition(m_shown, m_editor.selectedWheel());
    return {knob.x, knob.y};
}

QStringList PrimariesWheelsPanelModel::fieldTexts() const {
    QStringList texts;
    for (const std::string& text : velisto::fieldTexts(m_shown, m_editor.selectedWheel()))
        texts.push_back(QString::fromStdString(text));
    return texts;
}

void PrimariesWheelsPanelModel::selectWheel(int wheel) {
    // The index counts in kPrimariesWheelKinds order: 0 is lift and 3 is offset, while -1 or 4
    // changes nothing.
    if (wheel < 0 || wheel >= static_cast<int>(kPrimariesWheelKinds.size()))
        return;
    if (m_editor.selectWheel(kPrimariesWheelKinds[static_cast<std::size_t>(wheel)]))
        emit changed();
}

void PrimariesWheelsPanelModel::wheelDrag(double dx, double dy, bool ended) {
    m_editor.wheelDrag(dx, dy, phaseOf(ended));
}

void PrimariesWheelsPanelModel::ringDrag(double distance, bool ended) {
    m_editor.ringDrag(distance, phaseOf(ended));
}

void PrimariesWheelsPanelModel::dialDrag(double dx, bool ended) {
    m_editor.dialDrag(dx, phaseOf(ended));
}

void PrimariesWheelsPanelModel::masterFieldDrag(double dx, bool ended) {
    m_editor.masterFieldDrag(dx, phaseOf(ended));
}

void PrimariesWheelsPanelModel::channelFieldDrag(int channel, double dx, bool ended) {
    m_editor.channelFieldDrag(channel, dx, phaseOf(ended));
}

void PrimariesWheelsPanelModel::wheelDoubleTap() {
    m_editor.wheelReset();
}

void PrimariesWheelsPanelModel::reset() {
    m_editor.fullReset();
}

} // namespace velisto
