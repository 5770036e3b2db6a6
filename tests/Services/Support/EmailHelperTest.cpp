#include "Services/Support/EmailHelper.h"
#include "Platform/UI/MailComposer.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/PathComponent.h"
#include "TuCommon/StringUtils.h"
#include "support/TestHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {

namespace {

EmailHelper::DeviceFacts sampleDevice() {
    EmailHelper::DeviceFacts device;
    device.shortVersion = "0.1.0";
    device.build = "7";
    device.model = "ThinkPad X1";
    device.machine = "x86_64";
    device.osVersion = "Debian GNU/Linux 12 (bookworm)";
    device.renderEngineVersion1 = false;
    device.physicalMemoryBytes = 16ull << 30;
    return device;
}

// The base64 body part of a written message, decoded.
std::string decodedPart(const std::string& message, const std::string& afterHeader) {
    const auto start = message.find(afterHeader);
    if (start == std::string::npos)
        return {};
    const auto body = message.find("\r\n\r\n", start) + 4;
    // Base64 never holds "--": the next boundary ends the part.
    const auto end = std::min(message.find("--", body), message.size());
    std::string base64;
    for (std::size_t i = body; i < end; ++i) {
        if (message[i] != '\r' && message[i] != '\n')
            base64 += message[i];
    }
    const auto bytes = base64DecodedData(base64);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<undecodable>");
}

} // namespace

TEST(EmailHelper, TheBugReportBodyAndTheDeviceBlock) {
    const std::string expected =
        "<html>\n<body>\n<h3>Please describe the issue:</h3>\n<p><em>(Describe what happened and what you "
        "expected "
        "to happen)</em></p>\n<br><br><br>\n\n<h3>Steps to reproduce:</h3>\n<p><em>(How can we reproduce "
        "this "
        "issue?)</em></p>\n<ol>\n  <li></li>\n  <li></li>\n  <li></li>\n</ol>\n<br><br>\n\n<h3>Additional "
        "context:</h3>\n<p><em>(Any other information that might "
        "help)</em></p>\n<br><br><br>\n\n<hr>\n<h3>Device "
        "Information:</h3>\n<pre>App Version: 0.1.0 (7)\nModel: ThinkPad X1 (x86_64)\nOS Version: Debian "
        "GNU/Linux "
        "12 (bookworm)\nRender Engine: V2\nPhysical Memory: 16 GB</pre>\n</body>\n</html>";
    EXPECT_EQ(EmailHelper::bugReportBody(sampleDevice()), expected);
}

TEST(EmailHelper, DeviceBlockVariants) {
    auto device = sampleDevice();
    device.shortVersion.reset();
    device.build.reset();
    device.machine = std::string("\xff\xfe");
    device.renderEngineVersion1 = true;
    const std::string block = EmailHelper::deviceInformation(device);
    EXPECT_EQ(block,
              "App Version: Unknown (Unknown)\nModel: ThinkPad X1 (Unknown)\nOS Version: Debian GNU/Linux 12 "
              "(bookworm)\nRender Engine: V1\nPhysical Memory: 16 GB");
    EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 4);
    // Overlong and surrogate sequences are no text either.
    for (const char* bytes : {"\xc0\xaf", "\xed\xa0\x80"}) {
        device.machine = std::string(bytes);
        EXPECT_NE(EmailHelper::deviceInformation(device).find("Model: ThinkPad X1 (Unknown)"),
                  std::string::npos)
            << bytes;
    }

    const auto current = EmailHelper::currentDevice(false);
    EXPECT_FALSE(current.osVersion.empty());
    EXPECT_GT(current.physicalMemoryBytes, 0u);
    EXPECT_NE(EmailHelper::deviceInformation(current).find("Render Engine: V2"), std::string::npos);
}

TEST(EmailHelper, ThreeMailsWrittenAndReadBack) {
    static int argc = 1;
    static char name[] = "EmailHelperTest";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    DefaultsStore::standard().removeAll();

    const auto logFile = test::makeTempDir("log") / "Velisto_Log.txt";
    std::ofstream(logFile) << "2026-01-01 started\nsecond line\n";
    MailComposer composer([](const QUrl&) { return true; });
    ASSERT_TRUE(composer.canSendMail());
    EmailHelper helper;

    struct Case {
        EmailHelper::EmailType type;
        std::filesystem::path log;
        const char* subject;
        bool attached;
    };
    const Case cases[] = {
        {EmailHelper::EmailType::bugReport, logFile, "Bug Report", true},
        {EmailHelper::EmailType::bugReport, logFile.parent_path() / "missing.txt", "Bug Report", false},
        {EmailHelper::EmailType::featureRequest, logFile, "Feature Request", false},
        {EmailHelper::EmailType::hello, logFile, "", false},
    };
    for (const Case& c : cases) {
        helper.presentMail(c.type, composer, sampleDevice(), c.log);
        ASSERT_FALSE(composer.file().empty());
        ASSERT_TRUE(isInsideFolder(composer.file(), *containerDirectoryURL("Mail")));
        const auto text = readWholeFile(composer.file());
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("To: support@velisto.app\r\n"), std::string::npos) << c.subject;
        EXPECT_NE(text->find(std::string("Subject: ") + c.subject + "\r\n"), std::string::npos) << c.subject;
        const std::string html = decodedPart(*text, "Content-Type: text/html");
        if (c.type == EmailHelper::EmailType::bugReport)
            EXPECT_EQ(html, EmailHelper::bugReportBody(sampleDevice()));
        else
            EXPECT_EQ(html, "") << c.subject;
        EXPECT_EQ(text->find("filename=\"logs.txt\"") != std::string::npos, c.attached) << c.subject;
        if (c.attached) {
            EXPECT_NE(text->find("Content-Type: application/txt; name=\"logs.txt\""), std::string::npos);
            EXPECT_EQ(decodedPart(*text, "Content-Type: application/txt"),
                      "2026-01-01 started\nsecond line\n");
        }
        EXPECT_EQ(composer.attachmentName().toStdString(), c.attached ? "logs.txt" : "");
    }
}

TEST(MailComposer, HeaderValuesCannotAddHeaders) {
    MailMessage message;
    message.recipients = {"support@velisto.app\r\nBcc: someone@example.com"};
    message.subject = "Hi\nX-Injected: yes";
    const std::string text = rfc5322Message(message, "Thu, 01 Jan 2026 10:00:00 +0000", "b");
    EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(text.find("\nX-Injected"), std::string::npos);
    EXPECT_NE(text.find("Subject: HiX-Injected: yes\r\n"), std::string::npos);

    message.subject = "Funktionswunsch – Farbe";
    EXPECT_NE(rfc5322Message(message, "d", "b").find("Subject: =?UTF-8?B?"), std::string::npos);
}

TEST(EmailHelper, NoComposerNoMail) {
    struct Refusing : MailComposing {
        int presented = 0;
        bool canSendMail() const override { return false; }
        void present(const MailMessage&) override { ++presented; }
    } composer;
    EmailHelper().presentMail(EmailHelper::EmailType::hello, composer, sampleDevice(), {});
    EXPECT_EQ(composer.presented, 0);
}

} // namespace velisto
