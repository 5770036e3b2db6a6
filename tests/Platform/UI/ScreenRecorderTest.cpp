#include "Platform/UI/ScreenRecorder.h"
#include "Platform/Media/AssetProbe.h"
#include "TuCommon/AppFolders.h"
#include "support/QmlHarness.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <system_error>

namespace velisto {

namespace {

// A square that keeps moving, so the window redraws while it is filmed.
constexpr const char* kMovingItem = R"(
import QtQuick
Rectangle {
    color: "#202020"
    Rectangle {
        objectName: "mover"
        width: 80; height: 80; color: "orange"
        NumberAnimation on x { from: 0; to: 300; duration: 600; loops: Animation.Infinite }
    }
}
)";

// Files in the temporary folder that are no finished recording: the
// recorder's provisional file or the encoder's unfinished one.
int strayFiles() {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(appDirectory(AppDirectory::Temporary).value()))
        count += entry.path().filename().string().starts_with("screen_recording_") ? 0 : 1;
    return count;
}

class ScreenRecorderUi : public test::QmlHarness {
protected:
    // Waits for a completion handed to the recorder.
    template <class T>
    std::optional<T> waitForResult(std::optional<T>& slot) {
        EXPECT_TRUE(waitFor([&] { return slot.has_value(); }));
        return slot;
    }
};

TEST_F(ScreenRecorderUi, FilmsTheWindowForOneSecondAsH264Mp4AtThirtyFramesASecond) {
    ASSERT_TRUE(load(kMovingItem, {}, QSize(391, 603)));
    ScreenRecorder recorder;
    recorder.setWindow(window());
    ASSERT_TRUE(recorder.isAvailable());

    // Timed from before the start, so the bound below covers every frame.
    QElapsedTimer filmed;
    filmed.start();
    std::optional<Expected<void>> started;
    recorder.startRecording([&](Expected<void> result) { started = std::move(result); });
    EXPECT_TRUE(recorder.isRecording());
    ASSERT_TRUE(waitForResult(started).value().has_value()) << started->error().detail;

    ASSERT_TRUE(waitFor([&] { return filmed.elapsed() >= 1000 && recorder.framesQueued() >= 30; }));
    const auto destination = screenRecordingFileURL().value();
    std::optional<Expected<std::filesystem::path>> stopped;
    recorder.stopRecording(destination,
                           [&](Expected<std::filesystem::path> result) { stopped = std::move(result); });
    EXPECT_FALSE(recorder.isRecording());
    const auto written = waitForResult(stopped).value();
    ASSERT_TRUE(written.has_value()) << written.error().description << " " << written.error().detail;
    EXPECT_EQ(*written, destination);

    const auto info = probeAsset(destination).value();
    EXPECT_NE(info.containerName.find("mp4"), std::string::npos);
    EXPECT_TRUE(info.audioTracks.empty());
    ASSERT_EQ(info.videoTracks.size(), 1u);
    const auto& track = info.videoTracks.front();
    EXPECT_EQ(track.codecName, "h264");
    EXPECT_NEAR(track.frameRate, 30.0, 0.01);
    // One second of wall time, however busy the machine: the missed ticks
    // are caught up, and the stop comes a little after the second.
    EXPECT_GE(track.frameCount, 30);
    EXPECT_LE(track.frameCount, 30 * filmed.elapsed() / 1000 + 2);
    EXPECT_EQ(track.width % 2, 0);
    EXPECT_EQ(track.height % 2, 0);
    EXPECT_EQ(track.width, static_cast<int>(window()->width() * window()->devicePixelRatio()) / 2 * 2);
    EXPECT_EQ(track.height, static_cast<int>(window()->height() * window()->devicePixelRatio()) / 2 * 2);

    // The provisional file was moved, not copied.
    EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ScreenRecorderUi, WithoutAShownWindowItIsUnavailable) {
    ScreenRecorder recorder;
    EXPECT_FALSE(recorder.isAvailable());
    ASSERT_TRUE(load(kMovingItem));
    recorder.setWindow(window());
    window()->hide();
    EXPECT_FALSE(recorder.isAvailable());

    std::optional<Expected<void>> started;
    recorder.startRecording([&](Expected<void> result) { started = std::move(result); });
    EXPECT_FALSE(started.has_value()) << "answers on a later turn, never inside the call";
    const auto result = waitForResult(started).value();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().domain, "ScreenRecording");
    EXPECT_EQ(result.error().code, 1);
    EXPECT_EQ(result.error().description, "Screen recording is not available");
    EXPECT_FALSE(recorder.isRecording());
}

