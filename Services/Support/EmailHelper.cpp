#include "Services/Support/EmailHelper.h"

#include "TuCommon/AppSettings.h"
#include "TuCommon/AppVersion.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Utf8.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace velisto {

namespace {

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

std::string unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string osPrettyName() {
    std::ifstream stream("/etc/os-release");
    std::string line;
    while (std::getline(stream, line)) {
        if (line.starts_with("PRETTY_NAME="))
            return unquoted(line.substr(12));
    }
    utsname system{};
    if (uname(&system) == 0)
        return std::string(system.sysname) + " " + system.release;
    return "Unknown";
}

} // namespace

void EmailHelper::presentMail(EmailType type, MailComposing& composer, const DeviceFacts& device,
                              const std::filesystem::path& logFile) const {
    if (!composer.canSendMail())
        return;
    composer.present(makeMail(type, device, logFile));
}

MailMessage EmailHelper::makeMail(EmailType type, const DeviceFacts& device,
                                  const std::filesystem::path& logFile) {
    MailMessage mail;
    mail.recipients = {AppSettings::supportEmailAddress().value()};
    switch (type) {
    case EmailType::bugReport:
        mail.subject = "Bug Report";
        mail.htmlBody = bugReportBody(device);
        if (!logFile.empty()) {
            if (auto log = readWholeFile(logFile))
                mail.attachment = MailAttachment{"logs.txt", "application/txt", std::move(*log)};
        }
        break;
    case EmailType::featureRequest:
        mail.subject = localized("Feature Request");
        break;
    case EmailType::hello:
        break;
    }
    return mail;
}

std::string EmailHelper::bugReportBody(const DeviceFacts& device) {
    std::string body = "<html>\n<body>\n<h3>";
    body += localized("Please describe the issue:");
    body += "</h3>\n<p><em>";
    body += localized("(Describe what happened and what you expected to happen)");
    body += "</em></p>\n<br><br><br>\n\n<h3>";
    body += localized("Steps to reproduce:");
    body += "</h3>\n<p><em>";
    body += localized("(How can we reproduce this issue?)");
    body += "</em></p>\n<ol>\n  <li></li>\n  <li></li>\n  <li></li>\n</ol>\n<br><br>\n\n<h3>";
    body += localized("Additional context:");
    body += "</h3>\n<p><em>";
    body += localized("(Any other information that might help)");
    body += "</em></p>\n<br><br><br>\n\n<hr>\n<h3>";
    body += localized("Device Information:");
    body += "</h3>\n<pre>";
    body += deviceInformation(device);
    body += "</pre>\n</body>\n</html>";
    return body;
}

std::string EmailHelper::deviceInformation(const DeviceFacts& device) {
    const auto known = [](const std::optional<std::string>& value) {
        return value && !value->empty() ? *value : std::string("Unknown");
    };
    const std::string machine = device.machine && isValidUtf8(*device.machine) ? *device.machine : "Unknown";
    return "App Version: " + known(device.shortVersion) + " (" + known(device.build) +
           ")\nModel: " + device.model + " (" + machine + ")\nOS Version: " + device.osVersion +
           "\nRender Engine: " + (device.renderEngineVersion1 ? "V1" : "V2") +
           "\nPhysical Memory: " + formattedMemory(device.physicalMemoryBytes);
}

EmailHelper::DeviceFacts EmailHelper::currentDevice(bool renderEngineVersion1) {
    DeviceFacts facts;
    facts.shortVersion = std::string(appShortVersion());
    facts.build = std::string(bundleVersion());
    facts.model = firstLine("/sys/class/dmi/id/product_name");
    if (facts.model.empty())
        facts.model = "Computer";
    utsname system{};
    if (uname(&system) == 0)
        facts.machine = std::string(system.machine);
    facts.osVersion = osPrettyName();
    facts.renderEngineVersion1 = renderEngineVersion1;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        facts.physicalMemoryBytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    return facts;
}

std::string EmailHelper::formattedMemory(std::uint64_t bytes) {
    constexpr const char* kUnits[] = {"bytes", "KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    if (unit == 0 || std::abs(value - std::round(value)) < 0.05)
        std::snprintf(text, sizeof text, "%.0f %s", std::round(value), kUnits[unit]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

} // namespace velisto
