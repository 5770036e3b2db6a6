/*
 * Encodes one video into a new temporary file and lets another thread cancel it. exportVideo
 * normalises the parameters, probes the source and picks explicit or preset settings; run then
 * drives the session and hands back the path. Normalising has to come first, because the settings
 * and the file ending are both read from the corrected parameters. The running export's token is
 * shared under the maker's mutex, and the token guards its borrowed session pointer with a mutex
 * of its own.
 */
#include "Features/VideoDetails/Export/VideoMaker.h"

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoWriter.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/Logger.h"
#include "TuCommon/Uuid.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <system_error>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using namespace ExportConfig;

constexpr double kDefaultSampleRate = 44100;
constexpr std::int64_t kDefaultAudioBitRate = 128'000;
// The preset path encodes by constant quality at this x264/x265 speed.
constexpr const char* kPresetEncoderSpeed = "slow";

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The break goes in front of a line, so the text has no trailing newline.
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

// Stream formatting prints 44100 as "44100", where std::to_string would give "44100.000000".
std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

VideoCodec mediaCodec(Codec codec) {
    switch (codec) {
    case Codec::hevc:
        return VideoCodec::HEVC;
    case Codec::h264:
        return VideoCodec::H264;
    case Codec::proRes422:
        return VideoCodec::ProRes422;
    case Codec::proRes4444:
        return VideoCodec::ProRes4444;
    }
    // Reached only by a value outside the enum.
    return VideoCodec::HEVC;
}

std::string primariesName(VideoPrimaries primaries) {
    switch (primaries) {
    case VideoPrimaries::Unspecified:
        return "none";
    case VideoPrimaries::BT709:
        return "ITU_R_709_2";
    case VideoPrimaries::BT601:
        return "SMPTE_C";
    case VideoPrimaries::BT2020:
        return "ITU_R_2020";
    case VideoPrimaries::DisplayP3:
        return "P3_D65";
    }
    return "none";
}

ContainerFormat container(FileTypes type) {
    return type == FileTypes::mov ? ContainerFormat::MOV : ContainerFormat::MP4;
}

// The upright size of the first video track; none without one.
std::optional<Size> presentationSize(const AssetInfo& source) {
    if (source.videoTracks.empty()) {
        return std::nullopt;
    }
    const VideoTrackInfo& track = source.videoTracks.front();
    // The sign is dropped, so a track reported as -1080 by 1920 gives 1080 by 1920.
    return Size{static_cast<double>(std::abs(track.presentationWidth())),
                static_cast<double>(std::abs(track.presentationHeight()))};
}

std::optional<Size> compositionSize(const VideoMakerParams& params) {
    if (!params.videoComposition) {
        return std::nullopt;
    }
    const RenderSize size = params.videoComposition->renderSize();
    return Size{size.width, size.height};
}

ExportSettings commonSettings(const VideoMakerParams& params, Size frame) {
    ExportSettings settings;
    settings.container = container(params.type);
    settings.codec = mediaCodec(params.codec);
    settings.width = static_cast<int>(std::lround(frame.width));
    settings.height = static_cast<int>(std::lround(frame.height));
    // HEVC is always Main 10; ProRes is 10-bit by itself.
    settings.bitDepth = params.codec == Codec::h264 ? 8 : 10;
    // HLG tags need both HDR and a codec other than H.264, which is written in 8 bits above. The
    // choice follows isHDR, not the tags of the composition.
    settings.colorTags =
        params.isHDR && params.codec != Codec::h264 ? rec2020HlgColorTags() : rec709ColorTags();
    settings.location = params.originalLocation;
    settings.audio = AudioMode::AAC;
    settings.fastStart = true;
    if (params.timeRange) {
        settings.startTime = params.timeRange->start;
        settings.duration = params.timeRange->duration;
    }
    return settings;
}

} // namespace

