#include "support/QtMessageLog.h"

#include <QString>
#include <QtGlobal>

#include <mutex>

namespace velisto::test {

namespace {

// One log at a time; the handler it replaced is restored when it goes.
std::mutex g_mutex;
std::vector<std::string> g_messages;
QtMessageHandler g_previous = nullptr;

void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard lock(g_mutex);
        g_messages.push_back(message.toStdString());
        previous = g_previous;
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

QtMessageLog::QtMessageLog() {
    std::lock_guard lock(g_mutex);
    g_messages.clear();
    g_previous = qInstallMessageHandler(record);
}

QtMessageLog::~QtMessageLog() {
    qInstallMessageHandler(g_previous);
    std::lock_guard lock(g_mutex);
    g_messages.clear();
    g_previous = nullptr;
}

std::vector<std::string> QtMessageLog::messages() const {
    std::lock_guard lock(g_mutex);
    return g_messages;
}

std::vector<std::string> QtMessageLog::matching(std::initializer_list<std::string_view> needles) const {
    std::vector<std::string> found;
    for (const std::string& message : messages())
        for (const std::string_view needle : needles)
            if (message.find(needle) != std::string::npos) {
                found.push_back(message);
                break;
            }
    return found;
}

} // namespace velisto::test
