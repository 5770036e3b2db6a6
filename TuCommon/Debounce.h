#pragma once

#include "TuCommon/Binding.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Subject.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace velisto {

// Passes on the latest pushed value once no newer value has arrived for
// `delay`; every push restarts the wait. With a zero delay the latest value
// of a burst goes out on the dispatcher's next turn. With `maxWait`, a value
// never waits longer than that after the first push of its burst, so a
// steady stream of pushes still passes values on (a throttle). Runs on the main thread
// (the dispatcher's thread). Destroying the debouncer drops a waiting value:
// the posted timer holds only a weak reference.
template <class T>
class Debouncer {
public:
    using Sink = std::function<void(const T&)>;

    Debouncer(std::chrono::milliseconds delay, Sink sink, MainDispatcher& dispatcher = mainDispatcher(),
              std::optional<std::chrono::milliseconds> maxWait = std::nullopt)
        : m_state(std::make_shared<State>(State{dispatcher, delay, maxWait, std::move(sink)})) {}
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void push(T value) {
        State& state = *m_state;
        const Clock::time_point now = state.dispatcher.now();
        if (!state.pending)
            state.burstStart = now;
        state.pending = std::move(value);
        state.deadline = now + state.delay;
        if (state.maxWait)
            state.deadline = std::min(state.deadline, state.burstStart + *state.maxWait);
        // One timer at a time: when it fires early (the deadline moved), it
        // re-arms itself for the rest of the wait.
        if (!state.timerArmed) {
            state.timerArmed = true;
            arm(m_state, state.maxWait ? std::min(state.delay, *state.maxWait) : state.delay);
        }
    }

    void cancel() { m_state->pending.reset(); }
    bool hasPending() const { return m_state->pending.has_value(); }

private:
    struct State {
        MainDispatcher& dispatcher;
        std::chrono::milliseconds delay;
        std::optional<std::chrono::milliseconds> maxWait;
        Sink sink;
        std::optional<T> pending;
        Clock::time_point burstStart;
        Clock::time_point deadline;
        bool timerArmed = false;
    };

    static void arm(const std::shared_ptr<State>& state, std::chrono::milliseconds wait) {
        std::weak_ptr<State> weak = state;
        state->dispatcher.postAfter(wait, [weak] { fire(weak.lock()); });
    }

    static void fire(const std::shared_ptr<State>& state) {
        if (!state)
            return;
        const auto remaining = state->deadline - state->dispatcher.now();
        if (remaining > Clock::duration::zero()) {
            arm(state, std::chrono::ceil<std::chrono::milliseconds>(remaining));
            return;
        }
        state->timerArmed = false;
        if (!state->pending)
            return;
        T value = std::move(*state->pending);
        state->pending.reset();
        state->sink(value);
    }

    std::shared_ptr<State> m_state;
};

// A calmer copy of a rapidly changing input: controls write `text`, the edit
// follows `debouncedText`, which takes the input's value once it has been
// still for the delay. Consecutive equal inputs are dropped, so re-setting
// the current value never restarts the wait. Writing `debouncedText` directly
// is allowed and does not feed back. Main thread only; not movable, since the
// pipeline refers to the object.
template <class T>
class DebounceObject {
public:
    DebounceObject(T initialValue, double delaySeconds, MainDispatcher& dispatcher = mainDispatcher())
        : text(initialValue), debouncedText(initialValue),
          m_debouncer(
              std::chrono::milliseconds(static_cast<long long>(delaySeconds * 1000.0 + 0.5)),
              [this](const T& value) { debouncedText.send(value); }, dispatcher) {
        m_bag.add(text.subscribe(removingDuplicates<T>([this](const T& value) { m_debouncer.push(value); })));
    }
    DebounceObject(const DebounceObject&) = delete;
    DebounceObject& operator=(const DebounceObject&) = delete;

    CurrentValueSubject<T> text;
    CurrentValueSubject<T> debouncedText;

private:
    Debouncer<T> m_debouncer;
    SubscriptionBag m_bag;
};

// An observable holder of one value (the type name keeps its historical spelling).
template <class T>
class ObserservedToggleValue {
public:
    explicit ObserservedToggleValue(T value = T{}) : value(std::move(value)) {}
    CurrentValueSubject<T> value;
};

} // namespace velisto
