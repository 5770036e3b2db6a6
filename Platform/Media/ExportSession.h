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
    int decodeThreads = 2;
    int encodeThreads = 4;

    bool operator==(const ExportSettings&) const = default;
};

// Grades one decoded frame: takes the upright source frame and its time in
// seconds and returns the output frame (any engine format; scaled to the
// output size when its size differs). An error ends the export.
using ExportFrameHook = std::function<Expected<PixelBuffer>(const PixelBuffer& frame, double seconds)>;

// Decodes a video, passes every frame through the hook and encodes the
// result, with the source's audio passed through or re-encoded and its
// metadata (creation date, location) carried over. Frames are written upright
// at the source's nominal frame rate. Nothing is left at the destination
// unless the export succeeds; an existing file there is replaced only then.
// A source that is damaged part way (see StreamDecoder), or whose frames end
// before the range does, fails with damagedClipError() naming the time.
//
// Threads: run() blocks and runs the hook and the progress handler on the
// calling thread (a worker; the UI layer marshals progress to the main
// thread). cancel() may be called from any thread; it stops run() at the
// next frame, which then fails with MediaErrorCode::Cancelled.
class ExportSession {
public:
    ExportSession(std::filesystem::path source, std::filesystem::path destination,
                  ExportSettings settings = {});

    void setFrameHook(ExportFrameHook hook) { m_hook = std::move(hook); }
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
    std::function<void(double)> m_progressHandler;
    std::atomic<bool> m_cancelled{false};
    std::atomic<double> m_progress{0};
};

} // namespace velisto
