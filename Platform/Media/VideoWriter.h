#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/MediaTypes.h"
#include "TuCommon/Error.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

enum class VideoCodec {
    HEVC,       // libx265; 8 bit (Main) or 10 bit (Main10), tagged hvc1
    H264,       // libx264, 8 bit High
    ProRes422,  // prores_ks, 10-bit 4:2:2; QuickTime only
    ProRes4444, // prores_ks, 10-bit 4:4:4 with alpha; QuickTime only
};

enum class ContainerFormat { MP4, MOV };

enum class AudioMode {
    None,
    Samples,     // AAC from samples handed to appendAudio()
    AAC,         // the source file's first audio track, re-encoded to AAC
    PassThrough, // the source's audio packets copied; AAC when the container can't hold them
    PCM,         // the source file's first audio track as 16-bit PCM at its own rate and channels (MOV)
};

struct AudioWriterSettings {
    AudioMode mode = AudioMode::None;
    int sampleRate = 44100; // Samples mode; AAC from a source keeps the nearest AAC rate of the source
    int channels = 2;       // Samples mode; AAC from a source keeps mono, else stereo
    std::optional<std::int64_t> bitRate; // AAC bits per second; nullopt: 64 kbit/s per channel
    std::filesystem::path source;        // AAC and PassThrough modes
    double sourceStart = 0;              // seconds of the source copied: [start, end)
    double sourceEnd = std::numeric_limits<double>::infinity();

    bool operator==(const AudioWriterSettings&) const = default;
};

// The sample rates FFmpeg's AAC encoder accepts, ascending; empty when the
// encoder is missing or lists none.
std::vector<int> aacEncoderSampleRates();

struct VideoWriterSettings {
    ContainerFormat container = ContainerFormat::MP4;
    VideoCodec codec = VideoCodec::HEVC;
    int width = 0; // even, for every codec
    int height = 0;
    int frameRateNumerator = 30;
    int frameRateDenominator = 1;
    // Average bits per second (HEVC, H.264); nullopt lets the encoder choose by
    // quality. ProRes has fixed rates per profile and ignores it.
    std::optional<std::int64_t> bitRate;
    int bitDepth = 8; // HEVC 8 or 10; H.264 8; ProRes is always 10
    // Written into the stream and the container; frames are converted to YCbCr
    // with this matrix. PQ and HLG need HEVC at 10 bits or ProRes.
    ColorTags colorTags = rec709ColorTags();
    int rotationDegrees = 0;             // clockwise display rotation stored in the track
    std::optional<GeoLocation> location; // written as ISO 6709
    std::optional<std::chrono::system_clock::time_point> creationDate;
    std::map<std::string, std::string> metadata; // further container metadata, copied as given
    // The index before the samples; none: on for MP4, off for MOV.
    std::optional<bool> fastStart;
    std::string encoderPreset = "medium"; // x264 / x265 speed preset
    // Encoder threads, and those converting each frame for it; 0 leaves them
    // to the encoder, which sizes them to the machine.
    int threadCount = 0;
    // The precision the handed-in pictures carry: for a graded clip, the
    // clip's own bit depth. Pictures no finer than an 8-bit encoder's samples
    // are rounded to them; finer ones are dithered, so that their smooth
    // gradients show no steps.
    int pictureBitDepth = 16;
    AudioWriterSettings audio;

    bool operator==(const VideoWriterSettings&) const = default;
};

// A frame converted for the encoder of one writer (VideoWriter::convertFrame()).
class EncoderFrame {
public:
    EncoderFrame();
    EncoderFrame(EncoderFrame&&) noexcept;
    EncoderFrame& operator=(EncoderFrame&&) noexcept;
    ~EncoderFrame();

private:
    friend class VideoWriter;
    struct Picture;
    std::unique_ptr<Picture> m_picture;
};

// Encodes frames into a MOV or MP4 file. The file is written under a hidden
// temporary name in the destination folder and renamed into place by
// finish(), so a failed, cancelled or abandoned write leaves nothing behind
// (an existing file at the destination is only replaced on success). MP4
// files are written with the index first (fast start). Not thread-safe: one
// owner at a time.
class VideoWriter {
public:
    static Expected<VideoWriter> create(const std::filesystem::path& path, VideoWriterSettings settings);

    VideoWriter(VideoWriter&&) noexcept;
    VideoWriter& operator=(VideoWriter&&) noexcept;
    ~VideoWriter(); // cancels an unfinished file

    // Whether the encoder's pictures carry chroma at half the width and half
    // the height (4:2:0: H.264 and HEVC).
    bool halvesChromaBothWays() const;

    // Appends the next frame (frame n is shown at n / frame rate). Any engine
    // format and any size: the frame is converted and scaled to the settings.
    Expected<void> appendFrame(const PixelBuffer& frame);
    // The same in two halves, so that later frames can be converted while
    // earlier ones are encoded: convertFrame() is thread-safe (also beside
    // appendFrame()); the converted frames are appended in order.
    Expected<EncoderFrame> convertFrame(const PixelBuffer& frame) const;
    Expected<void> appendFrame(EncoderFrame frame);
    // Samples mode: planar float samples, one vector per channel.
    Expected<void> appendAudio(const std::vector<std::vector<float>>& channels);

    // Flushes the encoders, writes the index and moves the file into place.
    Expected<void> finish();
    // Stops and removes the unfinished file.
    void cancel();

private:
    struct Impl;
    explicit VideoWriter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace velisto
