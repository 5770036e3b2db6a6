// The editor's video preview as a user plays it (offscreen, a fresh home):
// play pressed the moment a clip opens, over and over in one process, shows
// graded frames and fills the histogram; a damaged clip played stops at its
// damage, the alert says from when and the playhead stands where the data
// ends. Driven only through objectNames (support/AppDriverClient.h).
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeFeatureTourIfShown;
using test::closeWhatsNew;
using test::openInEditor;

bool ffmpeg(QStringList arguments) {
    QProcess process;
    process.start("ffmpeg", QStringList{"-loglevel", "error", "-y"} + arguments);
    const bool ok = process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << "ffmpeg " << arguments.join(' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
    return ok;
}

QString str(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// A test pattern with a tone, `seconds` long, coded with `video` arguments.
std::filesystem::path makeClip(const std::filesystem::path& path, int seconds, QStringList video) {
    const QString length = QString::number(seconds);
    if (!ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=30:duration=" + length, "-f",
                            "lavfi", "-i", "sine=frequency=440:duration=" + length} +
                video + QStringList{"-c:a", "aac", "-shortest", str(path)}))
        return {};
    return path;
}

// The seconds of a "0:04" or "00:04" time, or none.
std::optional<int> secondsOf(const QString& text) {
    static const QRegularExpression time(R"((\d+):(\d\d))");
    const auto match = time.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

QString textOf(AppDriverClient& app, const QString& target) {
    const auto value = app.get(target, "text");
    return value ? value->toString() : QString();
}

// Back on the dashboard's projects from the editor.
// Leaving just after an edit may ask first: then its first action is taken.
bool leaveEditor(AppDriverClient& app, bool edited = false) {
    if (!app.click("editor_back"))
        return false;
    if (edited && app.send({{"cmd", "wait"}, {"target", "confirmationAction0"}, {"timeout", 1'500}}, false) &&
        !app.click("confirmationAction0"))
        return false;
    return app.waitFor("compactEditorScreen", "gone", 20'000) && app.click("tab_dashboard.projects");
}

} // namespace

// Three clips (plain H.264, one turned a quarter by its metadata, one 10-bit
// HEVC) opened once each, then again in turn from the projects grid with
// play pressed at once: each time the playhead runs, the preview shows a
// frame and the histogram has bins, within a bounded wait. (A round through
// the projects grid takes the real app some seconds, so the many quick
// rounds are the player's own test; these walk the whole way.)
TEST(JourneyPlayback, PlayPressedAsAClipOpensShowsFramesAndTheHistogram) {
    constexpr int kRounds = 6;
    const auto dir = test::makeTempDir("journey-play");
    const std::vector<std::filesystem::path> clips = {
        makeClip(dir / "plain.mp4", 3, {"-c:v", "libx264", "-pix_fmt", "yuv420p"}),
        makeClip(dir / "turned.mp4", 3,
                 {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-metadata:s:v:0", "rotate=90"}),
        makeClip(dir / "deep.mp4", 3,
                 {"-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le", "-tag:v", "hvc1",
                  "-x265-params", "log-level=error"}),
    };
    for (const auto& clip : clips)
        ASSERT_FALSE(clip.empty());

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    for (const auto& clip : clips) {
        ASSERT_TRUE(openInEditor(app, clip)) << clip;
        ASSERT_TRUE(app.waitFor("playButton", "enabled", 20'000));
        // An edit makes the clip a project, and the preview graded.
        ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_Light") &&
                    test::setSlider(app, "exposure-slider", 0.6) && app.click("groupButton_Light") &&
                    app.waitFor("sliderGroupPanel", "gone"));
        ASSERT_TRUE(leaveEditor(app, true));
    }
    for (int round = 0; round < kRounds; ++round) {
        const std::string name = clips[round % clips.size()].stem().string();
        ASSERT_TRUE(app.click(QString::fromStdString("project_cell_" + name)));
        ASSERT_TRUE(app.waitFor("compactEditorScreen", "visible", 20'000) && closeFeatureTourIfShown(app));
        // Play the moment the button takes a tap, as a user in a hurry does.
        ASSERT_TRUE(app.click("playButton")) << "round " << round;
        ASSERT_TRUE(app.waitForProperty("currentTimeLabel", "text", "00:01", 10'000))
            << "round " << round << " (" << name << "): the playhead says "
            << textOf(app, "currentTimeLabel").toStdString();
        const auto empty = app.get("videoSurfaceImage", "buffer.isNull");
        ASSERT_TRUE(empty);
        EXPECT_FALSE(empty->toBool()) << "round " << round << " (" << name << "): the preview is empty";
        const auto red = app.get("rgbHistogramView", "red");
        ASSERT_TRUE(red);
        EXPECT_FALSE(red->toArray().isEmpty()) << "round " << round << " (" << name << "): no histogram";
        if (round == 0 || round == kRounds - 1)
            app.screenshot("playing-" + std::to_string(round));
        ASSERT_TRUE(leaveEditor(app));
    }
    app.finish();
}

// A ten-second clip with its middle overwritten by random data, and one
// (index at the front) cut to half its length: played, playback stops by
// itself at the damage, the alert says from when, and the playhead shows
// that time, not the clip's stated length.
TEST(JourneyPlayback, ADamagedClipPlayedStopsAtItsDamageAndSaysFromWhen) {
    const auto dir = test::makeTempDir("journey-damaged-play");
    // Big enough (about 6.5 MB) to damage in the middle; the index at the
    // front, so a copy cut short still opens.
    const auto whole = makeClip(dir / "whole.mp4", 10,
                                {"-c:v", "libx264", "-preset", "ultrafast", "-b:v", "6M", "-pix_fmt",
                                 "yuv420p", "-movflags", "+faststart"});
    ASSERT_FALSE(whole.empty());
    const auto size = std::filesystem::file_size(whole);
    ASSERT_GT(size, 4u << 20);
    const auto garbage = dir / "garbage.mp4";
    const auto cut = dir / "cut.mp4";
    std::filesystem::copy_file(whole, garbage);
    {
        std::fstream file(garbage, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(size / 2 - (1u << 20)));
        std::mt19937 random(7);
        for (std::size_t i = 0; i < (2u << 20); ++i)
            file.put(static_cast<char>(random()));
    }
    std::filesystem::copy_file(whole, cut);
    std::filesystem::resize_file(cut, size / 2);

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    for (const auto& clip : {garbage, cut}) {
        const std::string name = clip.filename().string();
        ASSERT_TRUE(openInEditor(app, clip)) << name;
        ASSERT_TRUE(app.click("playButton")) << name;
        ASSERT_TRUE(app.waitFor("errorAlert", "visible", 20'000))
            << name << " played on to " << textOf(app, "currentTimeLabel").toStdString();
        app.screenshot("stopped-at-damage-" + clip.stem().string());
        const QString message = textOf(app, "errorAlertMessage");
        static const QRegularExpression damaged(R"(damaged from (\d+:\d\d))");
        const auto match = damaged.match(message);
        ASSERT_TRUE(match.hasMatch()) << name << ": " << message.toStdString();
        const auto from = secondsOf(match.captured(1));
        ASSERT_TRUE(from);
        EXPECT_GE(*from, 2) << name;
        EXPECT_LE(*from, 6) << name;
        // The playhead stands where the data ends (no further tick arrives).
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const QString playhead = textOf(app, "currentTimeLabel");
        EXPECT_EQ(secondsOf(playhead), from) << name << ": the playhead says " << playhead.toStdString()
                                             << ", the alert " << message.toStdString();
        ASSERT_TRUE(app.click("errorAlertButton") && app.waitFor("errorAlert", "gone"));
        ASSERT_TRUE(app.waitFor("playButton", "enabled"));
        ASSERT_TRUE(leaveEditor(app));
    }
    // The damage is logged as an error (that is its record); nothing else is.
    ASSERT_TRUE(app.send({{"cmd", "quit"}}));
    ASSERT_TRUE(app.waitForExit());
    for (const auto& line : AppDriverClient::errorLines(app.logText()))
        EXPECT_TRUE(line.find("damaged") != std::string::npos ||
                    line.find("Decoding the sound failed") != std::string::npos)
            << "an error in the log: " << line;
    for (const auto& line : AppDriverClient::qmlWarnings(app.standardError()))
        ADD_FAILURE() << "a QML warning: " << line;
}

} // namespace velisto
