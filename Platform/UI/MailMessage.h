#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velisto {

// A mail as the app composes it: recipients, subject, an HTML body and at
// most one attachment. Plain values; MailComposer writes them out.
struct MailAttachment {
    std::string fileName;
    std::string mimeType;
    std::string data;
    bool operator==(const MailAttachment&) const = default;
};

struct MailMessage {
    std::vector<std::string> recipients;
    std::string subject;
    std::string htmlBody;
    std::optional<MailAttachment> attachment;
    bool operator==(const MailMessage&) const = default;
};

// Where composed mail goes: MailComposer in the app, a recorder in tests.
class MailComposing {
public:
    virtual ~MailComposing() = default;
    // Whether a message can be written now.
    virtual bool canSendMail() const = 0;
    virtual void present(const MailMessage& message) = 0;
};

} // namespace velisto
