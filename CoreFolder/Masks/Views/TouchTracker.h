#pragma once

// One finger on the draw-mask canvas, as its touch surface reports it: the
// first finger down is followed until it lifts or the system cancels it (a
// cancel ends the touch exactly like a lift); fingers that land meanwhile are
// ignored. The surface's size is reported at the first layout and after
// that only when it changes. Points are the surface's own (origin top-left).

#include "GradingTools/Values/Geometry.h"

#include <functional>
#include <optional>

namespace velisto {

class TouchTracker {
public:
    std::function<void(PointF)> onBegan;
    std::function<void(PointF)> onMoved;
    std::function<void()> onEnded;
    std::function<void(SizeF)> onBoundsChanged;

    // `pointID` tells fingers (and the mouse) apart.
    void pressed(int pointID, PointF point);
    void moved(int pointID, PointF point);
    void released(int pointID);
    // The system took the touch away (every point at once).
    void cancelled();
    void laidOut(SizeF bounds);

    bool isTracking() const { return m_tracked.has_value(); }

private:
    void end();

    std::optional<int> m_tracked;
    std::optional<SizeF> m_previousBounds;
};

} // namespace velisto
