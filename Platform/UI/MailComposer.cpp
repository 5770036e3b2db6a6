/*
 * Composes a mail as a MIME text file and shows a sheet about it. present() has write() build the
 * text with rfc5322Message() and store it under an unused name, then copies the details into the
 * properties the sheet reads, announces them and opens the sheet. The two open functions work on
 * the file that present() remembered last, so they do nothing useful before it has succeeded.
 */
#include "Platform/UI/MailComposer.h"

#include "Platform/UI/PresentationStack.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"
#include "TuCommon/StringUtils.h"
#include "TuCommon/Uuid.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <unistd.h>

namespace velisto {

namespace {

constexpr const char* kDomain = "Velisto.Mail";

// Line breaks are dropped, not replaced by a space: "a\r\nBcc: b" becomes "aBcc: b", which stays
// inside one header.
std::string oneLine(std::string_view value) {
    std::string text;
    for (const char c : value) {
        if (c != '\r' && c != '\n')
            text += c;
    }
    return text;
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        // char may be signed, and then a UTF-8 byte such as 0xC3 is negative; without the cast the
        // test would miss it.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

std::string base64(std::string_view bytes) {
    return base64Encoded(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Base64 in lines of 76 characters, each ended by CRLF.
std::string base64Lines(std::string_view bytes) {
    const std::string encoded = base64(bytes);
    std::string text;
    // 100 bytes encode to 136 characters, giving one line of 76 and one of 60. Empty input gives
    // no line at all.
    for (std::size_t i = 0; i < encoded.size(); i += 76)
        text += encoded.substr(i, 76) + "\r\n";
    return text;
}

// RFC 2047 for a header value that is not plain ASCII.
std::string headerValue(std::string_view value) {
    const std::string line = oneLine(value);
    // For example "é" (bytes C3 A9) becomes =?UTF-8?B?w6k=?=, while a plain ASCII subject stays
    // readable as it is.
    return isAscii(line) ? line : "=?UTF-8?B?" + base64(line) + "?=";
}

std::string rfc5322Date() {
    return QLocale::c().toString(QDateTime::currentDateTime(), "ddd, dd MMM yyyy HH:mm:ss t").toStdString();
}

Expected<std::filesystem::path> mailFolder() {
    return ensureContainerDirectory("Mail");
}

} // namespace

std::string rfc5322Message(const MailMessage& message, std::string_view date, std::string_view boundary) {
    std::string recipients;
    for (const auto& recipient : message.recipients)
        recipients += (recipients.empty() ? "" : ", ") + oneLine(recipient);
    std::string text;
    text += "To: " + recipients + "\r\n";
    text += "Subject: " + headerValue(message.subject) + "\r\n";
    text += "Date: " + oneLine(date) + "\r\n";
    // Mail programs open a message marked unsent as a draft to edit and send.
    text += "X-Unsent: 1\r\n";
    text += "MIME-Version: 1.0\r\n";
    // Used in two places: without an attachment these headers continue the message's own and end
    // them with the blank line; with one they open the first part.
    const std::string htmlPart = "Content-Type: text/html; charset=UTF-8\r\n"
                                 "Content-Transfer-Encoding: base64\r\n\r\n" +
                                 base64Lines(message.htmlBody);
    if (!message.attachment) {
        text += htmlPart;
        return text;
    }
    const auto& attachment = *message.attachment;
    const std::string name = oneLine(attachment.fileName);
    text += "Content-Type: multipart/mixed; boundary=\"" + std::string(boundary) + "\"\r\n\r\n";
    text += "--" + std::string(boundary) + "\r\n" + htmlPart;
    // A delimiter has to start a line. It does here because htmlPart ends in CRLF, even when the
    // body is empty.
    text += "--" + std::string(boundary) + "\r\n";
    text += "Content-Type: " + oneLine(attachment.mimeType) + "; name=\"" + name + "\"\r\n";
    text += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
    text += "Content-Transfer-Encoding: base64\r\n\r\n";
    text += base64Lines(attachment.data);
    // The two trailing hyphens mark the end of the last part.
    text += "--" + std::string(boundary) + "--\r\n";
    return text;
}

// An empty function is replaced here, since calling it later would throw std::bad_function_call.
MailComposer::MailComposer(OpenUrl openUrl, QObject* parent)
    : QObject(parent), m_openUrl(openUrl ? std::move(openUrl) : OpenUrl(&QDesktopServices::openUrl)) {}

// Asks for the folder in the same way as write(), so both judge the same place.
bool MailComposer::canSendMail() const {
    const auto folder = mailFolder();
    return folder && access(folder->c_str(), W_OK) == 0;
}

Expected<std::filesystem::path> MailComposer::write(const MailMessage& message) {
    auto folder = mailFolder();
    if (!folder)
        return std::unexpected(folder.error());
    const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    std::filesystem::path file = *folder / ("Velisto Mail " + stamp + ".eml");
    // The stamp is only exact to the second, so a second mail within it gets " 2" before the
    // extension, the next " 3".
    for (int n = 2; fileExists(file); ++n)
        file = *folder / ("Velisto Mail " + stamp + " " + std::to_string(n) + ".eml");
    const std::string boundary = "velisto-" + makeUUIDString();
    if (auto written = writeFileAtomically(file, rfc5322Message(message, rfc5322Date(), boundary)); !written)
        return std::unexpected(written.error());
    return file;
}

void MailComposer::present(const MailMessage& message) {
    auto file = write(message);
    if (!file) {
        VELISTO_LOG_ERROR("The mail could not be written: ", file.error().detail);
        return;
    }
    VELISTO_LOG_INFO("Wrote a mail to ", file->filename().string());
    // Reached only after a successful write, so a failed one leaves the previous mail's details in
    // place. All fields are set before the one signal that announces the four properties.
    m_file = *file;
    // The sheet names just the first recipient; the file's To line has them all.
    m_recipient = message.recipients.empty() ? QString() : QString::fromStdString(message.recipients.front());
    m_subject = QString::fromStdString(message.subject);
    m_attachmentName = message.attachment ? QString::fromStdString(message.attachment->fileName) : QString();
    emit messageChanged();

    // No window: the message file stays, nothing is shown.
    QObject* top = m_stack ? m_stack->topMost() : nullptr;
    QQmlEngine* engine = top ? qmlEngine(m_stack->window()) : nullptr;
    // An object that QML did not create may have no engine, so the top-most presentation is asked
    // when the window gives none.
    if (!engine && top)
        engine = qmlEngine(top);
    if (!top || !engine)
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Velisto/UI/MailComposerSheet.qml")));
    if (!m_stack->present(&component, {{"composer", QVariant::fromValue(this)}}))
        VELISTO_LOG_ERROR("The mail sheet could not be shown: ", component.errorString().toStdString());
}

// m_file is set by present(), not by write(), so this returns false after a bare write().
bool MailComposer::openInMailProgram() {
    return !m_file.empty() && m_openUrl(QUrl::fromLocalFile(QString::fromStdString(m_file.string())));
}

bool MailComposer::showInFolder() {
    return !m_file.empty() &&
           m_openUrl(QUrl::fromLocalFile(QString::fromStdString(m_file.parent_path().string())));
}

} // namespace velisto
