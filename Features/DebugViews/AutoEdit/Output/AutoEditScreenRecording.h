#pragma once

#include "Features/DebugViews/AutoEdit/Output/VideoLibrarySaver.h"
#include "Platform/UI/ScreenRecorder.h"
#include "TuCommon/Error.h"
#include "TuCommon/MainDispatcher.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace velisto {

// The screen recording around an auto edit run: starts and stops the app's
// window recorder, keeps the editor's `screenRecording` flag, and hands each
// finished recording to the photo library.
//
// - Start: an unavailable recorder fails with the recorder's "Screen
//   recording is not available" error and leaves the flag alone; otherwise
//   the flag goes true and the start is awaited. A start the recorder
//   refuses or fails clears the flag again and fails with that same error,
//   so callers treat it like an unavailable recorder and run on unrecorded.
// - Stop: returns at once while the recorder is not recording. Otherwise the
//   file "screen_recording_<seconds since 1970>.mp4" is written into the
//   app's temporary folder, its library save is started (on the next turn,
//   and only while this object lives), and `done` runs without waiting for
//   the save; the flag is cleared last. A recording is deleted once the
//   library holds its copy, and kept when the save fails.
// Failures are logged: "Error stopping screen recording: ...", "Failed to
// save video to photo library: ...".
//
// Main thread only; completions run on the main thread.
class AutoEditScreenRecording {
public:
    struct Dependencies {
        // Required; outlives this object.
        ScreenRecorder* recorder = nullptr;
        // The editor's flag; required.
        std::function<void(bool)> setScreenRecording;
        // Default: a saver of its own on the shared library.
        std::shared_ptr<VideoLibrarySaver> librarySaver;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
        // Where a stop writes; default screenRecordingFileURL() at the stop.
        std::function<Expected<std::filesystem::path>()> recordingURL;
    };

    explicit AutoEditScreenRecording(Dependencies dependencies);
    AutoEditScreenRecording(const AutoEditScreenRecording&) = delete;
    AutoEditScreenRecording& operator=(const AutoEditScreenRecording&) = delete;

    bool isRecording() const { return m_recorder.isRecording(); }

    void startScreenRecording(std::function<void(Expected<void>)> done);
    void stopScreenRecording(std::function<void()> done);

    // Told when a stop's library save has ended: the recording's path and
    // the outcome. For tests and logs.
    std::function<void(const std::filesystem::path&, const Expected<void>&)> onSaveFinished;

private:
    void saveRecording(const std::filesystem::path& url);

    ScreenRecorder& m_recorder;
    std::function<void(bool)> m_setScreenRecording;
    std::shared_ptr<VideoLibrarySaver> m_librarySaver;
    MainDispatcher& m_dispatcher;
    std::function<Expected<std::filesystem::path>()> m_recordingURL;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace velisto