void VideoExportToken::cancel() {
    // Held through the calls below: detach waits for the same lock, so the session cannot be
    // destroyed while it is being cancelled here. Without a session the flag alone is set, for
    // attach or isCancelled to find.
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    if (m_session) {
        m_session->cancel();
    }
    if (m_composition) {
        m_composition->cancelAllPendingRequests();
    }
}

bool VideoExportToken::isCancelled() const {
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

// The session is borrowed, so the caller must call detach before destroying it. The composition is
// shared and stays alive until then.
void VideoExportToken::attach(ExportSession* session, std::shared_ptr<FrameCompositionCore> composition) {
    std::lock_guard lock(m_mutex);
    m_session = session;
    m_composition = std::move(composition);
    // A cancel that came before the session was attached is passed on now.
    if (m_cancelled && m_session) {
        m_session->cancel();
    }
}

// From here on a cancel only sets the flag.
void VideoExportToken::detach() {
    std::lock_guard lock(m_mutex);
    m_session = nullptr;
    m_composition.reset();
}

// Changes the parameters in place and returns the lines to log. HDR H.264 in MP4 becomes HEVC in
// MP4 with two lines; ProRes in MP4 becomes ProRes in MOV.
std::vector<std::string> normaliseVideoMakerParams(VideoMakerParams& params) {
    std::vector<std::string> lines;
    if (params.isHDR) {
        lines.emplace_back("Exporting HDR video");
        if (params.codec == Codec::h264) {
            lines.emplace_back("Warning: HDR export requires HEVC or ProRes codec. H.264 will convert to "
                               "SDR. Forcing HEVC.");
            params.codec = Codec::hevc;
        }
    }
    if (isProRes(params.codec) && params.type != FileTypes::mov) {
        lines.emplace_back("ProRes export requires .mov container. Switching type to .mov");
        params.type = FileTypes::mov;
    }
    return lines;
}

std::vector<std::string> exportStartLines(const VideoMakerParams& params) {
    const auto bits = params.bitRate.bitsPerSecond();
    // Stays "none" without a composition, and also when the composition has no tags or unspecified
    // primaries.
    std::string primaries = "none";
    if (params.videoComposition) {
        if (const auto tags = params.videoComposition->colorTags()) {
            primaries = primariesName(tags->primaries);
        }
    }
    return {
        "Video export starting:",
        "  URL: " + params.assetURL.string(),
        "  type: " + std::string(rawValue(params.type)),
        "  codec: " + std::string(rawValue(params.codec)),
        "  bitRate: " + (bits ? std::to_string(*bits) : std::string("nil")),
        "  resolution: " +
            (params.resolution ? std::string(caseName(*params.resolution)) : std::string("nil")),
        std::string("  HDR: ") + (params.isHDR ? "true" : "false"),
        std::string("  hasVideoComposition: ") + (params.videoComposition ? "true" : "false"),
        "  compositionColorPrimaries: " + primaries,
    };
}

// HEVC takes the explicit path even with advanced export off, which leaves H.264 and ProRes for
// the presets.
bool usesExplicitSettings(const VideoMakerParams& params) {
    return params.useAdvancedExport || params.codec == Codec::hevc;
}

ExportSettings explicitExportSettings(const VideoMakerParams& params, const AssetInfo& source,
                                      // the writer snaps the source's rate and channels the same way
                                      [[maybe_unused]] const AudioOutputSettings& audio) {
    Size frame;
    if (const auto composed = compositionSize(params)) {
        // A composition keeps its own size unless advanced export asks for a resolution other than
        // the original. Without a composition the chosen resolution applies even when advanced
        // export is off.
        const bool fitted =
            params.useAdvancedExport && params.resolution && *params.resolution != VideoResolution::original;
        frame = fitted ? renderSize(params.resolution, composed) : *composed;
    } else {
        frame = renderSize(params.resolution.value_or(VideoResolution::original), presentationSize(source));
    }
    ExportSettings settings = commonSettings(params, frame);
    // HEVC can arrive here with advanced export off; the chosen bit rate is then left out, as it
    // is for ProRes.
    if (params.useAdvancedExport && !isProRes(params.codec)) {
        settings.bitRate = params.bitRate.bitsPerSecond();
    }
    return settings;
}

ExportSettings presetExportSettings(const VideoMakerParams& params, const AssetInfo& source) {
    // A copy, so the codec can be swapped without touching the caller's parameters.
    VideoMakerParams preset = params;
    // The HDR H.264 preset is the HEVC one.
    if (preset.isHDR && preset.codec == Codec::h264) {
        preset.codec = Codec::hevc;
    }
    // The chosen resolution plays no part here: the frame is the composition's size, or else the
    // source's original one.
    const Size frame =
        compositionSize(params).value_or(renderSize(VideoResolution::original, presentationSize(source)));
    ExportSettings settings = commonSettings(preset, frame);
    // The chosen bit rate is not used on this path; the encoder speed set next takes its place.
    settings.bitRate.reset();
    settings.encoderPreset = kPresetEncoderSpeed;
    if (isProRes(preset.codec)) {
        // The ProRes presets carry uncompressed sound and keep the index at the end.
        settings.audio = AudioMode::PCM;
        settings.fastStart = false;
    } else {
        settings.fastStart = true;
    }
    return settings;
}

double nearestAACSampleRate(double rate, std::span<const double> rates) {
    // A rate that is not finite or not positive, or an empty list, gives 44100.
    if (!std::isfinite(rate) || rate <= 0 || rates.empty()) {
        return kDefaultSampleRate;
    }
    double best = rates.front();
    for (const double candidate : rates) {
        // The strict comparison keeps the earlier entry on a tie: with 44100 and 48000 listed in
        // that order, 46050 is 1950 from both and gives 44100.
        if (std::abs(candidate - rate) < std::abs(best - rate)) {
            best = candidate;
        }
    }
    return best;
}

std::vector<double> supportedAACSampleRates() {
    std::vector<double> rates;
    for (const int rate : aacEncoderSampleRates()) {
        if (rate > 0) {
            rates.push_back(rate);
        }
    }
    // Falls back to the standard rates when the encoder reports none that are positive.
    if (rates.empty()) {
        rates.assign(std::begin(kStandardAACSampleRates), std::end(kStandardAACSampleRates));
    }
    return rates;
}

AudioOutputSettings resolvedAudioSettings(const AssetInfo& source, std::span<const double> rates,
                                          std::vector<std::string>* log) {
    // Only the first audio track counts. Without one, or without a usable rate, the result is
    // 44100 Hz stereo with a fixed bit rate.
    if (source.audioTracks.empty() || source.audioTracks.front().sampleRate <= 0) {
        return {kDefaultSampleRate, kDefaultAudioBitRate, 2};
    }
    const AudioTrackInfo& track = source.audioTracks.front();
    const double sourceRate = track.sampleRate;
    const double exportRate = nearestAACSampleRate(sourceRate, rates);
    // Six channels become two; one channel stays one. With rates of 44100 and 48000, a six-channel
    // 96000 Hz track resolves to 48000 Hz stereo, and both changes are logged.
    const int exportChannels = track.channels >= 2 ? 2 : 1;
    if (log && (exportRate != sourceRate || exportChannels != track.channels)) {
        log->push_back("Adjusted audio settings for AAC export:");
        log->push_back("  sourceSampleRate: " + numberText(sourceRate));
        log->push_back("  exportSampleRate: " + numberText(exportRate));
        log->push_back("  sourceChannels: " + std::to_string(track.channels));
        log->push_back("  exportChannels: " + std::to_string(exportChannels));
    }
    return {exportRate, std::nullopt, exportChannels};
}

fs::path VideoMaker::makeTemporaryURL(FileTypes type) {
    // A new UUID for each call keeps exports from sharing a file name.
    const std::string name = "export_video_" + makeUUIDString() + std::string(id(type));
    auto temporary = appDirectory(AppDirectory::Temporary);
    const fs::path base = temporary ? *temporary : fs::temp_directory_path();
    const fs::path folder = base / "Velisto_VideoExports";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        VELISTO_LOG_ERROR("Failed to create temp export folder:\n", error.message());
        // Without the subfolder the export still goes ahead, directly in the temporary folder.
        return base / name;
    }
    return folder / name;
}

