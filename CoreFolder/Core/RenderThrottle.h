#pragma once

// The preview's render loop, in one place.
//
// While a control is dragged, requests come faster than renders finish. The
// loop keeps the picture moving with the hand:
//
//   - one render in flight at a time;
//   - a request that arrives while a render runs waits, replacing any older
//     waiting request (newest wins among the waiting, never the running);
//   - the moment the running render ends, its result is shown and the
//     waiting request starts;
//   - a running render is never cancelled for a newer request, so a steady
//     stream of requests still publishes a frame per render;
//   - nothing runs and nothing is scheduled while no request is waiting.
//
// drop() forgets the waiting request and marks the running render's result
// as unwanted (its owner cancels the work itself when it can); a request
// after drop() still waits for that render to end.
//
// When requests are made (a slider's edit report, a store change, a new view
// size) is up to the callers; this only decides when each one is rendered.
// Main thread only: start runs inside request() or finished(), and
// finished() must be called once for every start, whatever the outcome.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace velisto {

template <class Request>
class RenderThrottle {
public:
    // Starts one render of `request`; the render calls finished(ticket) when it ends.
    using Start = std::function<void(Request request, std::uint64_t ticket)>;

    explicit RenderThrottle(Start start) : m_start(std::move(start)) {}
    RenderThrottle(const RenderThrottle&) = delete;
    RenderThrottle& operator=(const RenderThrottle&) = delete;

    void request(Request request) {
        if (m_running) {
            m_waiting = std::move(request);
            return;
        }
        begin(std::move(request));
    }

    // The render of `ticket` ended. Returns whether its result should be
    // shown; starts the waiting request, if any, before returning.
    bool finished(std::uint64_t ticket) {
        if (!m_running || ticket != m_runningTicket)
            return false;
        const bool wanted = m_runningWanted;
        m_running = false;
        if (m_waiting) {
            Request next = std::move(*m_waiting);
            m_waiting.reset();
            begin(std::move(next));
        }
        return wanted;
    }

    void drop() {
        m_waiting.reset();
        m_runningWanted = false;
    }

    bool isRunning() const { return m_running; }
    bool hasWaiting() const { return m_waiting.has_value(); }

private:
    void begin(Request request) {
        m_running = true;
        m_runningWanted = true;
        m_runningTicket = ++m_lastTicket;
        m_start(std::move(request), m_runningTicket);
    }

    Start m_start;
    std::optional<Request> m_waiting;
    bool m_running = false;
    bool m_runningWanted = false;
    std::uint64_t m_runningTicket = 0;
    std::uint64_t m_lastTicket = 0;
};

} // namespace velisto
