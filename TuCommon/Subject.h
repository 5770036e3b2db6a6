#pragma once

#include "TuCommon/Signal.h"

#include <functional>
#include <optional>
#include <utility>

namespace velisto {

// Subjects are the observable values of the engine: stores publish through
// them and QObject view models forward them to QML. Single-threaded by
// contract, like Signal.

// Delivers each sent value to the subscribers present at that moment.
template <class T>
class PassthroughSubject {
public:
    using Sink = std::function<void(const T&)>;

    void send(const T& value) const { m_signal.send(value); }
    [[nodiscard]] Subscription subscribe(Sink sink) const { return m_signal.connect(std::move(sink)); }

private:
    mutable Signal<T> m_signal;
};

// Holds a current value; a new subscriber receives it at once, then every
// value sent afterwards. send() always publishes, also an unchanged value
// (combine with removingDuplicates() where that matters).
template <class T>
class CurrentValueSubject {
public:
    using Sink = std::function<void(const T&)>;

    explicit CurrentValueSubject(T initial = T{}) : m_value(std::move(initial)) {}

    const T& value() const { return m_value; }

    void send(T value) {
        m_value = std::move(value);
        // A copy: a subscriber that sends again must not change what the
        // remaining subscribers of this round receive.
        const T delivered = m_value;
        m_signal.send(delivered);
    }

    [[nodiscard]] Subscription subscribe(Sink sink) const {
        sink(m_value);
        return m_signal.connect(std::move(sink));
    }

private:
    T m_value;
    mutable Signal<T> m_signal;
};

// Wraps a sink so that a value equal to the one passed just before it is
// dropped (the first value always passes).
template <class T>
std::function<void(const T&)> removingDuplicates(std::function<void(const T&)> sink) {
    return [sink = std::move(sink), last = std::optional<T>()](const T& value) mutable {
        if (last && *last == value)
            return;
        last = value;
        sink(value);
    };
}

} // namespace velisto
