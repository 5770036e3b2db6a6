/*
 * Connects one view model to the binding that stores its value and carries changes both ways. An
 * edit goes through modelChanged to write and then report; an outside value goes through
 * storedValueChanged into the model. Two flags mark which side is being copied, so the echo from
 * the other side is ignored, and m_lastSnapshot tells a real change from a repeated signal. After
 * onEdit(true) a closing onEdit(false) is owed until the drag ends or the editor disappears.
 */
#include "Views/CurvesEditor/ResolveCurvesBindingHost.h"

namespace velisto {

ResolveCurvesBindingHost::ResolveCurvesBindingHost(Binding<payload::ResolveCurves> config,
                                                   HistogramSource histograms,
                                                   std::function<void(bool)> onEdit,
                                                   MainDispatcher& dispatcher)
    : m_config(std::move(config)), m_histograms(std::move(histograms)), m_onEdit(std::move(onEdit)),
      m_dispatcher(dispatcher) {
    m_lastHistograms = m_histograms ? m_histograms() : curves::Histograms{};
    m_model = ResolveCurvesViewModel::make(m_config.get(), m_lastHistograms);
    m_lastSnapshot = m_model->config();
    // Connected after the snapshot is taken, so that building the model does not count as an edit.
    // What the model adjusted while being built is left to the write-back below.
    m_modelSubscription = m_model->changed.connect([this] { modelChanged(); });
    scheduleWriteBack();
}

ResolveCurvesBindingHost::~ResolveCurvesBindingHost() = default;

void ResolveCurvesBindingHost::setBindings(Binding<payload::ResolveCurves> config, HistogramSource histograms,
                                           std::function<void(bool)> onEdit) {
    m_config = std::move(config);
    m_histograms = std::move(histograms);
    m_onEdit = std::move(onEdit);
}

// The owner may hand in new accessors while one runs (a store write
// rebuilds its panels at once): each call runs on a copy.
void ResolveCurvesBindingHost::report(bool editing) {
    if (const auto onEdit = m_onEdit)
        onEdit(editing);
}

void ResolveCurvesBindingHost::write(const payload::ResolveCurves& value) {
    const Binding<payload::ResolveCurves> config = m_config;
    // The flag spans the call because a store may announce the new value before set returns;
    // storedValueChanged then ignores it.
    m_isApplyingModelConfig = true;
    config.set(value);
    m_isApplyingModelConfig = false;
}

void ResolveCurvesBindingHost::editingChanged(bool editing) {
    if (m_model->isInteractivelyEditingGraph() != editing)
        m_model->setInteractivelyEditingGraph(editing);
    // A drag that changed no curve has nothing pending, so its end goes unreported. The flag is
    // cleared before the callback, so a nested call cannot report twice.
    if (!editing && m_hasPendingInteractiveEdit) {
        m_hasPendingInteractiveEdit = false;
        report(false);
    }
}

void ResolveCurvesBindingHost::modelChanged() {
    const payload::ResolveCurves snapshot = m_model->config();
    // Exchanged ahead of the guards, so the snapshot also follows outside values and the next edit
    // is compared with the latest state.
    const payload::ResolveCurves previous = std::exchange(m_lastSnapshot, snapshot);
    if (m_isApplyingExternalConfig || previous == snapshot)
        return;
    if (snapshot == m_config.get())
        return;
    // Written before it is reported, so the store has been given the new value by the time onEdit
    // runs.
    write(snapshot);
    if (previous.curves == snapshot.curves)
        return;
    if (m_model->isInteractivelyEditingGraph()) {
        m_hasPendingInteractiveEdit = true;
        report(true);
    } else {
        report(false);
    }
}

void ResolveCurvesBindingHost::storedValueChanged() {
    if (m_isApplyingModelConfig)
        return;
    const payload::ResolveCurves stored = m_config.get();
    if (m_model->config() == stored)
        return;
    // The setters below run one after another, and a signal in between would show a mix, such as
    // the new active curve with the old points. The flag keeps modelChanged from writing that mix.
    m_isApplyingExternalConfig = true;
    m_model->setActiveCurve(stored.activeCurve);
    m_model->setBezierEnabled(stored.bezierEnabled);
    m_model->setCurves(curves::curvesFromStored(stored, m_lastHistograms));
    m_model->syncFieldValues();
    // The Bezier switch filled the handles of the curves it replaced; the
    // new active curve needs its own.
    if (m_model->bezierEnabled())
        m_model->applyAutomaticHandles(m_model->activeCurve());
    m_isApplyingExternalConfig = false;
    m_lastSnapshot = m_model->config();
    scheduleWriteBack();
}

void ResolveCurvesBindingHost::scheduleWriteBack() {
    // One queued task is enough for several outside values, because it reads the model and the
    // store when it runs.
    if (m_writeBackScheduled || m_model->config() == m_config.get())
        return;
    m_writeBackScheduled = true;
    m_dispatcher.post([this, alive = std::weak_ptr<int>(m_alive)] {
        // Has to come before any member is touched, since the host may be gone by the time the
        // task runs.
        if (alive.expired())
            return;
        m_writeBackScheduled = false;
        writeBackAdjusted();
    });
}

// Where the model's rules changed a value on its way in, the stored value
// follows once, unreported (no undo step). Whatever was written since (an
// edit, another outside value) is compared afresh.
void ResolveCurvesBindingHost::writeBackAdjusted() {
    const payload::ResolveCurves snapshot = m_model->config();
    if (snapshot == m_config.get())
        return;
    write(snapshot);
}

void ResolveCurvesBindingHost::histogramsChanged() {
    curves::Histograms current = m_histograms ? m_histograms() : curves::Histograms{};
    if (current == m_lastHistograms)
        return;
    m_lastHistograms = std::move(current);
    m_model->setHistograms(m_lastHistograms);
}

void ResolveCurvesBindingHost::disappeared() {
    if (!m_hasPendingInteractiveEdit)
        return;
    // Cleared first, so a drag end that arrives after this sends no second false.
    m_hasPendingInteractiveEdit = false;
    report(false);
}

} // namespace velisto
