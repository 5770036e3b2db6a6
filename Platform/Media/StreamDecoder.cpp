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
    decoder.m_stream = (*input)->streams[index];
    auto codec = openDecoder(path, decoder.m_stream, threadCount);
    if (!codec)
        return std::unexpected(codec.error());
    decoder.m_input = std::move(*input);
    decoder.m_codec = std::move(*codec);
    decoder.m_packet = makePacket();
    for (unsigned i = 0; i < decoder.m_input->nb_streams; ++i)
        if (static_cast<int>(i) != index)
            decoder.m_input->streams[i]->discard = AVDISCARD_ALL;
    return decoder;
}

Expected<FramePtr> StreamDecoder::next() {
    FramePtr frame = makeFrame();
    while (!m_decoderDone) {
        int rc = avcodec_receive_frame(m_codec.get(), frame.get());
        if (rc == 0) {
            ++m_framesOut;
            return frame;
        }
        if (rc == AVERROR_EOF) {
            m_decoderDone = true;
            break;
        }
        if (rc != AVERROR(EAGAIN))
            return mediaError(MediaErrorCode::DecodeFailed, "The media file is damaged and can't be decoded.",
                              detailFor(m_path, "avcodec_receive_frame", rc));
        if (m_demuxerDone) {
            m_decoderDone = true; // drained
            break;
        }
        rc = av_read_frame(m_input.get(), m_packet.get());
        if (rc == AVERROR_EOF || rc == AVERROR(EIO) || (rc < 0 && avio_feof(m_input->pb))) {
            m_demuxerDone = true;
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        if (rc < 0)
            return mediaError(MediaErrorCode::DecodeFailed, "The media file is damaged and can't be read.",
                              detailFor(m_path, "av_read_frame", rc));
        if (m_packet->stream_index == m_stream->index) {
            rc = avcodec_send_packet(m_codec.get(), m_packet.get());
            if (rc < 0 && rc != AVERROR(EAGAIN))
                ++m_rejectedPackets;
        }
        av_packet_unref(m_packet.get());
    }
    if (m_framesOut == 0 && m_rejectedPackets > 0)
        return mediaError(MediaErrorCode::DecodeFailed, "The media file is damaged and can't be decoded.",
                          std::to_string(m_rejectedPackets) + " packets rejected in " +
                              m_path.filename().string());
    return FramePtr{};
}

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
    avcodec_flush_buffers(m_codec.get());
    m_demuxerDone = false;
    m_decoderDone = false;
    return {};
}

double StreamDecoder::frameTime(const AVFrame* frame) const {
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = frame->pts;
    if (pts == AV_NOPTS_VALUE)
        return 0;
    const double start =
        m_input->start_time == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(m_input->start_time) / AV_TIME_BASE;
    return toSeconds(pts, m_stream->time_base) - start;
}

double StreamDecoder::frameDuration(const AVFrame* frame) const {
    if (frame->pkt_duration > 0)
        return toSeconds(frame->pkt_duration, m_stream->time_base);
    if (m_stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && frame->sample_rate > 0)
        return static_cast<double>(frame->nb_samples) / frame->sample_rate;
    const double fps = nominalFrameRate(m_stream);
    return fps > 0 ? 1.0 / fps : 0;
}

} // namespace velisto::ffmpeg
