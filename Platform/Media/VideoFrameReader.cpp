/*
 * Turns a video file into engine pixel buffers one frame at a time, with seeking and downscaling.
 * open() probes the file and opens a decoder, then matches the two by stream index and fixes
 * rotation and conversion size. readFrame() takes a raw frame, first from the pending queue and
 * then from the decoder, converts it at the stored size and turns it last. seek() decodes forward
 * from a key frame and leaves the frames it settled on in that queue, so the next reads start
 * there. Frames stay raw until they are read, so size and chroma changes also reach queued ones.
 */
#include "Platform/Media/VideoFrameReader.h"

#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/FrameRotation.h"
#include "Platform/Media/StreamDecoder.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace velisto {

// With an infinite tolerance before the target, seek() accepts the first frame it decodes that
// starts at or before the target, so nothing is decoded beyond it.
SeekTolerance SeekTolerance::fast() {
    return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
}

struct VideoFrameReader::Impl {
    ffmpeg::StreamDecoder decoder;
    AssetInfo asset;
    VideoTrackInfo track;
    VideoReaderOptions options;
    ffmpeg::FrameToBuffer converter;
    std::deque<ffmpeg::FramePtr> pending; // decoded, not yet returned
    int storedWidth = 0;                  // conversion size, before rotation
    int storedHeight = 0;
    int rotation = 0; // clockwise degrees applied to every frame

    // The conversion size: the upright size scaled into the options' box.
    void applyMaximumSize() {
        // The box applies to the upright picture, while the converter works before the turn, so a
        // quarter turn swaps the sides on the way in and back out. A 1920 x 1080 track at 90
        // degrees in a 1280 x 1280 box is 1080 x 1920 upright, scales by 2/3 to 720 x 1280, and is
        // stored as 1280 x 720.
        const bool swap = rotation % 180 != 0;
        double width = swap ? track.height : track.width;
        double height = swap ? track.width : track.height;
        double scale = 1.0;
        if (options.maximumWidth > 0)
            scale = std::min(scale, options.maximumWidth / width);
        if (options.maximumHeight > 0)
            scale = std::min(scale, options.maximumHeight / height);
        // A very flat picture must not round to zero: 4000 x 2 in a box 100 wide would be 0.05
        // high, and becomes 1.
        width = std::max(1.0, std::round(width * scale));
        height = std::max(1.0, std::round(height * scale));
        storedWidth = static_cast<int>(swap ? height : width);
        storedHeight = static_cast<int>(swap ? width : height);
    }

    // Queued frames precede whatever the decoder gives next, so they must go out first to keep
    // presentation order.
    Expected<ffmpeg::FramePtr> nextRaw() {
        if (!pending.empty()) {
            auto frame = std::move(pending.front());
            pending.pop_front();
            return frame;
        }
        return decoder.next();
    }

    Expected<VideoFrame> toVideoFrame(const AVFrame* frame) {
        auto buffer = converter.convert(frame, options.format, storedWidth, storedHeight, track.colorTags,
                                        options.chroma);
        if (!buffer)
            return std::unexpected(buffer.error());
        // The turn comes after conversion, so it works on the already reduced picture. Time and
        // duration still come from the decoded frame.
        if (rotation != 0) {
            auto turned = rotateClockwise(*buffer, rotation);
            if (!turned)
                return std::unexpected(turned.error());
            buffer = std::move(turned);
        }
        return VideoFrame{std::move(*buffer), decoder.frameTime(frame), decoder.frameDuration(frame)};
    }
};

Expected<VideoFrameReader> VideoFrameReader::open(const std::filesystem::path& path,
                                                  VideoReaderOptions options) {
    if (ffmpeg::avPixelFormat(options.format) == AV_PIX_FMT_NONE)
        return mediaError(MediaErrorCode::InvalidSettings, "This frame format is not available for video.",
                          "video frames are RGBA8, BGRA8, RGBA16, NV12 or P010");
    auto asset = probeAsset(path);
    if (!asset)
        return std::unexpected(asset.error());
    auto decoder = ffmpeg::StreamDecoder::open(path, AVMEDIA_TYPE_VIDEO, options.threadCount);
    if (!decoder)
        return std::unexpected(decoder.error());
    auto impl = std::make_unique<Impl>();
    impl->asset = std::move(*asset);
    impl->decoder = std::move(*decoder);
    impl->options = options;
    impl->converter = ffmpeg::FrameToBuffer(std::max(0, options.conversionThreads));
    // The dimensions, rotation and colour tags must belong to the stream being decoded, which need
    // not be the first one in the probe's list.
    for (const auto& track : impl->asset.videoTracks)
        if (track.streamIndex == impl->decoder.stream()->index)
            impl->track = track;
    // applyMaximumSize() divides by both sizes, so they have to be positive before it runs.
    if (impl->track.width <= 0 || impl->track.height <= 0)
        return mediaError(MediaErrorCode::OpenFailed, "The video has no picture size.",
                          "video stream of size 0 in " + path.filename().string());
    impl->rotation = options.orientation == FrameOrientation::Upright ? impl->track.rotationDegrees : 0;
    impl->applyMaximumSize();
    return VideoFrameReader(std::move(impl));
}

