#include "support/QtMessageLog.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <mutex>

namespace velisto::test {

namespace {

// The logs alive now, each recording every message; the handler they
// replaced is restored when the last one goes.
std::mutex g_mutex;
std::vector<QtMessageLog*> g_logs;
QtMessageHandler g_previous = nullptr;

} // namespace

void QtMessageLog::record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard lock(g_mutex);
        const std::string text = message.toStdString();
        for (QtMessageLog* log : g_logs)
            log->m_messages.push_back(text);
        previous = g_previous;
    }
    if (previous)
        previous(type, context, message);
}

QtMessageLog::QtMessageLog() {
    std::lock_guard lock(g_mutex);
    if (g_logs.empty())
        g_previous = qInstallMessageHandler(record);
    g_logs.push_back(this);
}

QtMessageLog::~QtMessageLog() {
    std::lock_guard lock(g_mutex);
    std::erase(g_logs, this);
    if (g_logs.empty()) {
        qInstallMessageHandler(g_previous);
        g_previous = nullptr;
    }
}

std::vector<std::string> QtMessageLog::messages() const {
    std::lock_guard lock(g_mutex);
    return m_messages;
}

std::vector<std::string> QtMessageLog::matching(std::initializer_list<std::string_view> needles) const {
    std::vector<std::string> found;
    for (const std::string& message : messages())
        if (std::ranges::any_of(
                needles, [&](std::string_view needle) { return message.find(needle) != std::string::npos; }))
            found.push_back(message);
    return found;
}

} // namespace velisto::test
