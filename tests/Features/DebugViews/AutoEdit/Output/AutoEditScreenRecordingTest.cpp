/*
 * Records a live QML window with a real ScreenRecorder and follows the result to the recording
 * flag, the save callback and a photo library in a temporary folder. The fixture builds the object
 * under test on first use, and start() and stop() turn its callbacks into blocking calls by
 * waiting on the Qt event loop. Flag writes, the saved path and the save result land in fixture
 * fields that the tests read afterwards. The window has to be loaded and handed to the recorder
 * before a start can succeed.
 */
#include "Features/DebugViews/AutoEdit/Output/AutoEditScreenRecording.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Presets/LogCapture.h"
#include "TuCommon/AppFolders.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace velisto {

namespace {

namespace fs = std::filesystem;

// The square restarts its 500 ms run without end, so the window keeps changing for as long as a
// test records it.
constexpr const char* kMovingItem = R"(
import QtQuick
Rectangle {
    color: "#303030"
    Rectangle {
        width: 60; height: 60; color: "teal"
        NumberAnimation on y { from: 0; to: 400; duration: 500; loops: Animation.Infinite }
    }
}
)";

class AutoEditScreenRecordingUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        // Authorization is set through static functions, so a state left by an earlier test would
        // carry over. Each test begins with no prompt and add-only access granted; a test that
        // needs a refusal sets it before it records.
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::authorized);
    }

    AutoEditScreenRecording& recording() {
        if (!m_recording) {
            // The flag writer appends instead of overwriting, so tests can check the order and
            // number of writes and not just the last value.
            m_recording = std::make_unique<AutoEditScreenRecording>(AutoEditScreenRecording::Dependencies{
                &recorder, [this](bool on) { flagWrites.push_back(on); },
                std::make_shared<VideoLibrarySaver>(VideoLibrarySaver::Dependencies{&service, &dispatcher}),
                &dispatcher});
            m_recording->onSaveFinished = [this](const fs::path& url, const Expected<void>& saved) {
                savedURL = url;
                saveResult = saved;
            };
        }
        return *m_recording;
    }
    Expected<void> start() {
        std::optional<Expected<void>> result;
        recording().startScreenRecording([&](Expected<void> started) { result = std::move(started); });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        // If no answer came, the expectation above has already failed; the default Error keeps the
        // caller from reading an empty optional.
        return result.value_or(std::unexpected(Error{}));
    }
    void stop() {
        bool stopped = false;
        recording().stopScreenRecording([&] { stopped = true; });
        EXPECT_TRUE(waitFor([&] { return stopped; }));
    }
    // Starts, films a few frames and stops.
    void recordBriefly() {
        ASSERT_TRUE(load(kMovingItem));
        // The window exists only after load(), so this order matters.
        recorder.setWindow(window());
        ASSERT_TRUE(start().has_value());
        ASSERT_TRUE(waitFor([&] { return recorder.framesQueued() >= 6; }));
        stop();
        // The save reports through onSaveFinished, not through the stop callback, so it needs a
        // wait of its own.
        ASSERT_TRUE(waitFor([&] { return saveResult.has_value(); }));
    }

    QtMainDispatcher dispatcher{&test::uiApplication()};
    fs::path dir = test::makeTempDir("recording-library");
    PhotoLibrary library{dir / "Library"};
    PhotoAssetsService service{library};
    ScreenRecorder recorder;
    std::vector<bool> flagWrites;
    std::optional<fs::path> savedURL;
    // Two levels: the optional is empty until a save has been answered, and the Expected inside
    // says whether that save worked.
    std::optional<Expected<void>> saveResult;

private:
    // Declared last and so destroyed first, while the recorder, service and dispatcher it was
    // given pointers to still exist.
    std::unique_ptr<AutoEditScreenRecording> m_recording;
};

TEST_F(AutoEditScreenRecordingUi, WithoutAWindowTheStartFailsAndTheFlagIsNeverSet) {
    const auto started = start();
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(started.error().domain, "ScreenRecording");
    EXPECT_EQ(started.error().code, 1);
    EXPECT_EQ(started.error().description, "Screen recording is not available");
    EXPECT_TRUE(flagWrites.empty());
}

TEST_F(AutoEditScreenRecordingUi, AFailedStartClearsTheFlagAndReportsTheRecorderUnavailable) {
    ASSERT_TRUE(load(kMovingItem));
    recorder.setWindow(window());
    // No temporary folder can be made: a file stands in its place.
    const auto temporary = appDirectory(AppDirectory::Temporary).value();
    fs::remove_all(temporary);
    std::ofstream(temporary) << "in the way";

    const auto started = start();
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the file
    // would then block the temporary folder for later tests.
    fs::remove(temporary);
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(started.error().description, "Screen recording is not available");
    // The flag goes up before the recorder fails and comes down again, unlike the start without a
    // window, which writes nothing.
    EXPECT_EQ(flagWrites, (std::vector<bool>{true, false}));
    EXPECT_FALSE(recording().isRecording());

    // The run goes on unrecorded: its stop returns at once.
    stop();
    EXPECT_EQ(flagWrites.size(), 2u);
}

TEST_F(AutoEditScreenRecordingUi, AStopSavesTheRecordingToTheLibraryAndThenDeletesIt) {
    recordBriefly();
    EXPECT_EQ(flagWrites, (std::vector<bool>{true, false}));
    ASSERT_TRUE(saveResult->has_value()) << saveResult->error().description;
    ASSERT_TRUE(savedURL);
    EXPECT_TRUE(savedURL->filename().string().starts_with("screen_recording_"));
    EXPECT_EQ(savedURL->parent_path(), appDirectory(AppDirectory::Temporary).value());
    EXPECT_FALSE(fs::exists(*savedURL)) << "the library holds its own copy";

    const auto assets = library.allAssets().value();
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets.front().mediaType, PhotoMediaType::video);
    // The temporary recording is gone by now, so probing the library's original shows that the
    // copy is a complete video by itself.
    const auto copy = probeAsset(library.originalURL(assets.front()).value()).value();
    ASSERT_EQ(copy.videoTracks.size(), 1u);
    EXPECT_EQ(copy.videoTracks.front().codecName, "h264");

    // A second stop finds nothing recording and returns.
    stop();
    EXPECT_EQ(flagWrites.size(), 2u);
}

TEST_F(AutoEditScreenRecordingUi, ARecordingTheLibraryRefusesIsKeptAndTheFailureLogged) {
    // Replaces the grant from SetUp; the recording itself still works, and just the save is
    // refused.
    PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::denied);
    test::LogCapture log;
    recordBriefly();
    ASSERT_FALSE(saveResult->has_value());
    EXPECT_EQ(saveResult->error().description, "Photo library access denied");
    EXPECT_TRUE(fs::exists(*savedURL));
    EXPECT_EQ(log.count("Failed to save video to photo library: Photo library access denied"), 1);
    EXPECT_TRUE(library.allAssets().value().empty());
}

} // namespace

} // namespace velisto
