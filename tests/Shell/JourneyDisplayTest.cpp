// The display the app runs on going away under it (the X server ends, a
// remote login drops): the real program on an X server of its own ends as
// a quit would, and its next start finds what it kept. Skipped without
// Xvfb (scripts/setup installs it).
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <QProcess>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeWhatsNew;
using test::openInEditor;
using test::setSlider;

// An X server of its own on a display number it chooses itself, ended at
// the test's say or with the test.
class PrivateXServer {
public:
    PrivateXServer() {
        const QString program = QStandardPaths::findExecutable("Xvfb");
        if (program.isEmpty())
            return;
        m_server.start(program, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        // Xvfb writes the display's number once it takes connections.
        while (m_server.waitForReadyRead(10'000) && !m_server.canReadLine()) {
        }
        if (m_server.canReadLine())
            m_display = ":" + QString::fromUtf8(m_server.readLine()).trimmed();
    }
    ~PrivateXServer() { end(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Empty when Xvfb is missing or did not start.
    const QString& display() const { return m_display; }
    void end() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10'000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

private:
    QProcess m_server;
    QString m_display;
};

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return nlohmann::json::parse(stream, nullptr, false);
}

std::optional<QJsonArray> windowGeometry(AppDriverClient& app, QJsonArray geometry = {}) {
    QJsonObject command{{"cmd", "window"}};
    if (!geometry.isEmpty())
        command["geometry"] = geometry;
    const auto answer = app.send(command);
    if (!answer)
        return std::nullopt;
    return QJsonArray{(*answer)["x"], (*answer)["y"], (*answer)["w"], (*answer)["h"]};
}

} // namespace

// The window resized on a real X server, on the dashboard and over an
// edited photo, then the server ends: exit code 1 and no crash record, the
// window's size in the settings file, unsaved edits named in the log, and
// the next start (offscreen) opens at that size.
TEST(JourneyDisplay, TheDisplayGoingAwayEndsTheAppAsAQuit) {
    struct Case {
        const char* name;
        std::function<bool(AppDriverClient&)> before;
        bool editsUnsaved;
    };
    const Case cases[] = {
        {"the dashboard", [](AppDriverClient&) { return true; }, false},
        {"an edited photo",
         [](AppDriverClient& app) {
             return closeWhatsNew(app) && openInEditor(app, test::fixture("photos/coffee.jpg")) &&
                    app.click("bottomTabFilters") && app.click("groupButton_Light") &&
                    app.waitFor("exposure-slider") && setSlider(app, "exposure-slider", 0.5);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateXServer server;
        if (server.display().isEmpty())
            GTEST_SKIP() << "no Xvfb to run the app on";
        const auto home = test::makeTempDir("journey-display");
        {
            AppDriverClient app(
                {.environment = {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.display()}}, .home = home});
            ASSERT_TRUE(app.start());
            ASSERT_TRUE(c.before(app));
            ASSERT_TRUE(windowGeometry(app, {30, 40, 480, 760}));
            // The window system answers the resize with the window's new size.
            ASSERT_TRUE(app.waitForProperty("dashboardRouter", "width", 480));
            ASSERT_TRUE(app.waitForProperty("dashboardRouter", "height", 760));
            server.end();
            ASSERT_TRUE(app.waitForExit());
            EXPECT_EQ(app.exitCode(), 1) << "crashed or ended otherwise:\n" << app.standardError();
            EXPECT_FALSE(std::filesystem::exists(home / "Library/Caches/Telemetry/crashes.jsonl"));
            const auto settings = readJson(home / "Library/Preferences/com.velisto.Velisto.json");
            EXPECT_EQ(settings.value("windowWidth", 0), 480) << settings.dump();
            EXPECT_EQ(settings.value("windowHeight", 0), 760) << settings.dump();
            const std::string log = app.logText();
            EXPECT_NE(log.find("The display went away"), std::string::npos) << log;
            EXPECT_EQ(log.find("unsaved edits are not kept") != std::string::npos, c.editsUnsaved) << log;
        }
        AppDriverClient next({.home = home});
        ASSERT_TRUE(next.start());
        const auto restored = windowGeometry(next);
        ASSERT_TRUE(restored);
        EXPECT_EQ((*restored)[2].toInt(), 480);
        EXPECT_EQ((*restored)[3].toInt(), 760);
        next.finish();
    }
}

} // namespace velisto
