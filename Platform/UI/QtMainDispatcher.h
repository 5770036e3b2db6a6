#pragma once

#include "TuCommon/MainDispatcher.h"

#include <QObject>
#include <QPointer>

namespace velisto {

// The main-thread dispatcher of the app: closures run on the thread of
// `context` (the Qt GUI thread) through its event loop. post() and
// postAfter() are safe from any thread. Closures posted after `context` is
// destroyed are dropped, never run on a dead object's thread.
class QtMainDispatcher final : public MainDispatcher {
public:
    // `context` must live on the main thread; the application object is the usual one.
    explicit QtMainDispatcher(QObject* context);

    void post(std::function<void()> task) override;
    // Uses a precise timer: a coarse one may fire up to 5% early, and
    // callers rely on "no sooner than `delay`".
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;

private:
    QPointer<QObject> m_context;
};

} // namespace velisto
