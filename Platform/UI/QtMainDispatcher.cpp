#include "Platform/UI/QtMainDispatcher.h"

#include <QMetaObject>
#include <QTimer>

namespace velisto {

QtMainDispatcher::QtMainDispatcher(QObject* context) : m_context(context) {}

void QtMainDispatcher::post(std::function<void()> task) {
    QObject* context = m_context.data();
    if (!context || !task)
        return;
    QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
}

void QtMainDispatcher::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    if (!task)
        return;
    // The timer is started from the main thread: QTimer needs the event loop
    // of the thread it lives in, and the caller may be a worker.
    // The closure captures no `this`: the dispatcher may be gone by then.
    const auto due = Clock::now() + delay;
    QPointer<QObject> context = m_context;
    post([context, due, task = std::move(task)]() mutable {
        if (!context)
            return;
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
        QTimer::singleShot(std::max(remaining, std::chrono::milliseconds(0)), Qt::PreciseTimer,
                           context.data(), std::move(task));
    });
}

} // namespace velisto
