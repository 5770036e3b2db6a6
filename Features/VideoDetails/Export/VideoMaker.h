#pragma once

#include "Features/VideoDetails/Export/ExportConfig.h"
#include "Platform/Media/ExportSession.h"
#include "Platform/Media/MediaTypes.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velisto {

class FrameCompositionCore;

// Seconds of the source to export: [start, start + duration).
struct VideoTimeRange {
    double start = 0;
    double duration = 0;
    bool operator==(const VideoTimeRange&) const = default;
};

// Stops one export: its session and the frame renders it has asked for.
// Thread-safe; a cancel before the session exists stops it as it starts.
class VideoExportToken {
public:
    void cancel();
    bool isCancelled() const;

private:
    friend class VideoMaker;
    void attach(ExportSession* session, std::shared_ptr<FrameCompositionCore> composition);
    void detach();

    mutable std::mutex m_mutex;
    bool m_cancelled = false;
    ExportSession* m_session = nullptr;
    std::shared_ptr<FrameCompositionCore> m_composition;
};

struct VideoMakerParams {
    std::filesystem::path assetURL;
    ExportConfig::FileTypes type = ExportConfig::FileTypes::mp4;
    std::optional<ExportConfig::VideoResolution> resolution;
    ExportConfig::Codec codec = ExportConfig::Codec::hevc;
    ExportConfig::BitRate bitRate = ExportConfig::BitRate::high();
    // Grades the frames; its render size and colour tags size and tag the
    // output. None: the frames are copied as decoded.
    std::shared_ptr<FrameCompositionCore> videoComposition;
    // 0..1, rising, on the encoding thread.
    std::function<void(double)> progress;
    // The export's cancellation, handed over before encoding starts (either path).
    std::function<void(std::shared_ptr<VideoExportToken>)> onSessionMade;
    bool useAdvancedExport = false;
    bool isHDR = false;
    std::optional<VideoTimeRange> timeRange;
    std::optional<GeoLocation> originalLocation;
};

// The AAC output of an export.
struct AudioOutputSettings {
    double sampleRate = 44100;
    std::optional<std::int64_t> bitRate; // none: the encoder's default
    std::optional<int> channels;
    bool operator==(const AudioOutputSettings&) const = default;
};

// The nine standard AAC rates, used when the encoder lists none.
inline constexpr double kStandardAACSampleRates[] = {8000,  11025, 12000, 16000, 22050,
                                                     24000, 32000, 44100, 48000};

// Forces HEVC for HDR and MOV for ProRes; returns the lines it logged.
std::vector<std::string> normaliseVideoMakerParams(VideoMakerParams& params);
// The "Video export starting:" lines.
std::vector<std::string> exportStartLines(const VideoMakerParams& params);
// Explicit settings serve HEVC and the advanced option; the rest is a preset.
bool usesExplicitSettings(const VideoMakerParams& params);

// Sized, tagged encoder settings of each path for a probed source. The
// preset path encodes at the source (or composition) size by constant
// quality (no bit rate: x264's and x265's default rate factors, 23 and 28,
// at their "slow" speed preset), and ignores resolution and bit rate; its
// ProRes files carry 16-bit PCM sound and their index at the end.
ExportSettings explicitExportSettings(const VideoMakerParams& params, const AssetInfo& source,
                                      const AudioOutputSettings& audio);
ExportSettings presetExportSettings(const VideoMakerParams& params, const AssetInfo& source);

// The source's first audio track snapped to `rates`: AAC with the nearest
// rate and 1 or 2 channels; no track gives 44.1 kHz, stereo, 128 kbit/s.
// Appends the adjustment lines to `log` when rate or channels change.
AudioOutputSettings resolvedAudioSettings(const AssetInfo& source, std::span<const double> rates,
                                          std::vector<std::string>* log = nullptr);
// The AAC encoder's rates, each a one-value range, else the nine standard ones.
std::vector<double> supportedAACSampleRates();
// Ties go to the lower rate; a rate that is not finite and positive gives 44.1 kHz.
double nearestAACSampleRate(double rate, std::span<const double> rates);

// Encodes one video into the temporary exports folder. exportVideo() blocks:
// call it on a worker. cancel() may come from any thread and stops the
// running export on either path, which then fails as cancelled and leaves
// no file. One export at a time per object.
class VideoMaker {
public:
    Expected<std::filesystem::path> exportVideo(VideoMakerParams params);
    void cancel();

    // "Velisto_VideoExports/export_video_<UUID>.<ext>" in the app's temporary
    // folder; the temporary folder itself when that folder cannot be made.
    static std::filesystem::path makeTemporaryURL(ExportConfig::FileTypes type);

private:
    Expected<std::filesystem::path> run(const VideoMakerParams& params, ExportSettings settings);

    std::mutex m_mutex;
    std::shared_ptr<VideoExportToken> m_token;
};

} // namespace velisto
