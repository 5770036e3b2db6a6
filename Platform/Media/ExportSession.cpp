#include "Platform/Media/ExportSession.h"

#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoFrameReader.h"

extern "C" {
#include <libavutil/rational.h>
}

#include <tbb/parallel_pipeline.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace velisto {

namespace {

int evenAtLeastTwo(int value) {
    return std::max(2, value / 2 * 2);
}

Expected<VideoWriterSettings> writerSettingsFor(const ExportSettings& s, const VideoFrameReader& reader,
                                                const std::filesystem::path& source, double start,
                                                double end) {
    const VideoTrackInfo& track = reader.track();
    const AssetInfo& asset = reader.asset();
    VideoWriterSettings out;
    out.container = s.container;
    out.codec = s.codec;
    out.width = evenAtLeastTwo(s.width > 0 ? s.width : track.presentationWidth());
    out.height = evenAtLeastTwo(s.height > 0 ? s.height : track.presentationHeight());
    const AVRational rate = av_d2q(track.frameRate, 100000);
    out.frameRateNumerator = rate.num;
    out.frameRateDenominator = rate.den;
    out.bitRate = s.bitRate;
    out.bitDepth = s.bitDepth;
    out.colorTags = s.colorTags;
    out.encoderPreset = s.encoderPreset;
    out.fastStart = s.fastStart;
    out.threadCount = s.encodeThreads;
    out.pictureBitDepth = track.bitsPerComponent;
    out.creationDate = asset.creationDate;
    out.location = s.location ? s.location : asset.location;
    for (const auto& [key, value] : asset.metadata)
        if (key != kQuickTimeLocationKey && key != "location" && key != "creation_time" &&
            key != kQuickTimeCreationDateKey && key != "encoder" && !key.starts_with("major_brand") &&
            key != "minor_version" && key != "compatible_brands")
            out.metadata[key] = value;
    if (s.audio != AudioMode::None && !asset.audioTracks.empty()) {
        if (s.audio == AudioMode::Samples)
            return mediaError(MediaErrorCode::InvalidSettings, "An export takes its sound from the source.",
                              "Samples audio mode in an export");
        out.audio.mode = s.audio;
        out.audio.source = source;
        out.audio.sourceStart = start;
        out.audio.sourceEnd = end;
    }
    return out;
}

// Frames alive in the pipeline at once (decoded, being graded or waiting for
// the encoder): enough for the stages to overlap and for a few grades
// to run side by side, bounded so that their buffers (the decoded frame, the
// grade's copy and its result, about three frames' worth each) stay within
// about 512 MB; never fewer than three, never more than eight.
std::size_t framesInFlight(int width, int height, PixelFormat frameFormat) {
    constexpr std::int64_t kBudgetBytes = std::int64_t{512} << 20;
    std::int64_t frameBytes = 0;
    for (int plane = 0; plane < planeCount(frameFormat); ++plane)
        frameBytes +=
            std::int64_t{bytesPerElement(frameFormat, plane)} * width * height / (plane == 0 ? 1 : 4);
    const std::int64_t frames = kBudgetBytes / std::max<std::int64_t>(1, 3 * frameBytes);
    return static_cast<std::size_t>(std::clamp<std::int64_t>(frames, 3, 8));
}

} // namespace

ExportSession::ExportSession(std::filesystem::path source, std::filesystem::path destination,
                             ExportSettings settings)
    : m_source(std::move(source)), m_destination(std::move(destination)), m_settings(std::move(settings)) {}

void ExportSession::report(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction <= m_progress)
        return;
    m_progress = fraction;
    if (m_progressHandler)
        m_progressHandler(fraction);
}

