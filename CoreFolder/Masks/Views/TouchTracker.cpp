#include "CoreFolder/Masks/Views/TouchTracker.h"

namespace velisto {

void TouchTracker::pressed(int pointID, PointF point) {
    if (m_tracked)
        return;
    m_tracked = pointID;
    if (onBegan)
        onBegan(point);
}

void TouchTracker::moved(int pointID, PointF point) {
    if (m_tracked == pointID && onMoved)
        onMoved(point);
}

void TouchTracker::released(int pointID) {
    if (m_tracked == pointID)
        end();
}

void TouchTracker::cancelled() {
    if (m_tracked)
        end();
}

void TouchTracker::end() {
    m_tracked.reset();
    if (onEnded)
        onEnded();
}

void TouchTracker::laidOut(SizeF bounds) {
    if (m_previousBounds == bounds)
        return;
    m_previousBounds = bounds;
    if (onBoundsChanged)
        onBoundsChanged(bounds);
}

} // namespace velisto