TEST_F(ScreenRecorderUi, AStopWhileNotRecordingAnswersAndWritesNothing) {
    ScreenRecorder recorder;
    const auto destination = screenRecordingFileURL().value();
    std::optional<Expected<std::filesystem::path>> stopped;
    recorder.stopRecording(destination,
                           [&](Expected<std::filesystem::path> result) { stopped = std::move(result); });
    const auto result = waitForResult(stopped).value();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, 2);
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST_F(ScreenRecorderUi, AWindowResizedMidRecordingKeepsTheRecordingsSize) {
    ASSERT_TRUE(load(kMovingItem, {}, QSize(300, 400)));
    ScreenRecorder recorder;
    recorder.setWindow(window());
    std::optional<Expected<void>> started;
    recorder.startRecording([&](Expected<void> result) { started = std::move(result); });
    ASSERT_TRUE(waitForResult(started).value().has_value());
    const auto framesBefore = recorder.framesQueued();
    window()->resize(200, 500);
    ASSERT_TRUE(waitFor([&] { return recorder.framesQueued() >= framesBefore + 6; }));

    const auto destination = screenRecordingFileURL().value();
    std::optional<Expected<std::filesystem::path>> stopped;
    recorder.stopRecording(destination,
                           [&](Expected<std::filesystem::path> result) { stopped = std::move(result); });
    ASSERT_TRUE(waitForResult(stopped).value().has_value());
    const auto track = probeAsset(destination).value().videoTracks.at(0);
    EXPECT_EQ(track.width, static_cast<int>(300 * window()->devicePixelRatio()) / 2 * 2);
    EXPECT_EQ(track.height, static_cast<int>(400 * window()->devicePixelRatio()) / 2 * 2);
}

TEST_F(ScreenRecorderUi, ARecordingThatCannotBeMovedSaysWhyAndLeavesNoFile) {
    ASSERT_TRUE(load(kMovingItem));
    ScreenRecorder recorder;
    recorder.setWindow(window());
    std::optional<Expected<void>> started;
    recorder.startRecording([&](Expected<void> result) { started = std::move(result); });
    ASSERT_TRUE(waitForResult(started).value().has_value());
    ASSERT_TRUE(waitFor([&] { return recorder.framesQueued() >= 3; }));

    // The destination's folder does not exist, so the move fails: the error
    // names that cause, not the outcome of clearing the provisional file.
    const auto destination = appDirectory(AppDirectory::Temporary).value() / "gone" / "recording.mp4";
    std::optional<Expected<std::filesystem::path>> stopped;
    recorder.stopRecording(destination,
                           [&](Expected<std::filesystem::path> result) { stopped = std::move(result); });
    const auto result = waitForResult(stopped).value();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, 3);
    EXPECT_NE(result.error().detail.find(std::make_error_code(std::errc::no_such_file_or_directory).message()),
              std::string::npos)
        << result.error().detail;
    EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ScreenRecorderUi, ARecorderDestroyedMidRecordingLeavesNoFile) {
    ASSERT_TRUE(load(kMovingItem));
    {
        ScreenRecorder recorder;
        recorder.setWindow(window());
        std::optional<Expected<void>> started;
        recorder.startRecording([&](Expected<void> result) { started = std::move(result); });
        ASSERT_TRUE(waitForResult(started).value().has_value());
        ASSERT_TRUE(waitFor([&] { return recorder.framesQueued() >= 5; }));
    }
    runPosted(); // what the recorder posted as it went
    EXPECT_EQ(strayFiles(), 0);
}

TEST(ScreenRecordingFileURL, IsTheStopTimeInSecondsSince1970WithItsFraction) {
    using namespace std::chrono;
    const system_clock::time_point stop{
        duration_cast<system_clock::duration>(microseconds(1798765432'250000))};
    const auto url = screenRecordingFileURL(stop).value();
    EXPECT_EQ(url.filename(), "screen_recording_1798765432.25.mp4");
    EXPECT_EQ(url.parent_path(), appDirectory(AppDirectory::Temporary).value());
    EXPECT_TRUE(std::filesystem::is_directory(url.parent_path()));
}

} // namespace

} // namespace velisto
