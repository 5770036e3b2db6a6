#pragma once

#include "TuCommon/Binding.h"
#include "TuCommon/MainDispatcher.h"
#include "Views/CurvesEditor/ResolveCurvesViewModel.h"

#include <functional>
#include <memory>

namespace velisto {

// Keeps one ResolveCurvesViewModel and the stored curves value in step both
// ways without feedback, and reports edits:
// - a change of the model's curves is written into `config` and reported
//   with onEdit(true) during a drag on the graph (the one false follows at
//   its end or when the editor goes away), onEdit(false) otherwise; a
//   change of only the active curve or the Bezier switch is written but not
//   reported;
// - a stored value from outside (undo, presets) is copied into the model
//   and neither written back nor reported. The one exception: where the
//   model's own rules change it on the way in (automatic handles with Bezier
//   on, points made sound), the result is written back once, unreported, so
//   the render sees what the graph shows. That write is posted to the main
//   dispatcher: a stored value arrives while its owner is rebuilding its
//   panels, which must not see a new value in the middle.
// Plain C++, main thread only. The view only forwards events to it.
class ResolveCurvesBindingHost {
public:
    using HistogramSource = std::function<curves::Histograms()>;

    ResolveCurvesBindingHost(Binding<payload::ResolveCurves> config, HistogramSource histograms,
                             std::function<void(bool)> onEdit, MainDispatcher& dispatcher = mainDispatcher());
    ~ResolveCurvesBindingHost();
    ResolveCurvesBindingHost(const ResolveCurvesBindingHost&) = delete;
    ResolveCurvesBindingHost& operator=(const ResolveCurvesBindingHost&) = delete;

    ResolveCurvesViewModel& model() { return *m_model; }
    const ResolveCurvesViewModel& model() const { return *m_model; }

    // New accessors from the owner (a rebuild of the panel); nothing is read yet.
    void setBindings(Binding<payload::ResolveCurves> config, HistogramSource histograms,
                     std::function<void(bool)> onEdit);

    // The graph's gestures: true while a drag is under way, false at its end.
    void editingChanged(bool editing);
    // The stored value may have changed.
    void storedValueChanged();
    // The histogram bins may have changed; the model hears only real changes.
    void histogramsChanged();
    // The editor left the screen: an owed final report is sent.
    void disappeared();

    bool isApplyingExternalConfig() const { return m_isApplyingExternalConfig; }
    bool isApplyingModelConfig() const { return m_isApplyingModelConfig; }
    bool hasPendingInteractiveEdit() const { return m_hasPendingInteractiveEdit; }

private:
    void modelChanged();
    void scheduleWriteBack();
    void writeBackAdjusted();
    void report(bool editing);
    void write(const payload::ResolveCurves& value);

    Binding<payload::ResolveCurves> m_config;
    HistogramSource m_histograms;
    std::function<void(bool)> m_onEdit;
    std::unique_ptr<ResolveCurvesViewModel> m_model;
    payload::ResolveCurves m_lastSnapshot;
    curves::Histograms m_lastHistograms;
    bool m_isApplyingExternalConfig = false;
    bool m_isApplyingModelConfig = false;
    bool m_hasPendingInteractiveEdit = false;
    bool m_writeBackScheduled = false;
    MainDispatcher& m_dispatcher;
    // Posted write-backs run only while this lives.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    Subscription m_modelSubscription;
};

} // namespace velisto