Expected<void> ExportSession::run() {
    const auto cancelled = [] {
        return mediaError(MediaErrorCode::Cancelled, "The export was cancelled.", "export cancelled");
    };
    if (m_cancelled)
        return cancelled();
    VideoReaderOptions readerOptions;
    readerOptions.format = m_settings.frameFormat;
    readerOptions.orientation = FrameOrientation::Upright;
    readerOptions.threadCount = m_settings.decodeThreads;
    readerOptions.conversionThreads = m_settings.decodeThreads;
    auto reader = VideoFrameReader::open(m_source, readerOptions);
    if (!reader)
        return std::unexpected(reader.error());
    const VideoTrackInfo& track = reader->track();
    const double length = track.duration > 0 ? track.duration : reader->asset().duration;
    if (!(length > 0) || !(track.frameRate > 0))
        return mediaError(MediaErrorCode::InvalidDuration, "The video has no length to export.",
                          "duration " + std::to_string(length) + " s, " + std::to_string(track.frameRate) +
                              " fps");
    const double start =
        std::clamp(std::isfinite(m_settings.startTime) ? m_settings.startTime : 0.0, 0.0, length);
    const double end = std::min(length, start + std::max(0.0, m_settings.duration));
    if (!(end > start))
        return mediaError(MediaErrorCode::InvalidDuration, "The part of the video to export is empty.",
                          "time range " + std::to_string(start) + " to " + std::to_string(end));
    auto settings = writerSettingsFor(m_settings, *reader, m_source, start, end);
    if (!settings)
        return std::unexpected(settings.error());
    auto writer = VideoWriter::create(m_destination, *settings);
    if (!writer)
        return std::unexpected(writer.error());
    // Frames that go back to 4:2:0 at the size they were decoded at keep the
    // source's chroma samples rather than a softened copy of them.
    if (writer->halvesChromaBothWays() && settings->width == reader->outputWidth() &&
        settings->height == reader->outputHeight())
        reader->setChromaUpsampling(ChromaUpsampling::repeat);
    if (start > 0)
        if (auto rc = reader->seek(start); !rc)
            return std::unexpected(rc.error());

    const double frameLength = 1.0 / track.frameRate;
    const double slack = 0.25 * frameLength;
    double covered = start; // end time of the last frame written

    // The first failure of any stage; every stage stops at its next frame
    // once there is one, or once the export is cancelled.
    std::mutex failureMutex;
    std::optional<Error> failure;
    std::atomic<bool> failed{false};
    const auto fail = [&](Error error) {
        std::lock_guard lock(failureMutex);
        if (!failure)
            failure = std::move(error);
        failed = true;
    };
    const auto stopping = [&] { return m_cancelled || failed; };

    // Decode (in order) -> grade (in parallel when the hook allows) ->
    // convert for the encoder (in parallel) -> encode (in order). A stage that meets a stopped export passes
    // nothing on, so the frames in flight are freed where they are.
    struct Stage {
        VideoFrame decoded;   // its buffer is freed once converted
        EncoderFrame encoded; // converted for the encoder
    };
    using Frame = std::shared_ptr<Stage>;
    // The frames' buffers (decoded, graded and the grade's own) come from a
    // pool while the run lasts, so that their pages are mapped once.
    const std::size_t inFlight = framesInFlight(
        std::max(settings->width, std::abs(track.presentationWidth())),
        std::max(settings->height, std::abs(track.presentationHeight())), m_settings.frameFormat);
    const PixelBufferPool pool(3 * inFlight);
    const auto decode = [&](tbb::flow_control& control) -> Frame {
        const PixelBufferPool::Use use(pool);
        for (;;) {
            if (stopping()) {
                control.stop();
                return nullptr;
            }
            auto frame = reader->readFrame();
            if (!frame) { // a damaged clip names the time it failed at
                fail(std::move(frame.error()));
                control.stop();
                return nullptr;
            }
            if (!*frame || (*frame)->time >= end - slack) {
                control.stop();
                return nullptr;
            }
            if ((*frame)->time + frameLength > start + slack)
                return std::make_shared<Stage>(Stage{std::move(**frame), {}});
        }
    };
    // Grading and the conversion for the encoder run side by side for
    // several frames (the conversion even when the hook takes one frame at
    // a time); the encoder only encodes.
    const auto grade = [&](Frame frame) -> Frame {
        if (!frame || stopping())
            return nullptr;
        if (m_hook) {
            const PixelBufferPool::Use use(pool);
            auto graded = m_hook(frame->decoded.buffer, frame->decoded.time);
            if (!graded) {
                fail(std::move(graded.error()));
                return nullptr;
            }
            frame->decoded.buffer = std::move(*graded);
        }
        return frame;
    };
    const auto convert = [&](Frame frame) -> Frame {
        if (!frame || stopping())
            return nullptr;
        auto encoded = writer->convertFrame(frame->decoded.buffer);
        if (!encoded) {
            fail(std::move(encoded.error()));
            return nullptr;
        }
        frame->encoded = std::move(*encoded);
        frame->decoded.buffer = PixelBuffer();
        return frame;
    };
    const auto encode = [&](Frame frame) {
        if (!frame || stopping())
            return;
        if (auto rc = writer->appendFrame(std::move(frame->encoded)); !rc) {
            fail(std::move(rc.error()));
            return;
        }
        const VideoFrame& decoded = frame->decoded;
        covered = decoded.time + std::max(frameLength, decoded.duration);
        report(0.99 * (covered - start) / (end - start));
    };
    const auto gradeMode = m_hookThreading == FrameHookThreading::concurrent
                               ? tbb::filter_mode::parallel
                               : tbb::filter_mode::serial_in_order;
    tbb::parallel_pipeline(inFlight,
                           tbb::make_filter<void, Frame>(tbb::filter_mode::serial_in_order, decode) &
                               tbb::make_filter<Frame, Frame>(gradeMode, grade) &
                               tbb::make_filter<Frame, Frame>(tbb::filter_mode::parallel, convert) &
                               tbb::make_filter<Frame, void>(tbb::filter_mode::serial_in_order, encode));
    if (m_cancelled) {
        writer->cancel();
        return cancelled();
    }
    if (failure) { // the writer drops its file
        writer->cancel();
        return std::unexpected(std::move(*failure));
    }
    // A stream that stops well before its stated length is truncated: refuse
    // to pass a cut-off export off as complete.
    if (covered < end - 2 * frameLength) {
        writer->cancel();
        return damagedClipError(covered, "frames end at " + std::to_string(covered) + " s of " +
                                             std::to_string(end) + " s");
    }
    if (m_cancelled) {
        writer->cancel();
        return cancelled();
    }
    if (auto rc = writer->finish(); !rc)
        return rc;
    report(1.0);
    return {};
}

} // namespace velisto
