/*
 * Takes a screensaver inhibit in the constructor and gives it back in the destructor. The two
 * D-Bus calls are tied by the cookie in m_cookie, which is set only after a successful reply.
 */
#include "Platform/UI/IdleInhibitor.h"

#include "TuCommon/Logger.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace velisto {

namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
constexpr int kTimeoutMs = 1000;

} // namespace

IdleInhibitor::IdleInhibitor(const std::string& reason) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("Velisto") << QString::fromStdString(reason);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    // A missing service or a timeout arrives as an error message, not an exception, so the type is
    // checked before the first argument is read.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        VELISTO_LOG(LogLevel::Debug,
                    "The screensaver could not be inhibited: ", reply.errorMessage().toStdString());
        return;
    }
    m_cookie = reply.arguments().front().toUInt();
}

IdleInhibitor::~IdleInhibitor() {
    if (!m_cookie)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    // The cookie goes back as the unsigned 32-bit type it is stored in, because the D-Bus argument
    // signature has to match.
    call << *m_cookie;
    QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
}

} // namespace velisto
