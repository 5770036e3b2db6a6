#pragma once

// Records the Qt messages (QML warnings such as TypeErrors and binding
// loops included) logged while it lives, from any thread, and passes each
// on to the handler before it, so they still reach the test's output.
// Logs may nest: each one sees every message logged while it lives.
//
//     test::QtMessageLog log;
//     ... drive the screen ...
//     EXPECT_EQ(log.matching({"TypeError", "Binding loop"}), std::vector<std::string>{});

#include <QtGlobal>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace velisto::test {

class QtMessageLog {
public:
    QtMessageLog();
    ~QtMessageLog();
    QtMessageLog(const QtMessageLog&) = delete;
    QtMessageLog& operator=(const QtMessageLog&) = delete;

    std::vector<std::string> messages() const;
    // The messages that contain any of `needles`, in logging order.
    std::vector<std::string> matching(std::initializer_list<std::string_view> needles) const;

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::vector<std::string> m_messages;
};

} // namespace velisto::test
