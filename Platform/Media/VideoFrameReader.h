#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/MediaTypes.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace velisto {

enum class FrameOrientation {
    AsStored, // frames as the stream stores them; rotation left to the caller
    Upright,  // the track's rotation applied, as a viewer shows it
};

struct VideoReaderOptions {
    // RGBA8, BGRA8, RGBA16 (RGBA64), NV12 or P010. Half and float frames come
    // from the engine's conversions, not from here.
    PixelFormat format = PixelFormat::RGBA8;
    FrameOrientation orientation = FrameOrientation::AsStored;
    // Frames are scaled down to fit this box (presentation orientation), keeping
    // the aspect; 0 = no limit. Never scaled up.
    int maximumWidth = 0;
    int maximumHeight = 0;
    int threadCount = 1; // decoder threads; 0: one per core
    // Threads that turn each decoded picture into the frame format; 0: one per core.
    int conversionThreads = 1;
    ChromaUpsampling chroma = ChromaUpsampling::interpolate;

    bool operator==(const VideoReaderOptions&) const = default;
};

// How far a seek may land from the requested time. Zero on both sides is an
// exact seek: the frame shown at that time. Infinite tolerances are a fast
// seek: the key frame at or before the time.
struct SeekTolerance {
    double before = 0;
    double after = 0;

    static SeekTolerance exact() { return {0, 0}; }
    static SeekTolerance fast();
    bool isExact() const { return before <= 0 && after <= 0; }
    bool operator==(const SeekTolerance&) const = default;
};

struct VideoFrame {
    PixelBuffer buffer;  // tagged with the colour space of the stream's tags
    double time = 0;     // presentation time, seconds from the asset's start
    double duration = 0; // seconds
};

// Decodes the first video track of a file into engine pixel buffers, in
// presentation order. Not thread-safe: one owner (a decode thread) at a time.
class VideoFrameReader {
public:
    static Expected<VideoFrameReader> open(const std::filesystem::path& path,
                                           VideoReaderOptions options = {});

    VideoFrameReader(VideoFrameReader&&) noexcept;
    VideoFrameReader& operator=(VideoFrameReader&&) noexcept;
    ~VideoFrameReader();

    const AssetInfo& asset() const;
    const VideoTrackInfo& track() const;
    const VideoReaderOptions& options() const;
    // Size of the frames this reader produces (after orientation and scaling).
    int outputWidth() const;
    int outputHeight() const;

    // The next frame, or nullopt after the last one.
    Expected<std::optional<VideoFrame>> readFrame();

    // Changes the downscale box (as the options' maximum width and height,
    // 0 = no limit) for the frames read from now on.
    void setMaximumSize(int maximumWidth, int maximumHeight);
    void setChromaUpsampling(ChromaUpsampling chroma);

    // Positions the reader so that readFrame() returns the frame shown at
    // `seconds` (exact), or any frame within the tolerance. Times past the end
    // give the last frame; times before the start the first one.
    Expected<void> seek(double seconds, SeekTolerance tolerance = SeekTolerance::exact());

private:
    struct Impl;
    explicit VideoFrameReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace velisto
