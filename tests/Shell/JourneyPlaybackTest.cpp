// The editor's video preview as a user plays it (offscreen, a fresh home):
// play pressed the moment a clip opens, over and over in one process, shows
// graded frames and fills the histogram; a damaged clip played stops at its
// damage, the alert says from when and the playhead stands where the data
// ends. Driven only through objectNames (support/AppDriverClient.h).
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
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

// A test pattern with a tone, `seconds` long, `size` big, coded with `video`
// arguments.
std::filesystem::path makeClip(const std::filesystem::path& path, int seconds, QStringList video,
                               const QString& size = "640x360") {
    const QString length = QString::number(seconds);
    if (!ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=30:duration=" + length, "-f",
                            "lavfi", "-i", "sine=frequency=440:duration=" + length} +
                video + QStringList{"-c:a", "aac", "-shortest", str(path)}))
        return {};
    return path;
}

// A copy of `clip` at `path` turned a quarter by its metadata (which the
// encoder does not write itself).
std::filesystem::path turned(const std::filesystem::path& clip, const std::filesystem::path& path) {
    if (clip.empty() || !ffmpeg({"-i", str(clip), "-c", "copy", "-metadata:s:v:0", "rotate=90", str(path)}))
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

// Three small clips (plain H.264, one turned a quarter by its metadata, one
// 10-bit HEVC) opened once each, then fifty times in turn from the projects
// grid in one process with play pressed the moment the button takes a tap,
// while the clip is still opening: each time frames after the first arrive,
// the playhead runs and the histogram has bins, within a bounded wait.
TEST(JourneyPlayback, PlayPressedAsAClipOpensShowsFramesAndTheHistogram) {
    constexpr int kRounds = 50;
    const auto dir = test::makeTempDir("journey-play");
    const std::vector<std::filesystem::path> clips = {
        makeClip(dir / "plain.mp4", 2, {"-c:v", "libx264", "-pix_fmt", "yuv420p"}, "320x180"),
        turned(makeClip(dir / "upright.mp4", 2, {"-c:v", "libx264", "-pix_fmt", "yuv420p"}, "320x180"),
               dir / "turned.mp4"),
        makeClip(dir / "deep.mp4", 2,
                 {"-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le", "-tag:v", "hvc1",
                  "-x265-params", "log-level=error"},
                 "320x180"),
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
        const std::string where = "round " + std::to_string(round) + " (" + name + ")";
        ASSERT_TRUE(app.click(QString::fromStdString("project_cell_" + name))) << where;
        // Play the moment the button takes a tap, as a user in a hurry does
        // (the feature tour came over the first editor only).
        ASSERT_TRUE(app.click("playButton", {{"timeout", 20'000}})) << where;
        // A frame past the first one reaches the preview: playback runs.
        const bool moving = app.send({{"cmd", "wait"},
                                      {"target", "videoSurfaceImage"},
                                      {"property", "parent.model.frameTime"},
                                      {"notEquals", 0},
                                      {"timeout", 10'000}},
                                     false)
                                .has_value();
        EXPECT_TRUE(moving) << where << ": no frame after the first, the playhead says "
                            << textOf(app, "currentTimeLabel").toStdString();
        if (!moving)
            app.screenshot("not-playing-" + std::to_string(round));
        ASSERT_TRUE(moving);
        ASSERT_TRUE(app.waitForProperty("currentTimeLabel", "text", "00:01", 10'000))
            << where << ": the playhead says " << textOf(app, "currentTimeLabel").toStdString();
        const auto red = app.get("rgbHistogramView", "red");
        ASSERT_TRUE(red);
        EXPECT_FALSE(red->toArray().isEmpty()) << where << ": no histogram";
        if (round == 0 || round == kRounds - 1)
            app.screenshot("playing-" + std::to_string(round));
        ASSERT_TRUE(leaveEditor(app)) << where;
    }
    app.finish();
}

// A 1080p clip exported as HEVC at its own size → on Share Video its
// preview played at once: frames after the first reach the page's surface
// and the picture shown is not black.
TEST(JourneyPlayback, TheSharePagePreviewOfAnHevcExportPlaysFrames) {
    const auto dir = test::makeTempDir("journey-share-play");
    const auto clip = makeClip(dir / "full-hd.mp4", 2, {"-c:v", "libx264", "-pix_fmt", "yuv420p"}, "1920x1080");
    ASSERT_FALSE(clip.empty());

    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openInEditor(app, clip));
    ASSERT_TRUE(app.waitFor("playButton", "enabled", 20'000));
    ASSERT_TRUE(app.click("editor_export_media") && app.click("exportVideoTile"));
    ASSERT_TRUE(app.waitFor("exportSettingsPage"));
    ASSERT_TRUE(app.click("exportCodecMenu") && app.click("exportCodecItem0"));
    ASSERT_TRUE(app.waitForProperty("exportCodec", "current", "HEVC"));
    ASSERT_TRUE(app.waitFor("exportCodecItems", "gone"));
    ASSERT_TRUE(app.click("exportButton"));
    ASSERT_TRUE(app.waitFor("exportSharePage", "visible", 120'000));
    if (app.send({{"cmd", "wait"}, {"target", "reviewPromptNotNow"}, {"timeout", 10'000}}, false))
        ASSERT_TRUE(app.click("reviewPromptNotNow") && app.waitFor("reviewPromptDialog", "gone"));
    ASSERT_TRUE(app.click("playerPagePlay", {{"timeout", 20'000}}));
    ASSERT_TRUE(app.waitForProperty("exportedVideoPage0", "model.playing", true));
    const bool moving = app.send({{"cmd", "wait"},
                                  {"target", "playerPageSurface"},
                                  {"property", "model.frameTime"},
                                  {"notEquals", 0},
                                  {"timeout", 10'000}},
                                 false)
                            .has_value();
    const auto shot = app.screenshot("share-video-playing", "playerPageSurface");
    ASSERT_TRUE(moving) << "no frame after the first while the page says "
                        << app.get("exportedVideoPage0", "model.currentTimeText")->toString().toStdString();
    // The test pattern is bright almost everywhere: a black preview has no
    // light pixel at all.
    const QImage picture(str(shot));
    ASSERT_FALSE(picture.isNull());
    int lightest = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            lightest = std::max(lightest, qGray(picture.pixel(x, y)));
    EXPECT_GT(lightest, 64) << "the share page's preview is black while playing";
    ASSERT_TRUE(app.click("sheetHeaderClose"));
    ASSERT_TRUE(app.waitFor("exportVideoSheet", "gone"));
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
