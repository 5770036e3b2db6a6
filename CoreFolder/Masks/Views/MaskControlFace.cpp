/*
 * Holds the state shared by the on-canvas controls and turns raw touches into pan, tap and double
 * tap callbacks. A new state is stored, passed to the subclass and then announced through redraw.
 * Touches have an effect here only after installGestures has built the recognisers; until then the
 * handlers return at once.
 */
#include "CoreFolder/Masks/Views/MaskControlFace.h"

namespace velisto {

namespace {

// A pan starts once the finger has moved this far; its handle is picked
// from where the touch went down.
constexpr double kPanMinimumDistance = 10;

} // namespace

void MaskControlFace::setSharedState(const MaskDrawing::ControlState& state, RectF bounds) {
    // An omitted rectangle falls back to the state's size at the origin: a state of 300 by 200
    // gives (0, 0, 300, 200).
    if (bounds.size.width <= 0 && bounds.size.height <= 0)
        bounds = {{0, 0}, state.bounds};
    if (state == m_state && bounds == m_bounds)
        return;
    const MaskDrawing::ControlState before = m_state;
    m_state = state;
    m_bounds = bounds;
    // The subclass updates its control before the redraw, so listeners that fetch the draw list
    // get the new one.
    sharedStateChanged(before);
    redraw();
}

void MaskControlFace::redraw() {
    // The counter goes up before the signal, so a binding on drawRevision reads a new value.
    ++m_drawRevision;
    emit drawListChanged();
}

void MaskControlFace::installGestures(Gestures gestures) {
    m_gestures = std::move(gestures);
    m_set = std::make_unique<GestureSet>();
    m_pan = std::make_unique<PanRecognizer>(kPanMinimumDistance, [this](const PanRecognizer::Event& e) {
        switch (e.phase) {
        case GesturePhase::began:
            if (m_gestures.onPanBegan)
                m_gestures.onPanBegan();
            break;
        case GesturePhase::changed:
            if (m_gestures.onPanChanged)
                m_gestures.onPanChanged({e.location.x, e.location.y});
            break;
        // A cancelled pan ends like a finished one, so the control is not left in the middle of a
        // drag.
        case GesturePhase::ended:
        case GesturePhase::cancelled:
            if (m_gestures.onPanEnded)
                m_gestures.onPanEnded();
            break;
        }
    });
    m_doubleTap = std::make_unique<TapRecognizer>(TapRecognizer::Options{.count = 2}, [this](GesturePoint) {
        if (m_gestures.onDoubleTap)
            m_gestures.onDoubleTap();
    });
    m_singleTap = std::make_unique<TapRecognizer>(TapRecognizer::Options{.count = 1}, [this](GesturePoint) {
        if (m_gestures.onTap)
            m_gestures.onTap();
    });
    // Otherwise the first tap of a double tap would also fire onTap.
    m_singleTap->requireToFail(*m_doubleTap);
    m_set->add(*m_pan);
    m_set->add(*m_doubleTap);
    m_set->add(*m_singleTap);
}

void MaskControlFace::touchDown(double x, double y) {
    if (!m_set)
        return;
    // Runs ahead of the recognisers because onPanBegan carries no position: the control must
    // already know where the finger went down.
    if (m_gestures.onTouchDown)
        m_gestures.onTouchDown({x, y});
    m_set->touchDown(0, {x, y});
}

void MaskControlFace::touchMoved(double x, double y) {
    if (m_set)
        m_set->touchMoved(0, {x, y});
}

void MaskControlFace::touchUp(double x, double y) {
    if (m_set)
        m_set->touchUp(0, {x, y});
}

void MaskControlFace::touchCancelled() {
    if (m_set)
        m_set->touchCancelled(0);
}

} // namespace velisto
