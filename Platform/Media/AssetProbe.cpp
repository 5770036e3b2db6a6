/*
 * Collects a media file's tracks, duration, metadata, location and creation date from its
 * container and stream parameters. probeAsset opens the input and sends each stream to
 * videoTrackOf or audioTrackOf according to its type. The asset's duration is derived from the
 * finished track lists, so that step has to follow the loop. Location and date come last, read
 * from the container's dictionary through metadataValue.
 */
#include "Platform/Media/AssetProbe.h"

#include "Platform/Media/FfmpegSupport.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace velisto {

namespace {

// A missing key and an entry without a value both come back as an empty string, so callers need no
// null check.
std::string metadataValue(const AVDictionary* dict, const char* key) {
    const AVDictionaryEntry* entry = av_dict_get(dict, key, nullptr, 0);
    return entry && entry->value ? entry->value : std::string();
}

VideoTrackInfo videoTrackOf(const AVFormatContext* input, const AVStream* stream) {
    const AVCodecParameters* par = stream->codecpar;
    VideoTrackInfo track;
    track.streamIndex = stream->index;
    track.codecName = avcodec_get_name(par->codec_id);
    track.width = par->width;
    track.height = par->height;
    track.rotationDegrees = ffmpeg::rotationOf(stream);
    track.frameRate = ffmpeg::nominalFrameRate(stream);
    track.duration = ffmpeg::streamDuration(input, stream);
    track.frameCount = stream->nb_frames > 0 ? stream->nb_frames : 0;
    // Not every container stores a frame count. Without one it is estimated from duration and
    // rate: 10.01 s at 29.97 frames per second gives 299.9997, rounded to 300.
    if (track.frameCount == 0 && track.frameRate > 0)
        track.frameCount = static_cast<std::int64_t>(std::llround(track.duration * track.frameRate));
    track.bitRate = par->bit_rate;
    track.colorTags = ffmpeg::colorTagsOf(par);
    // The pixel format's first component gives the depth, for example 10 for yuv420p10; the raw
    // sample size is consulted only when the format is unknown.
    if (const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(par->format))) {
        track.bitsPerComponent = desc->comp[0].depth;
        track.hasAlpha = (desc->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
    } else if (par->bits_per_raw_sample > 0) {
        track.bitsPerComponent = par->bits_per_raw_sample;
    }
    return track;
}

AudioTrackInfo audioTrackOf(const AVFormatContext* input, const AVStream* stream) {
    const AVCodecParameters* par = stream->codecpar;
    AudioTrackInfo track;
    track.streamIndex = stream->index;
    track.codecName = avcodec_get_name(par->codec_id);
    track.sampleRate = par->sample_rate;
    track.channels = par->ch_layout.nb_channels;
    track.duration = ffmpeg::streamDuration(input, stream);
    track.bitRate = par->bit_rate;
    return track;
}

} // namespace

Expected<AssetInfo> probeAsset(const std::filesystem::path& path) {
    auto input = ffmpeg::openInput(path);
    if (!input)
        return std::unexpected(input.error());
    const AVFormatContext* ctx = input->get();
    AssetInfo info;
    info.containerName = ctx->iformat ? ctx->iformat->name : "";
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* stream = ctx->streams[i];
        // Cover art in audio files is a video stream of one picture, not a track.
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            info.videoTracks.push_back(videoTrackOf(ctx, stream));
        else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            info.audioTracks.push_back(audioTrackOf(ctx, stream));
    }
    for (const auto& track : info.videoTracks)
        info.duration = std::max(info.duration, track.duration);
    for (const auto& track : info.audioTracks)
        info.duration = std::max(info.duration, track.duration);
    // Track durations win; the container's own, counted in microseconds, is used only when no
    // track has one: 12500000 becomes 12.5 s.
    if (info.duration <= 0 && ctx->duration != AV_NOPTS_VALUE && ctx->duration > 0)
        info.duration = static_cast<double>(ctx->duration) / AV_TIME_BASE;

    const AVDictionaryEntry* entry = nullptr;
    // Handing back the previous entry makes the search resume after it; a repeated key keeps its
    // last value.
    while ((entry = av_dict_get(ctx->metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        info.metadata[entry->key] = entry->value ? entry->value : "";
    // The QuickTime key is tried first, and a value that does not parse falls through to the next
    // key.
    for (const char* key : {kQuickTimeLocationKey, "location"}) {
        if (auto location = parseIso6709(metadataValue(ctx->metadata, key))) {
            info.location = location;
            break;
        }
    }
    for (const char* key : {kQuickTimeCreationDateKey, "creation_time"}) {
        if (auto date = parseIso8601(metadataValue(ctx->metadata, key))) {
            info.creationDate = date;
            break;
        }
    }
    return info;
}

} // namespace velisto
