#pragma once

#include "Platform/UI/MailMessage.h"
#include "Platform/UI/PresentationStack.h"
#include "TuCommon/Error.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>

namespace velisto {

// RFC 5322 text of `message` (HTML body; the attachment base64 in a
// multipart/mixed message), CRLF line ends. Header values lose any line
// break, so nothing from a setting can add a header. `date` is RFC 5322's
// date text; `boundary` separates the parts.
std::string rfc5322Message(const MailMessage& message, std::string_view date, std::string_view boundary);

// The desktop's mail composer: there is no mail account to send from, so a
// composed mail is written as a message file into Documents/Mail/
// (atomically) and a sheet over the top-most presentation shows its
// recipient, subject and attachment, with buttons that open it in the mail
// program and show it in its folder. Nothing is sent from here.
class MailComposer : public QObject, public MailComposing {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Shell")
    Q_PROPERTY(QString recipient READ recipient NOTIFY messageChanged)
    Q_PROPERTY(QString subject READ subject NOTIFY messageChanged)
    Q_PROPERTY(QString attachmentName READ attachmentName NOTIFY messageChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY messageChanged)

public:
    using OpenUrl = std::function<bool(const QUrl&)>;
    // `openUrl` defaults to QDesktopServices::openUrl.
    explicit MailComposer(OpenUrl openUrl = {}, QObject* parent = nullptr);

    void setPresentationStack(PresentationStack* stack) { m_stack = stack; }

    // True when Documents/Mail/ can be made and written.
    bool canSendMail() const override;
    // Writes the message and shows the sheet (on the top-most presentation;
    // with no window the file is still written, and nothing is shown).
    void present(const MailMessage& message) override;
    // The writing half of present().
    Expected<std::filesystem::path> write(const MailMessage& message);

    QString recipient() const { return m_recipient; }
    QString subject() const { return m_subject; }
    QString attachmentName() const { return m_attachmentName; }
    QString fileName() const { return QString::fromStdString(m_file.filename().string()); }
    const std::filesystem::path& file() const { return m_file; }

    Q_INVOKABLE bool openInMailProgram();
    Q_INVOKABLE bool showInFolder();

signals:
    void messageChanged();

private:
    OpenUrl m_openUrl;
    QPointer<PresentationStack> m_stack;
    QString m_recipient;
    QString m_subject;
    QString m_attachmentName;
    std::filesystem::path m_file;
};

} // namespace velisto
