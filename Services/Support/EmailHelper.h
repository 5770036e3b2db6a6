#pragma once

#include "Platform/UI/MailMessage.h"
#include "TuCommon/Subject.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velisto {

// The three support mails to the support address ("supportEmailAddress"):
// a bug report (an HTML form with the device block and the log attached as
// "logs.txt", "application/txt"), a feature request and a plain mail. The
// settings screen sends a kind on `onSend`; the dashboards subscribe and
// call presentMail(). Main thread only.
class EmailHelper {
public:
    enum class EmailType { bugReport, featureRequest, hello };

    // What the device block says. A missing version, build or machine reads
    // "Unknown".
    struct DeviceFacts {
        std::optional<std::string> shortVersion;
        std::optional<std::string> build;
        std::string model;
        std::optional<std::string> machine;
        std::string osVersion;
        bool renderEngineVersion1 = false;
        std::uint64_t physicalMemoryBytes = 0;
    };

    PassthroughSubject<EmailType> onSend;

    // Composes the mail of `type` and hands it to `composer`, or does nothing
    // when the composer cannot send mail.
    void presentMail(EmailType type, MailComposing& composer, const DeviceFacts& device,
                     const std::filesystem::path& logFile) const;

    // The mail of `type`; the log file is attached to a bug report when it
    // can be read.
    static MailMessage makeMail(EmailType type, const DeviceFacts& device,
                                const std::filesystem::path& logFile);
    static std::string bugReportBody(const DeviceFacts& device);
    // Five lines, no newline at the end. "OS Version" is the system's
    // PRETTY_NAME (/etc/os-release).
    static std::string deviceInformation(const DeviceFacts& device);
    // This machine and build; `renderEngineVersion1` from the app store.
    static DeviceFacts currentDevice(bool renderEngineVersion1);
    // 17179869184 -> "16 GB", in the platform's memory count style (1024s).
    static std::string formattedMemory(std::uint64_t bytes);
};

} // namespace velisto
