/*
 * Runs EditorAutoEditHost's start and stop of a screen recording as a coroutine, and checks the
 * answer together with the editor's screenRecording flag. One test gives the host a real window
 * through its presentation stack, the other gives it none. The shared helper reads the flag
 * between start and stop, and the caller looks at the editor again after the run has ended.
 */
#include "Features/DebugViews/AutoEdit/Runner/EditorAutoEditHost.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ToastCenter.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>

namespace velisto {

namespace {

constexpr const char* kWindow = R"(
import QtQuick
import Velisto.UI
AppWindow { visible: true }
)";

// The editor's adapter records the window it shows in and keeps the
// editor's own flag.
class EditorHostOutputsUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        VideoControllerViewModel::Medium medium;
        medium.id = "photo";
        // Just the folder is made, with no image at this path; these tests use the editor for its
        // flag and not for its picture.
        medium.url = test::makeTempDir("editor-host") / "none.png";
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.dispatcher = &dispatcher;
        editor = VideoControllerViewModel::create({medium}, 0, dependencies);
    }
    void TearDown() override {
        // The editor is released while the harness is still set up.
        editor.reset();
        QmlHarness::TearDown();
    }
    std::optional<Expected<void>> startAndStop(EditorAutoEditHost& host,
                                               std::optional<bool>& flagWhileRecording) {
        std::optional<Expected<void>> started;
        bool ended = false;
        auto run = MainTaskRun::start(
            [&]() -> MainTask<> {
                started = co_await host.startScreenRecording();
                // Read whether or not the start succeeded, so a failed start yields false here and
                // not an empty optional.
                flagWhileRecording = editor->screenRecording();
                co_await sleepFor(std::chrono::milliseconds(200));
                co_await host.stopScreenRecording();
            }(),
            {.onEnd = [&] { ended = true; }, .dispatcher = &dispatcher});
        EXPECT_TRUE(waitFor([&] { return ended; }));
        return started;
    }

    QtMainDispatcher dispatcher{&test::uiApplication()};
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    std::shared_ptr<VideoControllerViewModel> editor;
};

TEST_F(EditorHostOutputsUi, TheEditorsFlagIsOnWhileItsWindowIsRecorded) {
    ASSERT_TRUE(load(kWindow, {{"toastCenter", QVariant::fromValue(&toasts)},
                               {"deviceTraits", QVariant::fromValue(&traits)}}));
    // The host gets no window directly; the stack taken from the loaded window is its link to what
    // is recorded.
    auto* stack = qvariant_cast<PresentationStack*>(window()->property("presentationStack"));
    EditorAutoEditHost host(editor,
                            {.dispatcher = &dispatcher, .presentationStack = stack, .deviceTraits = &traits});
    std::optional<bool> flag;
    const auto started = startAndStop(host, flag);
    // The first half says that an answer came, the second that it was a success.
    ASSERT_TRUE(started && started->has_value());
    EXPECT_EQ(flag, true);
    EXPECT_FALSE(editor->screenRecording());
}

TEST_F(EditorHostOutputsUi, WithoutAWindowTheRunGoesOnUnrecorded) {
    EditorAutoEditHost host(editor, {.dispatcher = &dispatcher});
    std::optional<bool> flag;
    const auto started = startAndStop(host, flag);
    ASSERT_TRUE(started);
    ASSERT_FALSE(started->has_value());
    EXPECT_EQ(started->error().description, "Screen recording is not available");
    // An empty optional would not equal false, so this also shows that the run went on past the
    // failed start.
    EXPECT_EQ(flag, false);
}

} // namespace

} // namespace velisto
