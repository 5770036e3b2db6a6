/*
 * Makes video thumbnails in the background and describes a video track as lines of text for the
 * log. A thumbnail request comes down to a function that returns a frame for a given time; a
 * background job calls it and hands the outcome to the completion. The overload taking a path
 * builds such a function around an image generator. The metadata half gathers its lines from
 * FFmpeg's stream parameters and the asset probe, then joins them into one log message.
 */
#include "Platform/Media/AssetAdditions.h"

#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/FfmpegSupport.h"
#include "Platform/Media/ImageGenerator.h"
#include "TuCommon/BackgroundJobs.h"
#include "TuCommon/Logger.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cstdio>
#include <memory>
#include <vector>

namespace velisto {

namespace {

// 0.2 s, the time tried when no frame can be had at 0.
constexpr double kRetrySeconds = 120.0 / 600.0;

std::string failureText(const std::optional<Error>& error) {
    return error && !error->description.empty() ? error->description : std::string("unknown error");
}

// One attempt, and at 0 s the retry; runs on the worker.
std::optional<PixelBuffer> thumbnailWithRetry(const StillFrameSource& source, double seconds) {
    auto first = source(seconds);
    if (first)
        return std::move(*first);
    // Only a request for exactly 0 gets a second try. If that fails too, both errors are logged,
    // the retry's first.
    if (seconds == 0) {
        auto retry = source(kRetrySeconds);
        if (retry)
            return std::move(*retry);
        VELISTO_LOG_WARNING("Thumbnail generation failed: ", failureText(retry.error()));
        VELISTO_LOG_WARNING("Thumbnail generation failed: ", failureText(first.error()));
        return std::nullopt;
    }
    VELISTO_LOG_WARNING("Thumbnail generation failed: ", failureText(first.error()));
    return std::nullopt;
}

// A zero byte ends the text, so a tag of 0 gives an empty string. 0x31637661 is read as 61, 76,
// 63, 31 and gives "avc1"; bytes from 0x80 up become '?'.
std::string fourCharacterCode(std::uint32_t ffmpegTag) {
    // FFmpeg keeps the first character in the lowest byte; read it as the
    // big-endian code from the most significant byte down.
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = static_cast<char>((ffmpegTag >> shift) & 0xFF);
        if (c == '\0')
            break;
        text += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
    }
    return text;
}

std::string formatFixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

// The completion is called from the background job, not by the caller, and gets nullopt when no
// frame was made.
void generateThumbnail(StillFrameSource source, double seconds, ThumbnailCompletion completion) {
    runInBackground([source = std::move(source), seconds, completion = std::move(completion)] {
        completion(thumbnailWithRetry(source, seconds));
    });
}

void generateThumbnail(const std::filesystem::path& video, double seconds, ThumbnailCompletion completion) {
    // Filled on the first call, so the video is opened inside the background job. The retry reuses
    // it, and a failed open is kept as well: its error is returned again without another attempt.
    // It sits behind a pointer because the lambda's own captures are const.
    auto generator = std::make_shared<std::optional<Expected<ImageGenerator>>>();
    StillFrameSource source = [video, generator](double at) -> Expected<PixelBuffer> {
        if (!*generator)
            *generator = ImageGenerator::open(video, {.appliesPreferredTrackTransform = true});
        if (!**generator)
            return std::unexpected((**generator).error());
        auto image = (**generator)->copyImage(at);
        if (!image)
            return std::unexpected(image.error());
        return std::move(image->image);
    };
    generateThumbnail(std::move(source), seconds, std::move(completion));
}

std::vector<std::string> videoMetadataLines(const std::filesystem::path& video) {
    auto input = ffmpeg::openInput(video);
    // Points into `input`, which therefore has to stay open until the last line is built.
    const AVStream* stream = nullptr;
    if (input)
        for (unsigned i = 0; i < (*input)->nb_streams && !stream; ++i) {
            const AVStream* candidate = (*input)->streams[i];
            // Cover art also appears as a video stream in FFmpeg, so attached pictures are passed
            // over.
            if (candidate->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                !(candidate->disposition & AV_DISPOSITION_ATTACHED_PIC))
                stream = candidate;
        }
    // Also reached when the file cannot be opened. logVideoMetadata knows this result by its
    // single line, so it must stay one line and a described track must give more.
    if (!stream)
        return {"Video metadata: No video track found"};
    const AVCodecParameters* par = stream->codecpar;
    auto info = probeAsset(video);

    std::vector<std::string> lines{"Video loaded:"};
    lines.push_back("Size: " + std::to_string(par->width) + " x " + std::to_string(par->height));
    // A failed probe does not stop the listing: the duration then reads 0.00s and HDR reads false.
    lines.push_back("Duration: " + formatFixed(info ? info->duration : 0.0) + "s");
    if (const double rate = ffmpeg::nominalFrameRate(stream); rate > 0)
        lines.push_back("Frame rate: " + formatFixed(rate) + " fps");
    lines.push_back("Codec: " + fourCharacterCode(par->codec_tag));
    // FFmpeg has no descriptor for an unknown pixel format; both lines are then left out.
    if (const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(par->format))) {
        lines.push_back(std::string("Pixel format: ") + desc->name);
        lines.push_back("Bit depth: " + std::to_string(desc->comp[0].depth) + "-bit");
    }
    const ffmpeg::StreamColors colors = ffmpeg::streamColorsOf(par);
    if (colors.primaries != AVCOL_PRI_UNSPECIFIED)
        lines.push_back(std::string("Color primaries: ") + av_color_primaries_name(colors.primaries));
    if (colors.transfer != AVCOL_TRC_UNSPECIFIED)
        lines.push_back(std::string("Transfer function: ") + av_color_transfer_name(colors.transfer));
    if (colors.matrix != AVCOL_SPC_UNSPECIFIED)
        lines.push_back(std::string("YCbCr matrix: ") + av_color_space_name(colors.matrix));
    lines.push_back(std::string("HDR: ") + (info && info->isHDR() ? "true" : "false"));
    return lines;
}

// Two lines "a" and "b" become ["a", "b"], and an empty list becomes [].
std::string describeLines(const std::vector<std::string>& lines) {
    std::string text = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += "\"" + lines[i] + "\"";
    }
    return text + "]";
}

void logVideoMetadata(const std::filesystem::path& video) {
    const std::vector<std::string> lines = videoMetadataLines(video);
    if (lines.size() == 1)
        VELISTO_LOG_WARNING(describeLines(lines));
    else
        VELISTO_LOG_INFO(describeLines(lines));
}

} // namespace velisto
