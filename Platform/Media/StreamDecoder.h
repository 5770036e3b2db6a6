#pragma once

// Internal: demuxes and decodes one stream of a file. Not thread-safe; one
// owner at a time.

#include "Platform/Media/FfmpegSupport.h"

namespace velisto::ffmpeg {

class StreamDecoder {
public:
    // Opens the best stream of `type`; fails with NoVideoTrack / NoAudioTrack
    // when the file has none, or UnsupportedCodec without a decoder.
    static Expected<StreamDecoder> open(const std::filesystem::path& path, AVMediaType type, int threadCount);

    AVFormatContext* input() const { return m_input.get(); }
    AVStream* stream() const { return m_stream; }
    AVCodecContext* codec() const { return m_codec.get(); }
    const std::filesystem::path& path() const { return m_path; }

    // The next decoded frame in presentation order; an empty pointer at the
    // end. Packets the decoder rejects are skipped; a stream that yields no
    // frame at all from damaged packets fails.
    Expected<FramePtr> next();

    // Repositions at the key frame at or before `seconds` (asset time).
    Expected<void> seek(double seconds);

    // Asset time (seconds from the container's start) of a decoded frame.
    double frameTime(const AVFrame* frame) const;
    // Duration of a decoded frame in seconds (0 when unknown).
    double frameDuration(const AVFrame* frame) const;

private:
    std::filesystem::path m_path;
    InputPtr m_input;
    AVStream* m_stream = nullptr;
    CodecContextPtr m_codec;
    PacketPtr m_packet;
    bool m_demuxerDone = false;
    bool m_decoderDone = false;
    int m_rejectedPackets = 0;
    std::int64_t m_framesOut = 0;
};

} // namespace velisto::ffmpeg