void VideoMaker::cancel() {
    std::shared_ptr<VideoExportToken> token;
    {
        std::lock_guard lock(m_mutex);
        // The copy keeps the token alive if run drops it meanwhile, and lets the cancel happen
        // without holding the maker's mutex. With no export running nothing is remembered for the
        // next one.
        token = m_token;
    }
    if (token) {
        token->cancel();
    }
}

Expected<fs::path> VideoMaker::exportVideo(VideoMakerParams params) {
    std::vector<std::string> lines = normaliseVideoMakerParams(params);
    for (const std::string& line : lines) {
        VELISTO_LOG_INFO(line);
    }
    VELISTO_LOG_INFO(joinLines(exportStartLines(params)));

    // A source that cannot be probed ends the export before an output path is made.
    auto source = probeAsset(params.assetURL);
    if (!source) {
        return std::unexpected(source.error());
    }
    if (!usesExplicitSettings(params)) {
        return run(params, presetExportSettings(params, *source));
    }
    std::vector<std::string> audioLines;
    const AudioOutputSettings audio = resolvedAudioSettings(*source, supportedAACSampleRates(), &audioLines);
    if (!audioLines.empty()) {
        VELISTO_LOG_INFO(joinLines(audioLines));
    }
    return run(params, explicitExportSettings(params, *source, audio));
}