VideoFrameReader::VideoFrameReader(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
VideoFrameReader::VideoFrameReader(VideoFrameReader&&) noexcept = default;
VideoFrameReader& VideoFrameReader::operator=(VideoFrameReader&&) noexcept = default;
VideoFrameReader::~VideoFrameReader() = default;

const AssetInfo& VideoFrameReader::asset() const {
    return m_impl->asset;
}
const VideoTrackInfo& VideoFrameReader::track() const {
    return m_impl->track;
}
const VideoReaderOptions& VideoFrameReader::options() const {
    return m_impl->options;
}
// The stored size is the one before the turn: 1280 x 720 at 90 degrees is reported as 720 wide.
int VideoFrameReader::outputWidth() const {
    return m_impl->rotation % 180 == 0 ? m_impl->storedWidth : m_impl->storedHeight;
}
int VideoFrameReader::outputHeight() const {
    return m_impl->rotation % 180 == 0 ? m_impl->storedHeight : m_impl->storedWidth;
}

Expected<std::optional<VideoFrame>> VideoFrameReader::readFrame() {
    auto raw = m_impl->nextRaw();
    if (!raw)
        return std::unexpected(raw.error());
    // An empty pointer is the end of the stream, reported as a value and not as an error.
    if (!*raw)
        return std::optional<VideoFrame>{};
    auto frame = m_impl->toVideoFrame(raw->get());
    if (!frame)
        return std::unexpected(frame.error());
    return std::optional<VideoFrame>(std::move(*frame));
}

void VideoFrameReader::setMaximumSize(int maximumWidth, int maximumHeight) {
    m_impl->options.maximumWidth = maximumWidth;
    m_impl->options.maximumHeight = maximumHeight;
    m_impl->applyMaximumSize();
}

void VideoFrameReader::setChromaUpsampling(ChromaUpsampling chroma) {
    m_impl->options.chroma = chroma;
}

Expected<void> VideoFrameReader::seek(double seconds, SeekTolerance tolerance) {
    if (!std::isfinite(seconds))
        return mediaError(MediaErrorCode::InvalidSettings, "The requested time is not valid.",
                          "seek to a time that is not finite");
    Impl& impl = *m_impl;
    // Frames queued by an earlier seek belong to the old position and would otherwise be returned
    // first.
    impl.pending.clear();
    if (auto rc = impl.decoder.seek(seconds); !rc)
        return rc;
    // Half a tick of slack so that a time computed as index / fps lands on that frame.
    const double slack = 0.5 * av_q2d(impl.decoder.stream()->time_base);
    ffmpeg::FramePtr candidate; // the latest frame that starts at or before the target
    // An exact seek to 0.10 s at 25 fps makes the frames at 0.00, 0.04 and 0.08 the candidate in
    // turn. The frame at 0.12 ends the loop, and 0.08 and 0.12 are queued in that order.
    for (;;) {
        auto raw = impl.decoder.next();
        if (!raw)
            return std::unexpected(raw.error());
        if (!*raw)
            break;
        const double t = impl.decoder.frameTime(raw->get());
        if (t <= seconds + slack) {
            if (t >= seconds - tolerance.before - slack) { // within tolerance: take it
                impl.pending.push_back(std::move(*raw));
                return {};
            }
            candidate = std::move(*raw);
            continue;
        }
        // The first frame after the target: the candidate is on screen at the
        // target; without one the target lies before the first frame.
        if (candidate)
            impl.pending.push_back(std::move(candidate));
        // This frame has already left the decoder, so it is queued too, or playback would skip it
        // after the candidate.
        impl.pending.push_back(std::move(*raw));
        return {};
    }
    if (candidate) // past the last frame's start: the last frame
        impl.pending.push_back(std::move(candidate));
    return {};
}

} // namespace velisto
