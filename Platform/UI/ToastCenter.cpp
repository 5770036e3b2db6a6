/*
 * Runs a queue whose front is the toast on screen; it stays queued until the single-shot timer or
 * a caller dismisses it, which starts the next.
 */
#include "Platform/UI/ToastCenter.h"

#include <algorithm>

namespace velisto {

ToastCenter::ToastCenter(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastCenter::dismiss);
}

void ToastCenter::show(const QString& text, const QString& iconName, int durationMs) {
    if (text.isEmpty())
        return;
    m_queue.push_back(Toast{text, iconName, std::max(durationMs, 1)});
    // A size of 1 means nothing was showing; otherwise dismiss() starts this toast later.
    if (m_queue.size() == 1) {
        startCurrent();
        emit currentChanged();
    }
}

void ToastCenter::dismiss() {
    if (m_queue.empty())
        return;
    m_timer.stop();
    m_queue.pop_front();
    if (!m_queue.empty())
        startCurrent();
    emit currentChanged();
}

void ToastCenter::startCurrent() {
    m_timer.start(m_queue.front().durationMs);
}

} // namespace velisto
