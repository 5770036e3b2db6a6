#pragma once

#include "Platform/ImageCore/ColorSpace.h"
#include "TuCommon/Iso8601.h" // the dates of the metadata

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// Colour description of a video stream, as the container and bitstream tag it.
enum class VideoPrimaries { Unspecified, BT709, BT601, BT2020, DisplayP3 };
enum class VideoTransfer { Unspecified, BT709, SRGB, Linear, PQ, HLG };
enum class VideoMatrix { Unspecified, BT709, BT601, BT2020 };

struct ColorTags {
    VideoPrimaries primaries = VideoPrimaries::Unspecified;
    VideoTransfer transfer = VideoTransfer::Unspecified;
    VideoMatrix matrix = VideoMatrix::Unspecified;
    bool fullRange = false; // false: video (limited) range

    // High dynamic range: a PQ or HLG transfer function.
    bool isHDR() const { return transfer == VideoTransfer::PQ || transfer == VideoTransfer::HLG; }
    bool operator==(const ColorTags&) const = default;
};

// How the chroma of subsampled video (4:2:0, 4:2:2) is brought to every
// pixel when a frame keeps its stored size; a scaled frame is always
// interpolated.
enum class ChromaUpsampling {
    interpolate, // smooth colour edges, for frames that are looked at
    // Each sample repeated over the pixels it covers, for frames that are
    // subsampled the same way again (an export at the source's size): the
    // encoder's box average then gives the source's own samples back, where
    // interpolating would soften colour edges with every export and hand the
    // encoder the difference to code.
    repeat,
};

// BT.709 primaries, transfer and matrix: the SDR output of exports.
ColorTags rec709ColorTags();
// BT.2020 primaries and matrix with the HLG transfer: the HDR output of exports.
ColorTags rec2020HlgColorTags();

// The engine's colour space for frames of a stream with these tags;
// unspecified tags read as BT.709, the default of HD video.
ColorSpaceId colorSpaceForTags(const ColorTags& tags);

// A capture location. ISO 6709 text is what QuickTime and MP4 files store.
struct GeoLocation {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;

    bool operator==(const GeoLocation&) const = default;
};

// "+48.85837+002.29448+35.00/" for 48.85837, 2.29448, 35 m.
std::string formatIso6709(const GeoLocation& location);
// Reads "±DD.DDDD±DDD.DDDD[±AAA.AA][CRS]/"; the altitude is optional (0 when absent).
std::optional<GeoLocation> parseIso6709(std::string_view text);

struct VideoTrackInfo {
    int streamIndex = -1;
    std::string codecName; // FFmpeg's decoder name family: "hevc", "h264", "prores", ...
    int width = 0;         // natural (stored) size
    int height = 0;
    int rotationDegrees = 0;     // clockwise rotation that shows the frame upright: 0, 90, 180 or 270
    double frameRate = 0;        // nominal frames per second
    std::int64_t frameCount = 0; // from the container; 0 when it does not say
    double duration = 0;         // seconds
    int bitsPerComponent = 8;
    bool hasAlpha = false;
    std::int64_t bitRate = 0; // bits per second; 0 when unknown
    ColorTags colorTags;

    // Size after the rotation: what a viewer shows.
    int presentationWidth() const { return rotationDegrees % 180 == 0 ? width : height; }
    int presentationHeight() const { return rotationDegrees % 180 == 0 ? height : width; }
    bool operator==(const VideoTrackInfo&) const = default;
};

struct AudioTrackInfo {
    int streamIndex = -1;
    std::string codecName;
    int sampleRate = 0;
    int channels = 0;
    double duration = 0;
    std::int64_t bitRate = 0;

    bool operator==(const AudioTrackInfo&) const = default;
};

struct AssetInfo {
    std::string containerName; // "mov,mp4,m4a,3gp,3g2,mj2", "wav", ...
    double duration = 0;       // seconds, the longest track
    std::vector<VideoTrackInfo> videoTracks;
    std::vector<AudioTrackInfo> audioTracks;
    std::optional<std::chrono::system_clock::time_point> creationDate;
    std::optional<GeoLocation> location;
    std::map<std::string, std::string> metadata; // container metadata as stored

    bool hasVideo() const { return !videoTracks.empty(); }
    // True when any video track carries a PQ or HLG transfer.
    bool isHDR() const;
    bool operator==(const AssetInfo&) const = default;
};

// Metadata keys of QuickTime files (mdta), which the writer uses and the probe reads.
inline constexpr const char* kQuickTimeLocationKey = "com.apple.quicktime.location.ISO6709";
inline constexpr const char* kQuickTimeCreationDateKey = "com.apple.quicktime.creationdate";

} // namespace velisto