Expected<fs::path> VideoMaker::run(const VideoMakerParams& params, ExportSettings settings) {
    const fs::path output = makeTemporaryURL(params.type);
    std::error_code error;
    // Removing a file that does not exist is not an error, so only a real failure stops the export
    // here.
    fs::remove(output, error);
    if (error) {
        return mediaError(MediaErrorCode::WriteFailed, "The video file could not be written.",
                          output.string() + ": " + error.message());
    }

    // Published before the session exists, so a cancel during the setup below is kept in the
    // token.
    auto token = std::make_shared<VideoExportToken>();
    {
        std::lock_guard lock(m_mutex);
        m_token = token;
    }
    ExportSession session(params.assetURL, output, std::move(settings));
    if (params.videoComposition) {
        // compose() is thread-safe: a few frames are graded at once.
        session.setFrameHook(params.videoComposition->exportHook(), FrameHookThreading::concurrent);
    }
    session.setProgressHandler([&](double fraction) {
        if (params.progress) {
            params.progress(fraction);
        }
    });
    // The session is attached before the callback gets the token, so a callback that cancels at
    // once, as the one in encodeTarget may, reaches it.
    token->attach(&session, params.videoComposition);
    if (params.onSessionMade) {
        params.onSessionMade(token);
    }
    // A cancel seen by now skips the encode altogether; a later one reaches the session through
    // the token.
    Expected<void> result =
        token->isCancelled()
            ? Expected<void>(mediaError(MediaErrorCode::Cancelled, "The export was cancelled."))
            : session.run();
    // Must come before the session goes out of scope, or the token would hold a dangling pointer.
    token->detach();
    {
        std::lock_guard lock(m_mutex);
        // Another export may have put its own token here meanwhile; that one must stay
        // cancellable.
        if (m_token == token) {
            m_token.reset();
        }
    }
    if (!result) {
        // Deletes whatever was partly written. A failure to delete is ignored, so the caller gets
        // the error of the export itself.
        fs::remove(output, error);
        return std::unexpected(result.error());
    }
    // The token is not asked again after a successful run, so a late cancel still returns the
    // file; encodeTarget checks its own flag and drops it.
    return output;
}

} // namespace velisto
