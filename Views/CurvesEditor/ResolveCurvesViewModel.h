#pragma once

#include "GradingTools/Values/CurveSampling.h"
#include "TuCommon/Signal.h"
#include "Views/CurvesEditor/CurvesModel.h"

#include <memory>
#include <optional>

namespace velisto {

// The editing model behind the curves editor: the six curves, the active
// curve, the Bezier switch and the two readouts, with every edit the graph,
// the patches and the readouts make and the spacing rules that keep points
// apart. Plain C++ on the main thread.
//
// `changed` is sent once per public call that really changed an observed
// value (active curve, Bezier switch, curves, readouts, interactive flag),
// after the whole call, so an observer sees each edit as one step.
//
// To store a state: write it into `curves` and, for the active kind, sync
// the readouts. To commit a state with a selection: set the selection, and
// with Bezier on run the automatic handles on the active curve first.
class ResolveCurvesViewModel {
public:
    using CurveKind = curves::CurveKind;
    using CurveState = curves::CurveState;
    using Curves = curves::Curves;
    using Point = curves::Point;

    ResolveCurvesViewModel(CurveKind activeCurve, bool bezierEnabled,
                           std::optional<Curves> curves = std::nullopt);
    // From a stored value (its points made sound) and the measured histograms.
    static std::unique_ptr<ResolveCurvesViewModel> make(const payload::ResolveCurves& config,
                                                        const curves::Histograms& histograms);

    Signal<> changed;

    bool isInteractivelyEditingGraph() const { return m_isInteractivelyEditingGraph; }
    void setInteractivelyEditingGraph(bool editing);

    CurveKind activeCurve() const { return m_activeCurve; }
    // With Bezier on, fills the automatic handles of the new curve; syncs the readouts.
    void setActiveCurve(CurveKind kind);
    bool bezierEnabled() const { return m_bezierEnabled; }
    // Turning it on fills the automatic handles of the active curve; off leaves them.
    void setBezierEnabled(bool enabled);
    const Curves& curves() const { return m_curves; }
    void setCurves(Curves curves);

    // Readouts in display units. Setting one from outside the model moves
    // the selected point (nothing without a selection).
    double selectedInputValue() const { return m_selectedInputValue; }
    void setSelectedInputValue(double value);
    double selectedOutputValue() const { return m_selectedOutputValue; }
    void setSelectedOutputValue(double value);

    double graphWidth() const { return m_graphWidth; }
    void setGraphWidth(double width) { m_graphWidth = width > 0 ? width : 0; }
    double minimumGap() const { return curves::minimumGap(m_graphWidth); }

    CurveState activeState() const;
    std::optional<Point> selectedPoint() const;
    bool hasSelectedPoint() const { return selectedPoint().has_value(); }
    // The stored value this model stands for.
    payload::ResolveCurves config() const;

    void syncFieldValues();
    // Replaces the histogram of every kind present; adds no kind.
    void setHistograms(const curves::Histograms& histograms);
    void setState(CurveState state, CurveKind kind);
    // Sets (or clears) the active curve's selection and stores it.
    void select(std::optional<std::string> id);

    // The active kind's defaults; the kind keeps its current histogram.
    void resetActiveCurve();
    // Every kind's defaults, each keeping its current histogram.
    void resetAllCurves();

    void handleGraphTap(double x, double y);
    void selectNearestPoint(double x, double y);
    void addPoint(double x, double y);
    void addHuePoint(double x, double y);
    void addHueTriplet(double centerX, double y, bool updatesExistingCenter);
    void selectMonochromePatch(curves::MonochromePatch patch);
    void movePoint(const std::string& id, double x, double y);
    void moveHandle(curves::HandleSide side, const std::string& pointID, double x, double y);
    void deletePoint(const std::string& id);
    // The drawable curve of a w by h graph: the sampler's polylines in view
    // points (y down); nothing for a size that is not positive.
    static std::vector<CurveRun> curvePaths(const std::vector<Point>& points, CurveKind kind,
                                            bool bezierEnabled, double width, double height);

    // Fills the handles of every point of `kind` whose two handles are zero,
    // from its neighbours' slope (across the wrap on hue kinds).
    void applyAutomaticHandles(CurveKind kind);

private:
    // Collects the changes of one public call into one `changed`.
    class ChangeScope {
    public:
        explicit ChangeScope(ResolveCurvesViewModel& model);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        ResolveCurvesViewModel& m_model;
    };

    void assignCurves(Curves curves);
    void assignReadouts(double input, double output);
    void commit(CurveState state, std::optional<std::string> selection);
    void addPoint(double x, double y, bool wrapped);
    double constrainedHueX(const CurveState& state, std::size_t index, double proposed) const;
    Curves resetKeepingHistograms(const Curves& reset) const;

    bool m_isInteractivelyEditingGraph = false;
    CurveKind m_activeCurve;
    bool m_bezierEnabled;
    Curves m_curves;
    double m_selectedInputValue = 0;
    double m_selectedOutputValue = 1.0;
    bool m_isSyncingFieldValues = false;
    double m_graphWidth = 0;
    int m_scopeDepth = 0;
    bool m_dirty = false;
};

} // namespace velisto
