#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/MediaTypes.h"
#include "Platform/Media/VideoWriter.h"
#include "TuCommon/Error.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace velisto {

struct ExportSettings {
    ContainerFormat container = ContainerFormat::MP4;
    VideoCodec codec = VideoCodec::HEVC;
    int width = 0; // output size; 0 x 0 keeps the source's upright size (made even)
    int height = 0;
    std::optional<std::int64_t> bitRate;
    int bitDepth = 8;
    ColorTags colorTags = rec709ColorTags(); // tags of the output (the hook's output is taken to be in them)
    std::optional<GeoLocation> location;     // replaces the source's location when set
    // None, AAC, PCM or PassThrough of the source's first audio track.
    AudioMode audio = AudioMode::PassThrough;
    std::optional<bool> fastStart; // none: on for MP4, off for MOV
    double startTime = 0;          // seconds of the source to export: [start, start + duration)
    double duration = std::numeric_limits<double>::infinity();
    PixelFormat frameFormat = PixelFormat::RGBA16; // what the frame hook receives
    std::string encoderPreset = "medium";
    // Decoder and encoder threads (each with the conversion of its pictures); 0 sizes them to the machine.
    int decodeThreads = 0;
    int encodeThreads = 0;

    bool operator==(const ExportSettings&) const = default;
};

// Grades one decoded frame: takes the upright source frame and its time in
// seconds and returns the output frame (any engine format; scaled to the
// output size when its size differs). An error ends the export.
using ExportFrameHook = std::function<Expected<PixelBuffer>(const PixelBuffer& frame, double seconds)>;

// Whether a frame hook may grade several frames at once (it is thread-safe)
// or must be called for one frame at a time, in order.
enum class FrameHookThreading { oneAtATime, concurrent };

// Decodes a video, passes every frame through the hook and encodes the
// result, with the source's audio passed through or re-encoded and its
// metadata (creation date, location) carried over. Frames are written upright
// at the source's nominal frame rate. Nothing is left at the destination
// unless the export succeeds; an existing file there is replaced only then.
// A source that is damaged part way (see StreamDecoder), or whose frames end
// before the range does, fails with damagedClipError() naming the time.
//
// The frames flow through a pipeline: decoding runs ahead, the hook grades
// (several frames at once when it is concurrent) and the encoder takes the
// graded frames in order, a few frames in flight at most; the output is
// the same frame for frame as grading one frame after another would give.
//
// Threads: run() blocks the calling thread (a worker, never the main
// thread) while the stages run on oneTBB's workers; the hook and the
// progress handler are called there (the progress handler one call at a
// time, in order; the UI layer marshals progress to the main thread).
// cancel() may be called from any thread; every stage stops at its next
// frame, and run() then fails with MediaErrorCode::Cancelled. A failure of
// any stage stops the others the same way and is what run() returns.
class ExportSession {
public:
    ExportSession(std::filesystem::path source, std::filesystem::path destination,
                  ExportSettings settings = {});

    void setFrameHook(ExportFrameHook hook, FrameHookThreading threading = FrameHookThreading::oneAtATime) {
        m_hook = std::move(hook);
        m_hookThreading = threading;
    }
    // Called with the fraction done, 0..1, rising; 1 once the file is complete.
    void setProgressHandler(std::function<void(double)> handler) { m_progressHandler = std::move(handler); }

    Expected<void> run();
    void cancel() { m_cancelled = true; }

    bool isCancelled() const { return m_cancelled; }
    double progress() const { return m_progress; }
    const std::filesystem::path& destination() const { return m_destination; }

private:
    void report(double fraction);

    std::filesystem::path m_source;
    std::filesystem::path m_destination;
    ExportSettings m_settings;
    ExportFrameHook m_hook;
    FrameHookThreading m_hookThreading = FrameHookThreading::oneAtATime;
    std::function<void(double)> m_progressHandler;
    std::atomic<bool> m_cancelled{false};
    std::atomic<double> m_progress{0};
};

} // namespace velisto
