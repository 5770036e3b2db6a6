#include "Platform/UI/ScreenRecorder.h"

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/VideoWriter.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace velisto {

namespace {

constexpr int kNotRecordingCode = 2;
// Distinct frames waiting for the encoder at most; past it a tick repeats
// the frame queued last instead of adding a new one, which keeps the rate
// and bounds the memory when the encoder falls behind.
constexpr std::size_t kMaxPendingFrames = 60;

// The frame as the encoder takes it, `width` x `height` (even): the odd
// column or row of the window is cut off; a window resized since the start
// is scaled to the recording's size.
Expected<PixelBuffer> pixelBuffer(const QImage& image, int width, int height) {
    QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.width() < width || rgba.height() < height || rgba.width() > width + 1 ||
        rgba.height() > height + 1)
        rgba = rgba.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, width, height);
    if (!buffer)
        return std::unexpected(buffer.error());
    const int rows = std::min(height, rgba.height());
    const auto rowBytes = static_cast<std::size_t>(std::min(width, rgba.width())) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(buffer->row<std::byte>(y), rgba.constScanLine(y), rowBytes);
    return buffer;
}

} // namespace

Error screenRecordingUnavailableError(std::string detail) {
    Error error = makeError(kScreenRecordingErrorDomain, 1, "Screen recording is not available").error();
    error.detail = std::move(detail);
    return error;
}

Expected<std::filesystem::path> screenRecordingFileURL(std::chrono::system_clock::time_point stopTime) {
    auto folder = ensureContainerDirectory("", AppDirectory::Temporary);
    if (!folder)
        return std::unexpected(folder.error());
    // Whole seconds and the fraction apart: one division of the tick count
    // would round the fraction away from what the clock said.
    const auto sinceEpoch = stopTime.time_since_epoch();
    const auto whole = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const double seconds =
        static_cast<double>(whole.count()) + std::chrono::duration<double>(sinceEpoch - whole).count();
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed);
    return *folder / ("screen_recording_" + std::string(text, written.ptr) + ".mp4");
}

// The encoding thread of one recording: opens the writer, appends the frames
// handed to it in order and, when told, finishes the file and moves it into
// place. Reports reach the recorder through its event queue; the recorder
// joins this thread before it goes away, so a report never finds it gone
// mid-call, and Qt drops reports still queued when it is destroyed. A thread
// of its own rather than a background job: it waits for frames for as long
// as the recording lasts, which would hold a worker the renders need.
class ScreenRecorder::Encoder {
public:
    Encoder(ScreenRecorder* owner, std::filesystem::path provisional, VideoWriterSettings settings)
        : m_owner(owner), m_provisional(std::move(provisional)), m_settings(std::move(settings)),
          m_thread([this] { run(); }) {}

    ~Encoder() {
        {
            std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void append(const QImage& image, int count) {
        {
            std::lock_guard lock(m_mutex);
            if (m_pending.size() >= kMaxPendingFrames)
                m_pending.back().count += count;
            else
                m_pending.push_back({image, count});
        }
        m_wake.notify_all();
    }

    void finish(std::filesystem::path destination) {
        {
            std::lock_guard lock(m_mutex);
            m_destination = std::move(destination);
        }
        m_wake.notify_all();
    }

private:
    struct Frame {
        QImage image;
        int count = 1;
    };

    void run() {
        auto writer = VideoWriter::create(m_provisional, m_settings);
        report([result = writer ? Expected<void>{} : Expected<void>(std::unexpected(writer.error()))](
                   ScreenRecorder& owner) mutable { owner.finishStart(std::move(result)); });
        std::optional<Error> failure;
        if (!writer)
            failure = writer.error();
        for (;;) {
            Frame frame;
            std::filesystem::path destination;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_cancelled || !m_pending.empty() || m_destination; });
                if (m_cancelled)
                    return; // the writer's destructor removes the unfinished file
                if (!m_pending.empty()) {
                    frame = std::move(m_pending.front());
                    m_pending.pop_front();
                } else {
                    destination = *m_destination;
                }
            }
            if (destination.empty()) {
                if (!failure)
                    failure = encode(*writer, frame);
                continue;
            }
            auto written = failure ? Expected<std::filesystem::path>(std::unexpected(*failure))
                                   : complete(*writer, destination);
            report([written = std::move(written)](ScreenRecorder& owner) mutable {
                owner.finishStop(std::move(written));
            });
            return;
        }
    }

    std::optional<Error> encode(VideoWriter& writer, const Frame& frame) {
        auto buffer = pixelBuffer(frame.image, m_settings.width, m_settings.height);
        if (!buffer)
            return buffer.error();
        for (int i = 0; i < frame.count; ++i) {
            if (auto appended = writer.appendFrame(*buffer); !appended)
                return appended.error();
        }
        return std::nullopt;
    }

    Expected<std::filesystem::path> complete(VideoWriter& writer, const std::filesystem::path& destination) {
        if (auto finished = writer.finish(); !finished)
            return std::unexpected(finished.error());
        std::error_code ec;
        std::filesystem::rename(m_provisional, destination, ec);
        if (ec) {
            // The move's error is the one to report; clearing the provisional
            // file is best effort and must not overwrite it.
            std::error_code removeError;
            std::filesystem::remove(m_provisional, removeError);
            return makeError(kScreenRecordingErrorDomain, 3, "The screen recording could not be saved",
                             destination.string() + ": " + ec.message());
        }
        return destination;
    }

    template <class F>
    void report(F&& body) {
        ScreenRecorder* owner = m_owner;
        QMetaObject::invokeMethod(
            owner, [owner, body = std::forward<F>(body)]() mutable { body(*owner); }, Qt::QueuedConnection);
    }

    ScreenRecorder* m_owner;
    std::filesystem::path m_provisional;
    VideoWriterSettings m_settings;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Frame> m_pending;
    std::optional<std::filesystem::path> m_destination;
    bool m_cancelled = false;
    // Last: starts once everything it reads is made.
    std::thread m_thread;
};

