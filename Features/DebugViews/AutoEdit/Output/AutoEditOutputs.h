#pragma once

#include "Features/DebugViews/AutoEdit/Output/AutoEditPresenter.h"
#include "Features/DebugViews/AutoEdit/Output/AutoEditScreenRecording.h"
#include "Features/DebugViews/AutoEdit/Output/VideoLibrarySaver.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/PresentationStack.h"
#include "Platform/UI/ScreenRecorder.h"
#include "TuCommon/Error.h"
#include "TuCommon/MainTask.h"

#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velisto {

// What an auto edit run ends with, in the shape the runner awaits: the
// screen recording around a run (the window of `stack` is the one filmed),
// its library save, the run errors and the share stand-in, shown over that
// window. One per open editor; the editor's host forwards to it.
//
// Main thread only. A task still waiting when this object goes never
// resumes, which ends its run.
class AutoEditOutputs {
public:
    struct Dependencies {
        // The app window's stack; without one nothing records or shows.
        QPointer<PresentationStack> stack;
        // None: a phone.
        QPointer<const DeviceTraits> deviceTraits;
        // The editor's `screenRecording` flag; required.
        std::function<void(bool)> setScreenRecording;
        // Default: a saver of its own on the shared library.
        std::shared_ptr<VideoLibrarySaver> librarySaver;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
    };

    explicit AutoEditOutputs(Dependencies dependencies);
    AutoEditOutputs(const AutoEditOutputs&) = delete;
    AutoEditOutputs& operator=(const AutoEditOutputs&) = delete;

    // The rules of AutoEditScreenRecording: an unavailable or refused
    // recorder is the "Screen recording is not available" error, the flag
    // cleared; the stop does not wait for the library save.
    MainTask<Expected<void>> startScreenRecording();
    MainTask<> stopScreenRecording();
    // Waits for a presenter (about 2 s at most), then shows the alert.
    void showRunError(std::string title, std::string message);
    // Waits for a presenter, then shows the share stand-in; `runName`
    // ("Phased render", "Staggered export") begins the log lines.
    void shareFiles(std::vector<std::filesystem::path> files, std::string runName);

    ScreenRecorder& recorder() { return m_recorder; }
    AutoEditScreenRecording& recording() { return m_recording; }
    AutoEditPresenter& presenter() { return m_presenter; }

private:
    QPointer<PresentationStack> m_stack;
    ScreenRecorder m_recorder;
    AutoEditScreenRecording m_recording;
    AutoEditPresenter m_presenter;
};

} // namespace velisto
