/*
 * Turns touches on the curves graph into edits of the view model. A touch arrives in view points,
 * hitTest finds the marker under it, and graphPoint converts the location to graph units before
 * the model is called. A drag keeps the target found at its start, while the two taps test afresh
 * at their own location. The geometry has to be set before touches arrive, since a zero size puts
 * each marker at the origin.
 */
#include "Views/CurvesEditor/CurvesGraphGestures.h"

#include "Views/CurvesEditor/ResolveCurvesViewModel.h"

#include <algorithm>
#include <cmath>

namespace velisto {
namespace {

// The size is the full extent around the centre and its edge counts: an 8 by 13 marker is hit up
// to 4 points sideways and 6.5 points up or down.
bool inside(GesturePoint at, GesturePoint centre, CurvesMarkerSize size) {
    return std::abs(at.x - centre.x) <= size.width / 2 && std::abs(at.y - centre.y) <= size.height / 2;
}

} // namespace

GesturePoint CurvesGraphGeometry::viewPoint(double x, double y) const {
    return {x * width, (1 - y) * height};
}

GesturePoint CurvesGraphGeometry::graphPoint(GesturePoint view) const {
    // The floor of 1 keeps the division defined while the size is still 0. With a height of 200, a
    // view y of 50 gives 1 - 0.25 = 0.75.
    return {std::clamp(view.x / std::max(width, 1.0), 0.0, 1.0),
            std::clamp(1 - view.y / std::max(height, 1.0), 0.0, 1.0)};
}

GesturePoint CurvesGraphGeometry::handlePoint(const curves::Point& point, curves::HandleSide side) const {
    const curves::Handle& handle =
        side == curves::HandleSide::leading ? point.leadingHandle : point.trailingHandle;
    // A point at x = 0.9 with a handle of 0.2 has its knob at 1.0 instead of 1.1, so the knob
    // stays within reach.
    return viewPoint(std::clamp(point.x + handle.x, 0.0, 1.0), std::clamp(point.y + handle.y, 0.0, 1.0));
}

CurvesGraphGestures::CurvesGraphGestures(ResolveCurvesViewModel& model, GestureSet& set,
                                         std::function<void(bool)> onEditingChanged,
                                         MainDispatcher& dispatcher)
    : m_model(model), m_onEditingChanged(std::move(onEditingChanged)),
      m_pan(
          0, [this](const PanRecognizer::Event& event) { pan(event); }, dispatcher),
      m_doubleTap(
          {.count = 2}, [this](GesturePoint at) { doubleTap(at); }, dispatcher),
      m_singleTap(
          {.count = 1}, [this](GesturePoint at) { singleTap(at); }, dispatcher) {
    m_singleTap.requireToFail(m_doubleTap);
    // The drag first, so a double tap on a point ends its drag before the delete.
    set.add(m_pan);
    set.add(m_doubleTap);
    set.add(m_singleTap);
}

std::optional<CurvesGraphGestures::Target> CurvesGraphGestures::hitTest(GesturePoint view) const {
    const curves::CurveState state = m_model.activeState();
    // Knobs win over any point they overlap, and the trailing knob is tried first, as paintHandles
    // draws it last.
    if (m_model.bezierEnabled())
        if (const auto selected = m_model.selectedPoint())
            for (curves::HandleSide side : {curves::HandleSide::trailing, curves::HandleSide::leading})
                if (inside(view, m_geometry.handlePoint(*selected, side), handleKnobMarker))
                    return Target{selected->id, side};
    // Backwards, because paintPoints draws in list order and the last point lies on top.
    for (auto point = state.points.rbegin(); point != state.points.rend(); ++point) {
        const bool selected = state.selectedPointID == point->id;
        if (inside(view, m_geometry.viewPoint(point->x, point->y),
                   selected ? selectedPointMarker : pointMarker))
            return Target{point->id, std::nullopt};
    }
    return std::nullopt;
}

void CurvesGraphGestures::pan(const PanRecognizer::Event& event) {
    // The target is fixed here for the whole drag, so a quick move that passes another marker
    // keeps hold of the same point.
    if (event.phase == GesturePhase::began)
        m_dragTarget = hitTest(event.startLocation);
    if (!m_dragTarget)
        return;
    if (event.phase == GesturePhase::ended || event.phase == GesturePhase::cancelled) {
        // A cancelled drag ends like a finished one: the moves made so far stay in the model.
        m_dragTarget.reset();
        if (m_onEditingChanged)
            m_onEditingChanged(false);
        return;
    }
    // Reported before the model moves, because ResolveCurvesBindingHost::modelChanged reads the
    // editing state to tell a drag from a single edit.
    if (m_onEditingChanged)
        m_onEditingChanged(true);
    const GesturePoint at = m_geometry.graphPoint(event.location);
    if (m_dragTarget->handle) {
        m_model.moveHandle(*m_dragTarget->handle, m_dragTarget->pointID, at.x, at.y);
        return;
    }
    m_model.select(m_dragTarget->pointID);
    m_model.movePoint(m_dragTarget->pointID, at.x, at.y);
}

void CurvesGraphGestures::doubleTap(GesturePoint at) {
    if (const auto target = hitTest(at)) {
        // A double tap on a knob does nothing; it must not fall through and add a point there.
        if (!target->handle)
            m_model.deletePoint(target->pointID);
        return;
    }
    const GesturePoint graph = m_geometry.graphPoint(at);
    m_model.handleGraphTap(graph.x, graph.y);
}

void CurvesGraphGestures::singleTap(GesturePoint at) {
    // A touch on a marker was its drag's, which selected it already.
    if (hitTest(at))
        return;
    const GesturePoint graph = m_geometry.graphPoint(at);
    m_model.selectNearestPoint(graph.x, graph.y);
}

} // namespace velisto
