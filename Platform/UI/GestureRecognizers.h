#pragma once

// Touch gesture recognisers in plain C++, fed one touch at a time by a
// view (GestureArea) and tested without Qt. Points are in the view's
// coordinates, in points; time comes from the MainDispatcher, so tests run
// them on a ManualDispatcher. Main thread only.
//
// A GestureSet holds recognisers side by side: every touch goes to each, and
// several may recognise the same touch, unless one was told to wait for
// another's failure (then it reports only once the other has failed, and
// fails itself when the other recognises). A set follows one touch: a
// second touch while one is down is ignored.

#include "TuCommon/MainDispatcher.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velisto {

struct GesturePoint {
    double x = 0;
    double y = 0;
    bool operator==(const GesturePoint&) const = default;
};

enum class GesturePhase { began, changed, ended, cancelled };

class GestureRecognizer {
public:
    enum class State { possible, recognized, failed };

    explicit GestureRecognizer(MainDispatcher& dispatcher) : m_dispatcher(dispatcher) {}
    virtual ~GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    virtual void touchDown(GesturePoint point) = 0;
    virtual void touchMoved(GesturePoint point) = 0;
    virtual void touchUp(GesturePoint point) = 0;
    virtual void touchCancelled() = 0;

    State state() const { return m_state; }
    // Reports wait until `other` has failed; `other` recognising fails this one.
    void requireToFail(GestureRecognizer& other);

protected:
    MainDispatcher& dispatcher() { return m_dispatcher; }
    // Moves to recognised and runs `report` now, or once the awaited
    // recognisers have failed.
    void recognize(std::function<void()> report);
    void fail();
    void resetState();
    // Invalidates timers posted before: each new gesture takes a new generation.
    std::uint64_t renewGeneration() { return ++*m_generation; }
    std::function<bool()> isCurrent(std::uint64_t generation) const;

private:
    void otherFailed();
    void otherRecognized();

    MainDispatcher& m_dispatcher;
    State m_state = State::possible;
    std::vector<GestureRecognizer*> m_awaited;
    std::vector<GestureRecognizer*> m_waiters;
    std::function<void()> m_pendingReport;
    std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
};

// `count` taps, each ending within `distance` of where it began and the
// next beginning within `interval` of the last one ending.
class TapRecognizer : public GestureRecognizer {
public:
    struct Options {
        int count = 1;
        std::chrono::milliseconds interval{300};
        double distance = 10;
    };
    TapRecognizer(Options options, std::function<void(GesturePoint)> onTap,
                  MainDispatcher& dispatcher = mainDispatcher());

    void touchDown(GesturePoint point) override;
    void touchMoved(GesturePoint point) override;
    void touchUp(GesturePoint point) override;
    void touchCancelled() override;

private:
    void armTimeout();

    Options m_options;
    std::function<void(GesturePoint)> m_onTap;
    int m_taps = 0;
    GesturePoint m_start;
};

// A drag: begins once the touch has moved `minimumDistance` from where it
// went down (at once for 0), then reports every move and the end or cancel.
// `translation` is the total since touch-down, never a delta.
class PanRecognizer : public GestureRecognizer {
public:
    struct Event {
        GesturePhase phase;
        GesturePoint location;
        GesturePoint startLocation;
        GesturePoint translation;
    };
    PanRecognizer(double minimumDistance, std::function<void(const Event&)> onPan,
                  MainDispatcher& dispatcher = mainDispatcher());

    void touchDown(GesturePoint point) override;
    void touchMoved(GesturePoint point) override;
    void touchUp(GesturePoint point) override;
    void touchCancelled() override;

private:
    void send(GesturePhase phase, GesturePoint at);

    double m_minimumDistance;
    std::function<void(const Event&)> m_onPan;
    GesturePoint m_start;
    bool m_down = false;
    bool m_began = false;
};

// A touch held for `duration` without moving more than `movement`: began
// then, ended at the touch-up (cancelled on a cancel).
class LongPressRecognizer : public GestureRecognizer {
public:
    LongPressRecognizer(std::chrono::milliseconds duration, double movement,
                        std::function<void(GesturePhase, GesturePoint)> onLongPress,
                        MainDispatcher& dispatcher = mainDispatcher());

    void touchDown(GesturePoint point) override;
    void touchMoved(GesturePoint point) override;
    void touchUp(GesturePoint point) override;
    void touchCancelled() override;

private:
    std::chrono::milliseconds m_duration;
    double m_movement;
    std::function<void(GesturePhase, GesturePoint)> m_onLongPress;
    GesturePoint m_start;
    bool m_began = false;
};

class GestureSet {
public:
    void add(GestureRecognizer& recognizer) { m_recognizers.push_back(&recognizer); }

    // `touchID` tells touches apart; events of any other touch than the one
    // down are ignored.
    void touchDown(int touchID, GesturePoint point);
    void touchMoved(int touchID, GesturePoint point);
    void touchUp(int touchID, GesturePoint point);
    void touchCancelled(int touchID);
    // Ends the touch in progress as cancelled (the view lost it, was hidden
    // or disabled).
    void cancelAll();
    bool isTracking() const { return m_touch.has_value(); }

private:
    std::vector<GestureRecognizer*> m_recognizers;
    std::optional<int> m_touch;
};

} // namespace velisto
