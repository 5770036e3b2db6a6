#pragma once

// The touch rules of the grading panels' shared controls: the trackball
// wheel with its ring, the ribbed dial and the value field. Each holds only
// its touch state; the caller keeps the value, gets total translations since
// touch-down through its handlers and redraws the control. Built on a
// PanRecognizer of minimum distance 0, timed by the MainDispatcher, so the
// tests run them on a ManualDispatcher. Main thread only.

#include "Platform/UI/GestureRecognizers.h"

#include <functional>
#include <optional>
#include <vector>

namespace velisto {

enum class ResolveWheelDragPhase { changed, ended };

// Movement a wheel, ring or dial touch must pass before it is a drag.
inline constexpr double kResolveDragThreshold = 6;
// Two taps at most this far apart in time (and, on the wheel, in x and in y)
// are a double tap.
inline constexpr std::chrono::milliseconds kResolveDoubleTapInterval{350};
inline constexpr double kResolveDoubleTapDistance = 30;

// The wheel takes the largest square that fits its space, centred in it;
// everything scales with outerRadius / 98.
struct TrackballGeometry {
    GesturePoint centre;
    double outerRadius = 0;
    double innerRadius = 0;
    double scale() const { return outerRadius / 98; }
};
TrackballGeometry trackballGeometry(double width, double height);

// The lit ring arc: starts at 122 degrees (clockwise from 3 o'clock) and
// spans this many degrees; a dot when `progress` is 0 or below.
inline constexpr double kRingArcStartDegrees = 122;
double ringArcSpanDegrees(double progress);

// The hue (0...360) of the hue ramp at location 0...1: 240 at 0, falling.
// As a conic gradient clockwise from 3 o'clock, location l lies at the
// screen angle 360 l, so this is also the hue at that angle / 360.
double hueRampHue(double location);

// Left edges of the dial's ribs, every 4 points from the truncating
// remainder of `patternOffset` by 4, less 4, up to `width`.
std::vector<double> dialRibPositions(double patternOffset, double width);

class TrackballWheelGestures {
public:
    struct Handlers {
        // Translation since touch-down in inner radii (x right, y down).
        std::function<void(double dx, double dy, ResolveWheelDragPhase)> onWheelDrag;
        // Touch-down y minus current y, in points (upward positive).
        std::function<void(double, ResolveWheelDragPhase)> onRingDrag;
        std::function<void()> onWheelDoubleTap;
        std::function<void()> onRingDoubleTap;
    };

    explicit TrackballWheelGestures(Handlers handlers = {}, MainDispatcher& dispatcher = mainDispatcher());

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    void setSize(double width, double height) { m_geometry = trackballGeometry(width, height); }
    void setShowsKnob(bool shows) { m_showsKnob = shows; }
    // The hit area: the disc of the outer radius.
    bool contains(GesturePoint point) const;
    // Joins the set the view's GestureArea feeds.
    void addTo(GestureSet& set) { set.add(m_pan); }
    bool dragMoved() const { return m_dragMoved; }

private:
    struct Tap {
        Clock::time_point time;
        GesturePoint location;
        bool onRing = false;
    };
    void pan(const PanRecognizer::Event& event);
    void lift(GesturePoint start, GesturePoint at);
    bool isRing(GesturePoint start) const;

    MainDispatcher& m_dispatcher;
    Handlers m_handlers;
    TrackballGeometry m_geometry;
    bool m_showsKnob = true;
    bool m_dragMoved = false;
    bool m_tracking = false;
    GesturePoint m_last;
    std::optional<Tap> m_lastTap;
    PanRecognizer m_pan;
};

class RibbedDialGestures {
public:
    struct Handlers {
        std::function<void(double dx, ResolveWheelDragPhase)> onDrag;
        std::function<void()> onDoubleTap;
    };

    explicit RibbedDialGestures(Handlers handlers = {}, MainDispatcher& dispatcher = mainDispatcher());

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // Joins the set the view's GestureArea feeds.
    void addTo(GestureSet& set) { set.add(m_pan); }
    bool dragMoved() const { return m_dragMoved; }

private:
    void pan(const PanRecognizer::Event& event);
    void lift(double dx);

    MainDispatcher& m_dispatcher;
    Handlers m_handlers;
    bool m_dragMoved = false;
    double m_lastDx = 0;
    std::optional<Clock::time_point> m_lastTapTime;
    PanRecognizer m_pan;
};

// No threshold and no taps: touch-down reports 0, every move its total, the
// lift the final one. Without a handler the field reports nothing. The
// value field reports horizontal translations; the mixer's faders,
// vertical ones (downwards positive).
class ValueFieldGestures {
public:
    using OnDrag = std::function<void(double dx, ResolveWheelDragPhase)>;

    explicit ValueFieldGestures(OnDrag onDrag = {}, MainDispatcher& dispatcher = mainDispatcher());

    void setOnDrag(OnDrag onDrag) { m_onDrag = std::move(onDrag); }
    bool isEnabled() const { return static_cast<bool>(m_onDrag); }
    void setVertical(bool vertical) { m_vertical = vertical; }
    // Joins the set the view's GestureArea feeds.
    void addTo(GestureSet& set) { set.add(m_pan); }

private:
    void pan(const PanRecognizer::Event& event);

    OnDrag m_onDrag;
    bool m_vertical = false;
    double m_lastDx = 0;
    PanRecognizer m_pan;
};

} // namespace velisto
