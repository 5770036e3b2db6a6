/*
 * Decodes one audio or video stream of a media file through FFmpeg, handing out a frame at a time
 * and telling a normal end from damage. Opening picks the stream and sets up demuxer and decoder;
 * next() then pulls frames, feeding packets only when the decoder asks for more. Along the way it
 * tracks, in seconds from the container's start, how far packets were read and how far frames came
 * out. The first mark decides whether the data ended early, the second is the time a damage error
 * reports. A seek moves both marks and makes the decoder usable again after an end or damage.
 */
#include "Platform/Media/StreamDecoder.h"

namespace velisto::ffmpeg {

Expected<StreamDecoder> StreamDecoder::open(const std::filesystem::path& path, AVMediaType type,
                                            int threadCount) {
    auto input = openInput(path);
    if (!input)
        return std::unexpected(input.error());
    int index = -1;
    for (unsigned i = 0; i < (*input)->nb_streams; ++i) {
        const AVStream* s = (*input)->streams[i];
        // Cover art is stored as a video stream with this flag, so a song with a picture still
        // counts as having no video.
        if (s->codecpar->codec_type == type && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        if (type == AVMEDIA_TYPE_VIDEO)
            return mediaError(MediaErrorCode::NoVideoTrack, "This file has no video.",
                              "no video stream in " + path.filename().string(), "Choose a video file.");
        return mediaError(MediaErrorCode::NoAudioTrack, "This file has no sound.",
                          "no audio stream in " + path.filename().string());
    }
    StreamDecoder decoder;
    decoder.m_path = path;
    // Borrowed from the format context, so it is valid only as long as m_input holds that context.
    decoder.m_stream = (*input)->streams[index];
    auto codec = openDecoder(path, decoder.m_stream, threadCount);
    if (!codec)
        return std::unexpected(codec.error());
    decoder.m_input = std::move(*input);
    decoder.m_codec = std::move(*codec);
    decoder.m_packet = makePacket();
    // The demuxer drops packets of the discarded streams, so next() doesn't read through them.
    for (unsigned i = 0; i < decoder.m_input->nb_streams; ++i)
        if (static_cast<int>(i) != index)
            decoder.m_input->streams[i]->discard = AVDISCARD_ALL;
    return decoder;
}

// Returns a frame, a null FramePtr at the normal end, or an error. Frames decoded ahead of damage
// are returned first; the damage error comes once the decoder is drained.
Expected<FramePtr> StreamDecoder::next() {
    FramePtr frame = makeFrame();
    while (!m_decoderDone) {
        int rc = avcodec_receive_frame(m_codec.get(), frame.get());
        if (rc == 0) {
            takeFrame(frame.get());
            return frame;
        }
        if (rc == AVERROR_EOF) {
            m_decoderDone = true;
            break;
        }
        if (rc != AVERROR(EAGAIN)) {
            if (m_framesOut == 0)
                return mediaError(MediaErrorCode::DecodeFailed,
                                  "The media file is damaged and can't be decoded.",
                                  detailFor(m_path, "avcodec_receive_frame", rc));
            return damagedClipError(m_readableUntil, detailFor(m_path, "avcodec_receive_frame", rc));
        }
        if (m_demuxerDone) {
            m_decoderDone = true; // drained
            break;
        }
        rc = av_read_frame(m_input.get(), m_packet.get());
        if (rc < 0) {
            // The end of the data, or a read error: damage unless the
            // packets already reach the stream's stated length.
            if (endsBeforeStatedLength())
                stopForDamage(rc == AVERROR_EOF ? "the data ends at " + std::to_string(m_readUntil) + " s"
                                                : detailFor(m_path, "av_read_frame", rc));
            m_demuxerDone = true;
            // A null packet starts draining, which releases frames the decoder still holds. After
            // stopForDamage() this is a second one, and its AVERROR_EOF is ignored.
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream->index) {
            notePacketRead(m_packet.get());
            rc = avcodec_send_packet(m_codec.get(), m_packet.get());
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                ++m_rejectedPackets;
                // Shorter runs of refused packets are passed over, since an accepted packet resets
                // the count; only a longer run ends reading.
                if (++m_refusedInARow > kConcealedPackets)
                    stopForDamage(std::to_string(m_refusedInARow) + " packets in a row refused at " +
                                  std::to_string(m_readUntil) + " s: " + avErrorText(rc));
            } else {
                m_refusedInARow = 0;
            }
        }
        av_packet_unref(m_packet.get());
    }
    // Neither counter is reset by seek(), so this applies only while no frame has come out since
    // opening.
    if (m_framesOut == 0 && m_rejectedPackets > 0)
        return mediaError(MediaErrorCode::DecodeFailed, "The media file is damaged and can't be decoded.",
                          std::to_string(m_rejectedPackets) + " packets rejected in " +
                              m_path.filename().string());
    if (m_damage) {
        // A seek past damage already met reports where the clip is damaged from.
        m_damagedFrom = std::min(m_damagedFrom.value_or(m_readableUntil), m_readableUntil);
        return damagedClipError(*m_damagedFrom, m_path.filename().string() + ": " + *m_damage);
    }
    return FramePtr{};
}

void StreamDecoder::takeFrame(const AVFrame* frame) {
    ++m_framesOut;
    m_readableUntil = std::max(m_readableUntil, frameTime(frame) + frameDuration(frame));
}

void StreamDecoder::notePacketRead(const AVPacket* packet) {
    const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (pts == AV_NOPTS_VALUE)
        return;
    const double start =
        m_input->start_time == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(m_input->start_time) / AV_TIME_BASE;
    const double end = toSeconds(pts + std::max<int64_t>(packet->duration, 0), m_stream->time_base) - start;
    // Packets arrive in decoding order, so with reordered frames a later packet can end earlier;
    // the maximum keeps the mark from moving back.
    m_readUntil = std::max(m_readUntil, end);
}

bool StreamDecoder::endsBeforeStatedLength() const {
    const double containerStart =
        m_input->start_time == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(m_input->start_time) / AV_TIME_BASE;
    double stated = 0;
    if (m_stream->duration != AV_NOPTS_VALUE && m_stream->duration > 0) {
        const int64_t first = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
        stated = toSeconds(first + m_stream->duration, m_stream->time_base) - containerStart;
    }
    if (!(stated > 0))
        return false; // no length of its own to fall short of (the container's may be another stream's)
    const double fps = nominalFrameRate(m_stream);
    // Allows at least two frames of shortfall: at 25 fps that is 0.08 s, so a 10 s stream read to
    // 9.95 s is not called damaged.
    const double slack = std::max(kEndSlack, fps > 0 ? 2 / fps : 0.0);
    return m_readUntil < stated - slack;
}

void StreamDecoder::stopForDamage(std::string detail) {
    // The first cause is kept; later calls change nothing until seek() clears it.
    if (m_damage)
        return;
    m_damage = std::move(detail);
    // The frames already sent still come out; nothing after the damage is read.
    m_demuxerDone = true;
    avcodec_send_packet(m_codec.get(), nullptr);
}

// Lands on a keyframe at or before the target where it can, so next() may first return frames
// earlier than `seconds`.
Expected<void> StreamDecoder::seek(double seconds) {
    const double start =
        m_input->start_time == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(m_input->start_time) / AV_TIME_BASE;
    const int64_t ts = fromSeconds(std::max(0.0, seconds) + start, m_stream->time_base);
    int rc = av_seek_frame(m_input.get(), m_stream->index, ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0)
        rc = avformat_seek_file(m_input.get(), m_stream->index, INT64_MIN, ts, ts, 0);
    if (rc < 0)
        return mediaError(MediaErrorCode::DecodeFailed, "The video could not be positioned.",
                          detailFor(m_path, "av_seek_frame", rc));
    // Drops frames from the old position and takes the decoder out of draining; without it,
    // packets sent after an end would be refused.
    avcodec_flush_buffers(m_codec.get());
    m_demuxerDone = false;
    m_decoderDone = false;
    m_damage.reset();
    m_refusedInARow = 0;
    // Both marks start at the target, so frames decoded on the way to it don't count as progress,
    // and damage met before any later frame is placed at the target.
    m_readUntil = m_readableUntil = std::max(0.0, seconds);
    return {};
}

double StreamDecoder::frameTime(const AVFrame* frame) const {
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = frame->pts;
    // A frame without any timestamp is placed at 0, which leaves m_readableUntil unmoved unless
    // its duration reaches further.
    if (pts == AV_NOPTS_VALUE)
        return 0;
    const double start =
        m_input->start_time == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(m_input->start_time) / AV_TIME_BASE;
    return toSeconds(pts, m_stream->time_base) - start;
}

double StreamDecoder::frameDuration(const AVFrame* frame) const {
    if (frame->pkt_duration > 0)
        return toSeconds(frame->pkt_duration, m_stream->time_base);
    // Sound without a stated duration is measured by its samples: 1024 at 48000 Hz last about
    // 0.021 s.
    if (m_stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && frame->sample_rate > 0)
        return static_cast<double>(frame->nb_samples) / frame->sample_rate;
    const double fps = nominalFrameRate(m_stream);
    return fps > 0 ? 1.0 / fps : 0;
}

} // namespace velisto::ffmpeg
