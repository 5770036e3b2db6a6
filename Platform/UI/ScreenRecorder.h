#pragma once

#include "TuCommon/Error.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace velisto {

inline constexpr const char* kScreenRecordingErrorDomain = "ScreenRecording";

// The error of a recorder that cannot record: domain "ScreenRecording",
// code 1, "Screen recording is not available". `detail` says why.
Error screenRecordingUnavailableError(std::string detail = {});

// Where a recording stopped at `stopTime` goes: "screen_recording_" + the
// seconds since 1970 (the shortest decimal that reads back as the same
// double) + ".mp4", in the app's temporary folder, which is created.
Expected<std::filesystem::path>
screenRecordingFileURL(std::chrono::system_clock::time_point stopTime = std::chrono::system_clock::now());

// Films the app's own window, nothing else of the screen, into an H.264 MP4
// without sound. The window's frames are grabbed on the GUI thread at a
// constant 30 frames a second of wall time: a tick that finds nothing
// redrawn since the last grab repeats the newest frame, and ticks a busy
// thread missed are caught up, so the file's length matches the time filmed.
// The frame size is the window's pixel size at the start, cut to even
// numbers. Frames are encoded by VideoWriter on the recorder's own thread,
// which the recorder joins; nothing on that thread holds the recorder.
//
// One recording at a time. The file is written under a provisional hidden
// name and moved to the destination given to stopRecording() only when it
// is complete, so a failed or abandoned recording leaves no file. Main
// thread only; completions run on the main thread, never inside the call.
class ScreenRecorder : public QObject {
    Q_OBJECT

public:
    static constexpr int kFramesPerSecond = 30;

    explicit ScreenRecorder(QObject* parent = nullptr);
    // Abandons a recording (its file is removed) and joins the encoder.
    ~ScreenRecorder() override;

    // The window filmed; none makes the recorder unavailable.
    void setWindow(QQuickWindow* window);
    QQuickWindow* window() const { return m_window; }

    // A window is set, shown and exposed.
    bool isAvailable() const;
    // From a start request until stopRecording() or a failed start.
    bool isRecording() const { return m_state == State::Starting || m_state == State::Recording; }

    // Starts filming. `done` gets nothing once the encoder is open, or the
    // unavailable error (with the cause in `detail`) when the recorder is
    // unavailable, already recording, or the first frame or the encoder
    // fails; the recorder is then idle again.
    void startRecording(std::function<void(Expected<void>)> done);
    // Stops filming, finishes the file and moves it to `destination`. `done`
    // gets the destination, or the error of the encoder or of the move (no
    // file is left then); a recorder that is not recording answers with a
    // "ScreenRecording" error of code 2.
    void stopRecording(std::filesystem::path destination,
                       std::function<void(Expected<std::filesystem::path>)> done);

    // Frames handed to the encoder so far in this recording, repeats included.
    std::int64_t framesQueued() const { return m_framesQueued; }

private:
    enum class State { Idle, Starting, Recording, Stopping };
    class Encoder;

    void tick();
    void queueDueFrames();
    void finishStart(Expected<void> opened);
    void finishStop(Expected<std::filesystem::path> written);

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameSwapped;
    State m_state = State::Idle;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QImage m_newest;
    bool m_redrew = false;
    std::int64_t m_framesQueued = 0;
    std::unique_ptr<Encoder> m_encoder;
    std::function<void(Expected<void>)> m_startDone;
    std::function<void(Expected<std::filesystem::path>)> m_stopDone;
};

} // namespace velisto
