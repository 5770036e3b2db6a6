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
    // end. A stream that yields no frame at all from damaged packets fails.
    //
    // A damaged stream fails with damagedClipError() at the end of the last
    // frame it gave, after the frames already in the decoder. Damage is:
    // - a read error of the demuxer, or the data running out, while the
    //   packets read so far end more than kEndSlack before the length the
    //   stream states for itself (a file cut short, an index pointing past
    //   its end; the container's length is not used: it may be another
    //   stream's);
    // - more than kConcealedPackets packets in a row that the decoder
    //   refuses: those frames are lost, not concealed (garbage over the data).
    // Not damage: corrupt macroblocks or slices the decoder conceals and
    // still gives a frame for, a lone refused packet (the frame before it is
    // held), and a last packet cut off within kEndSlack of the end.
    Expected<FramePtr> next();

    static constexpr int kConcealedPackets = 2;
    static constexpr double kEndSlack = 0.1; // seconds, or two frames when longer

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
    int m_refusedInARow = 0;
    std::int64_t m_framesOut = 0;
    double m_readUntil = 0;              // asset time the packets read so far reach
    double m_readableUntil = 0;          // end of the last frame given out
    std::optional<std::string> m_damage; // what was met; the frames before it are drained first
    std::optional<double> m_damagedFrom; // the earliest damage met, kept across seeks

    void takeFrame(const AVFrame* frame);
    void notePacketRead(const AVPacket* packet);
    bool endsBeforeStatedLength() const;
    void stopForDamage(std::string detail);
};

} // namespace velisto::ffmpeg
