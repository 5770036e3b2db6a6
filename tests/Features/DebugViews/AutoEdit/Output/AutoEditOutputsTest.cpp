/*
 * Runs the auto edit outputs against a live window and a photo library in a temporary directory.
 * Recording is driven by coroutines on the Qt dispatcher: starting and stopping switch a flag, and
 * the finished video reaches the library through the saver. Errors and shared files appear as
 * objects over the window. Results that arrive later are polled for while events run.
 */
#include "Features/DebugViews/AutoEdit/Output/AutoEditOutputs.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ToastCenter.h"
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

// The endless animation keeps the window drawing new frames, so there is movement to film for as
// long as a recording lasts.
constexpr const char* kWindow = R"(
import QtQuick
import QtQuick.Controls
import Velisto.UI
AppWindow {
    visible: true
    Rectangle {
        width: 80; height: 80; color: "crimson"
        NumberAnimation on x { from: 0; to: 300; duration: 700; loops: Animation.Infinite }
    }
}
)";

class AutoEditOutputsUi : public test::QmlHarness {
protected:
    // The authorization is static state, so it is set again before each test. Add-only access is
    // already granted, which lets a recording be saved without a prompt.
    void SetUp() override {
        QmlHarness::SetUp();
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::addOnly, PhotoAuthorizationStatus::authorized);
    }
    // The stack stays null until this has run, and makeOutputs copies the pointer, so a test that
    // needs a window must load it first.
    void loadWindow() {
        ASSERT_TRUE(load(kWindow, {{"toastCenter", QVariant::fromValue(&toasts)},
                                   {"deviceTraits", QVariant::fromValue(&traits)}}));
        stack = qvariant_cast<PresentationStack*>(window()->property("presentationStack"));
    }
    std::unique_ptr<AutoEditOutputs> makeOutputs() {
        return std::make_unique<AutoEditOutputs>(AutoEditOutputs::Dependencies{
            stack, &traits, [this](bool on) { flagWrites.push_back(on); },
            std::make_shared<VideoLibrarySaver>(VideoLibrarySaver::Dependencies{&service, &dispatcher}),
            &dispatcher});
    }
    // Runs `task` in a run of its own until it ends.
    void run(MainTask<> task) {
        bool ended = false;
        // The callback writes to a local, which the wait below keeps in scope until the task ends.
        auto started =
            MainTaskRun::start(std::move(task), {.onEnd = [&] { ended = true; }, .dispatcher = &dispatcher});
        ASSERT_TRUE(waitFor([&] { return ended; }));
    }

    QtMainDispatcher dispatcher{&test::uiApplication()};
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    PresentationStack* stack = nullptr;
    // Members are built in declaration order: the library takes its path from this directory, and
    // the service is built on the library.
    fs::path dir = test::makeTempDir("outputs-library");
    PhotoLibrary library{dir / "Library"};
    PhotoAssetsService service{library};
    std::vector<bool> flagWrites;
};

TEST_F(AutoEditOutputsUi, ARunRecordsTheWindowAndItsRecordingReachesTheLibrary) {
    loadWindow();
    auto outputs = makeOutputs();
    std::optional<Expected<void>> started;
    // The closure is a temporary that lives until this statement ends, and the coroutine reaches
    // its captures through it. This works because run waits for the task before it returns.
    run([&]() -> MainTask<> {
        started = co_await outputs->startScreenRecording();
        // Leaves some frames to record between start and stop.
        co_await sleepFor(std::chrono::milliseconds(300));
        co_await outputs->stopScreenRecording();
    }());
    ASSERT_TRUE(started && started->has_value()) << started->error().detail;
    // One write when recording starts and one when it stops.
    EXPECT_EQ(flagWrites, (std::vector<bool>{true, false}));
    // The asset may turn up after stopScreenRecording has returned, so it is waited for.
    ASSERT_TRUE(waitFor([&] { return library.allAssets().value().size() == 1; }));
    EXPECT_EQ(library.allAssets().value().front().mediaType, PhotoMediaType::video);
}

TEST_F(AutoEditOutputsUi, WithoutAWindowTheRunGoesOnUnrecorded) {
    auto outputs = makeOutputs(); // no stack: nothing to film
    std::optional<Expected<void>> started;
    bool wentOn = false;
    run([&]() -> MainTask<> {
        started = co_await outputs->startScreenRecording();
        // Stopping after a failed start must still return, or the run would hang here and wentOn
        // would stay false.
        co_await outputs->stopScreenRecording();
        wentOn = true;
    }());
    ASSERT_TRUE(started);
    ASSERT_FALSE(started->has_value());
    EXPECT_EQ(started->error().description, "Screen recording is not available");
    EXPECT_TRUE(wentOn);
    // A start that fails must not touch the flag at all, not even to switch it on and back off.
    EXPECT_TRUE(flagWrites.empty());
}

TEST_F(AutoEditOutputsUi, RunErrorsAndFilesShowOverTheWindow) {
    loadWindow();
    auto outputs = makeOutputs();
    outputs->showRunError("Photo Required", "Staggered export currently supports photos only.");
    ASSERT_TRUE(waitFor([&] { return findObject("errorAlert", false) != nullptr; }));
    EXPECT_EQ(findObject("errorAlert")->property("title").toString(), "Photo Required");
    click("errorAlertButton");
    // The alert has to be gone before files are shared, so the sheet does not meet another
    // presentation on the stack.
    ASSERT_TRUE(waitFor([&] { return findObject("errorAlert", false) == nullptr; }));

    const auto file = ensureContainerDirectory("EditingVideo").value() / "Velisto_staggered_x.heic";
    std::ofstream(file) << "still";
    outputs->shareFiles({file}, "Staggered export");
    ASSERT_TRUE(waitFor([&] { return findObject("autoEditShareSheet", false) != nullptr; }));
    // Checked without a wait: once the share sheet is up, the run's own file has already been
    // removed.
    EXPECT_FALSE(fs::exists(file));
}

} // namespace

} // namespace velisto