ScreenRecorder::ScreenRecorder(QObject* parent) : QObject(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1000 / kFramesPerSecond);
    connect(&m_timer, &QTimer::timeout, this, &ScreenRecorder::tick);
}

ScreenRecorder::~ScreenRecorder() {
    m_timer.stop();
    m_encoder.reset();
}

void ScreenRecorder::setWindow(QQuickWindow* window) {
    if (m_window == window)
        return;
    disconnect(m_frameSwapped);
    m_window = window;
    // frameSwapped comes from the render thread; the context makes it queued.
    if (window)
        m_frameSwapped = connect(window, &QQuickWindow::frameSwapped, this, [this] { m_redrew = true; });
}

bool ScreenRecorder::isAvailable() const {
    return m_window && m_window->isVisible() && m_window->isExposed();
}

void ScreenRecorder::startRecording(std::function<void(Expected<void>)> done) {
    const auto refuse = [this, &done](std::string why) {
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done), why = std::move(why)] {
                done(std::unexpected(screenRecordingUnavailableError(why)));
            },
            Qt::QueuedConnection);
    };
    if (m_state != State::Idle)
        return refuse("a recording is already running");
    if (!isAvailable())
        return refuse("the app's window is not shown");
    QImage first = m_window->grabWindow();
    const int width = first.width() & ~1;
    const int height = first.height() & ~1;
    if (first.isNull() || width < 2 || height < 2)
        return refuse("the window could not be grabbed");
    auto folder = ensureContainerDirectory("", AppDirectory::Temporary);
    if (!folder)
        return refuse(folder.error().detail);

    VideoWriterSettings settings;
    settings.container = ContainerFormat::MP4;
    settings.codec = VideoCodec::H264;
    settings.width = width;
    settings.height = height;
    settings.frameRateNumerator = kFramesPerSecond;
    settings.frameRateDenominator = 1;
    // Filmed while the app animates: keep up rather than squeeze.
    settings.encoderPreset = "veryfast";
    settings.threadCount = 2;

    m_startDone = std::move(done);
    m_state = State::Starting;
    m_encoder = std::make_unique<Encoder>(this, *folder / (".screen-recording-" + makeUUIDString() + ".mp4"),
                                          std::move(settings));
    m_newest = std::move(first);
    m_redrew = false;
    m_encoder->append(m_newest, 1);
    m_framesQueued = 1;
    m_clock.start();
    m_timer.start();
}

void ScreenRecorder::stopRecording(std::filesystem::path destination,
                                   std::function<void(Expected<std::filesystem::path>)> done) {
    if (!isRecording()) {
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done)] {
                done(makeError(kScreenRecordingErrorDomain, kNotRecordingCode,
                               "No screen recording is running"));
            },
            Qt::QueuedConnection);
        return;
    }
    queueDueFrames();
    m_timer.stop();
    m_state = State::Stopping;
    m_stopDone = std::move(done);
    m_encoder->finish(std::move(destination));
}

void ScreenRecorder::tick() {
    if (m_state == State::Starting || m_state == State::Recording)
        queueDueFrames();
}

void ScreenRecorder::queueDueFrames() {
    // Frame n shows at n / 30 s: every frame whose time has come is queued.
    const std::int64_t due = m_clock.elapsed() * kFramesPerSecond / 1000 + 1;
    const auto count = static_cast<int>(due - m_framesQueued);
    if (count <= 0)
        return;
    if (m_redrew && m_window) {
        QImage grabbed = m_window->grabWindow();
        if (!grabbed.isNull())
            m_newest = std::move(grabbed);
        m_redrew = false;
    }
    m_encoder->append(m_newest, count);
    m_framesQueued = due;
}

void ScreenRecorder::finishStart(Expected<void> opened) {
    if (!opened) {
        VELISTO_LOG_ERROR("The screen recorder could not open its encoder: ", opened.error().description, " ",
                          opened.error().detail);
        // A recording stopped meanwhile hears of the failure from its stop.
        if (m_state == State::Starting) {
            m_timer.stop();
            m_encoder.reset();
            m_state = State::Idle;
        }
        opened = std::unexpected(screenRecordingUnavailableError(opened.error().description));
    } else if (m_state == State::Starting) {
        m_state = State::Recording;
    }
    if (auto done = std::exchange(m_startDone, nullptr))
        done(std::move(opened));
}

void ScreenRecorder::finishStop(Expected<std::filesystem::path> written) {
    m_encoder.reset();
    m_state = State::Idle;
    m_newest = QImage();
    if (auto done = std::exchange(m_stopDone, nullptr))
        done(std::move(written));
}

} // namespace velisto
