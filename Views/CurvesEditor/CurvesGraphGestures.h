#pragma once

#include "Platform/UI/GestureRecognizers.h"
#include "Views/CurvesEditor/CurvesModel.h"

#include <functional>
#include <optional>
#include <string>

namespace velisto {

class ResolveCurvesViewModel;

// Where things are drawn on a curves graph of w by h points: a graph point
// (x, y) sits at (x * w, (1 - y) * h); a view point maps back clamped to 0...1.
struct CurvesGraphGeometry {
    double width = 0;
    double height = 0;

    GesturePoint viewPoint(double x, double y) const;
    // Graph units, each clamped to 0...1.
    GesturePoint graphPoint(GesturePoint view) const;
    // A handle drawn at its point plus its offset, clamped to the graph.
    GesturePoint handlePoint(const curves::Point& point, curves::HandleSide side) const;
};

// Marker sizes: the touch frames of the points and handle knobs.
struct CurvesMarkerSize {
    double width;
    double height;
};
inline constexpr CurvesMarkerSize selectedPointMarker{10, 15};
inline constexpr CurvesMarkerSize pointMarker{8, 13};
inline constexpr CurvesMarkerSize handleKnobMarker{12, 12};

// The touches of the curves graph and its overlays, on the gesture
// recognisers: a touch that goes down on a handle knob (Bezier on, selected
// point) or a point marker drags it at once (minimum distance 0): each move
// reports editing true, selects the point and moves it (or its handle);
// the end reports editing false once. A double tap on a point deletes it,
// side by side with its drag. Elsewhere a double tap adds a point and a
// single tap, once the double tap has failed, selects the nearest point.
// Main thread only; time comes from the given dispatcher.
class CurvesGraphGestures {
public:
    // Adds its recognisers to `set`, which must not outlive this object.
    CurvesGraphGestures(ResolveCurvesViewModel& model, GestureSet& set,
                        std::function<void(bool)> onEditingChanged,
                        MainDispatcher& dispatcher = mainDispatcher());

    void setGeometry(CurvesGraphGeometry geometry) { m_geometry = geometry; }
    const CurvesGraphGeometry& geometry() const { return m_geometry; }

    // What lies under a view point: a handle knob first, then the topmost point.
    struct Target {
        std::string pointID;
        std::optional<curves::HandleSide> handle;
    };
    std::optional<Target> hitTest(GesturePoint view) const;

private:
    void pan(const PanRecognizer::Event& event);
    void doubleTap(GesturePoint at);
    void singleTap(GesturePoint at);

    ResolveCurvesViewModel& m_model;
    std::function<void(bool)> m_onEditingChanged;
    CurvesGraphGeometry m_geometry;
    std::optional<Target> m_dragTarget;
    PanRecognizer m_pan;
    TapRecognizer m_doubleTap;
    TapRecognizer m_singleTap;
};

} // namespace velisto
