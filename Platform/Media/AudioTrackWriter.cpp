/*
 * Puts one audio track into an output being muxed, either by encoding to AAC or 16-bit PCM or by
 * copying the source's packets. AudioTrackWriter::create picks the writer. Both kinds add their
 * stream to the output in setUp, which must therefore run before the file header is written. After
 * that pumpUntil keeps the sound ahead of the video, and finish takes the rest of the source and
 * empties the encoder. When encoding, samples pass through a FIFO that cuts them into codec-sized
 * frames.
 */
#include "Platform/Media/AudioTrackWriter.h"

#include "Platform/Media/AudioSampleReader.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <limits>

namespace velisto::ffmpeg {

namespace {

struct FifoDeleter {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

// av_interleaved_write_frame takes over the packet's reference and leaves it blank, so callers
// reuse one packet without unreferencing it.
Expected<void> writePacket(AVFormatContext* output, AVPacket* packet) {
    if (int rc = av_interleaved_write_frame(output, packet); rc < 0)
        return mediaWriteError(rc, "The video file could not be written.",
                               "av_interleaved_write_frame (audio): " + avErrorText(rc));
    return {};
}

// Picks from the encoder's zero-terminated list, the lower rate on a tie: between 44100 and 48000,
// a request for 46050 gives 44100. An encoder without a list takes the rate as it is.
int nearestAacRate(const AVCodec* codec, int rate) {
    if (!codec->supported_samplerates)
        return rate;
    int best = codec->supported_samplerates[0];
    for (const int* r = codec->supported_samplerates; *r; ++r)
        if (std::abs(*r - rate) < std::abs(best - rate) ||
            (std::abs(*r - rate) == std::abs(best - rate) && *r < best))
            best = *r;
    return best;
}

// AAC from planar float samples, handed in or read from a source track; or
// 16-bit PCM of a source track at its own rate and channels.
class AacTrackWriter final : public AudioTrackWriter {
public:
    // Settles rate and channels, opens the encoder, then creates the stream from it. The order
    // matters: the codec parameters copied to the stream are complete only once avcodec_open2 has
    // run.
    Expected<void> setUp(AVFormatContext* output, const AudioWriterSettings& settings, int threadCount) {
        m_output = output;
        m_settings = settings;
        int rate = settings.sampleRate;
        int channels = settings.channels;
        m_pcm = settings.mode == AudioMode::PCM;
        const AVCodec* codec = avcodec_find_encoder(m_pcm ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_AAC);
        if (!codec)
            return mediaError(MediaErrorCode::UnsupportedCodec, "This sound format can't be encoded here.",
                              m_pcm ? "no pcm_s16le encoder" : "no AAC encoder");
        if (settings.mode != AudioMode::Samples) {
            // This first reader only tells the track's own rate and channel count; the second one
            // below converts to the values chosen from them.
            auto reader = AudioSampleReader::open(settings.source, {});
            if (!reader)
                return std::unexpected(reader.error());
            rate = m_pcm ? reader->track().sampleRate : nearestAacRate(codec, reader->track().sampleRate);
            // PCM keeps up to 8 channels, AAC is reduced to stereo or mono: a 6-channel source
            // gives 6 for PCM and 2 for AAC.
            channels = m_pcm ? std::min(reader->track().channels, 8) : reader->track().channels >= 2 ? 2 : 1;
            reader = AudioSampleReader::open(settings.source, {rate, channels, 1});
            if (!reader)
                return std::unexpected(reader.error());
            if (settings.sourceStart > 0)
                if (auto rc = reader->seek(settings.sourceStart); !rc)
                    return std::unexpected(rc.error());
            m_source = std::make_unique<AudioSampleReader>(std::move(*reader));
        }
        if (rate <= 0 || channels < 1 || channels > 8)
            return mediaError(MediaErrorCode::InvalidSettings, "These audio settings are not supported.",
                              "AAC at " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
                                  " channels");
        m_codec.reset(avcodec_alloc_context3(codec));
        m_codec->sample_fmt = m_pcm ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
        m_codec->sample_rate = m_pcm ? rate : nearestAacRate(codec, rate);
        av_channel_layout_default(&m_codec->ch_layout, channels);
        // Without a requested rate AAC gets 64000 bits per second for each channel, so 128000 for
        // stereo.
        if (!m_pcm)
            m_codec->bit_rate = settings.bitRate.value_or(64000 * channels);
        m_codec->time_base = AVRational{1, m_codec->sample_rate};
        m_codec->thread_count = std::max(1, threadCount);
        // Some containers, MP4 among them, keep the codec setup data in the file header instead of
        // the packets; the flag has to be set before the encoder opens.
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (int rc = avcodec_open2(m_codec.get(), codec, nullptr); rc < 0)
            return mediaError(MediaErrorCode::EncodeFailed, "The sound could not be encoded.",
                              "avcodec_open2 aac: " + avErrorText(rc));
        m_stream = avformat_new_stream(output, nullptr);
        m_stream->time_base = m_codec->time_base;
        avcodec_parameters_from_context(m_stream->codecpar, m_codec.get());
        // Holds planar float in both modes; PCM is converted on the way to the encoder. PCM
        // reports no frame size, so 1024 is used, as in encodeFifo.
        m_fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channels,
                                         m_codec->frame_size > 0 ? m_codec->frame_size : 1024));
        m_frame = makeFrame();
        m_packet = makePacket();
        return {};
    }

    // Takes one equally long vector per channel; a remainder shorter than a frame waits in the
    // FIFO for the next call or finish.
    Expected<void> appendSamples(const std::vector<std::vector<float>>& channels) override {
        if (static_cast<int>(channels.size()) != m_codec->ch_layout.nb_channels)
            return mediaError(MediaErrorCode::InvalidFrame, "The sound does not match the file's channels.",
                              std::to_string(channels.size()) + " channels handed in");
        const std::size_t count = channels.front().size();
        std::vector<void*> planes;
        for (const auto& channel : channels) {
            if (channel.size() != count)
                return mediaError(MediaErrorCode::InvalidFrame, "The channels differ in length.");
            planes.push_back(const_cast<float*>(channel.data()));
        }
        if (av_audio_fifo_write(m_fifo.get(), planes.data(), static_cast<int>(count)) <
            static_cast<int>(count))
            return mediaError(MediaErrorCode::EncodeFailed, "Not enough memory for the sound.");
        return encodeFifo(false);
    }

    // Counts samples taken in, so at 48000 Hz pumpUntil(2.0) reads on until 120000 are reached.
    // Without a source, or once it has ended, this does nothing.
    Expected<void> pumpUntil(double seconds) override {
        // Keep the audio about half a second ahead of the video.
        while (m_source && static_cast<double>(m_samplesIn) / m_codec->sample_rate < seconds + 0.5)
            if (auto rc = readSourceChunk(); !rc)
                return rc;
        return {};
    }

    // The null frame puts the encoder in draining mode, after which it accepts no more input, so
    // nothing may be appended once this has run. The short last frame has to be encoded before it.
    Expected<void> finish() override {
        while (m_source)
            if (auto rc = readSourceChunk(); !rc)
                return rc;
        if (auto rc = encodeFifo(true); !rc)
            return rc;
        avcodec_send_frame(m_codec.get(), nullptr);
        return drain();
    }

private:
    // Moves one chunk from the source to the FIFO, cut to the range from sourceStart to sourceEnd.
    // Releasing m_source marks the end and is what stops the loops in pumpUntil and finish.
    Expected<void> readSourceChunk() {
        auto chunk = m_source->read();
        if (!chunk)
            return std::unexpected(chunk.error());
        if (!*chunk) {
            m_source.reset();
            return {};
        }
        const double rate = m_codec->sample_rate;
        const std::size_t frames = (*chunk)->frameCount();
        const double start = m_settings.sourceStart, end = m_settings.sourceEnd;
        // The seek lands at or before the start, so the surplus is trimmed here. At 48000 Hz with
        // a range of 10 s to 12 s, a 1024-sample chunk at 9.99 s skips 480 and keeps 544. The
        // total is capped at 96000, and an infinite end sets no cap.
        auto skip = static_cast<std::int64_t>(std::llround(std::max(0.0, start - (*chunk)->time) * rate));
        std::int64_t keep = static_cast<std::int64_t>(frames) - skip;
        if (std::isfinite(end))
            keep = std::min<std::int64_t>(keep, std::llround((end - start) * rate) - m_samplesIn);
        // Either the chunk lies wholly before the start, and reading goes on, or the range is
        // full; only a chunk at or past the end closes the source.
        if (keep <= 0) {
            if ((*chunk)->time >= end)
                m_source.reset();
            return {};
        }
        std::vector<void*> planes;
        for (auto& channel : (*chunk)->channels)
            planes.push_back(channel.data() + skip);
        av_audio_fifo_write(m_fifo.get(), planes.data(), static_cast<int>(keep));
        m_samplesIn += keep;
        return encodeFifo(false);
    }

    // Encodes full frames; with final set, also the shorter rest, which AAC accepts only as the
    // last frame.
    Expected<void> encodeFifo(bool final) {
        const int frameSize = m_codec->frame_size > 0 ? m_codec->frame_size : 1024;
        while (av_audio_fifo_size(m_fifo.get()) >= frameSize ||
               (final && av_audio_fifo_size(m_fifo.get()) > 0)) {
            const int n = std::min(frameSize, av_audio_fifo_size(m_fifo.get()));
            // The encoder may still hold a reference to the previous buffer, so each round lets go
            // of it and allocates a new one. Format, size and layout must be set before
            // av_frame_get_buffer.
            av_frame_unref(m_frame.get());
            m_frame->nb_samples = n;
            m_frame->format = AV_SAMPLE_FMT_FLTP;
            m_frame->sample_rate = m_codec->sample_rate;
            if (av_channel_layout_copy(&m_frame->ch_layout, &m_codec->ch_layout) < 0 ||
                av_frame_get_buffer(m_frame.get(), 0) < 0)
                return mediaError(MediaErrorCode::EncodeFailed, "Not enough memory for the sound.");
            av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(m_frame->data), n);
            // The codec's time base is one sample, so the running sample count is the timestamp:
            // with 1024-sample frames 0, 1024, 2048.
            m_frame->pts = m_samplesOut;
            m_samplesOut += n;
            AVFrame* encoded = m_frame.get();
            if (m_pcm) {
                auto interleaved = interleavedS16(*m_frame);
                if (!interleaved)
                    return std::unexpected(interleaved.error());
                m_pcmFrame = std::move(*interleaved);
                encoded = m_pcmFrame.get();
            }
            if (int rc = avcodec_send_frame(m_codec.get(), encoded); rc < 0)
                return mediaError(MediaErrorCode::EncodeFailed, "The sound could not be encoded.",
                                  "avcodec_send_frame aac: " + avErrorText(rc));
            if (auto rc = drain(); !rc)
                return rc;
        }
        return {};
    }

    // Planar float to interleaved signed 16-bit, clipped.
    static Expected<FramePtr> interleavedS16(const AVFrame& planar) {
        FramePtr out = makeFrame();
        out->nb_samples = planar.nb_samples;
        out->format = AV_SAMPLE_FMT_S16;
        out->sample_rate = planar.sample_rate;
        out->pts = planar.pts;
        if (av_channel_layout_copy(&out->ch_layout, &planar.ch_layout) < 0 ||
            av_frame_get_buffer(out.get(), 0) < 0)
            return mediaError(MediaErrorCode::EncodeFailed, "Not enough memory for the sound.");
        const int channels = planar.ch_layout.nb_channels;
        auto* samples = reinterpret_cast<std::int16_t*>(out->data[0]);
        for (int c = 0; c < channels; ++c) {
            const auto* plane = reinterpret_cast<const float*>(planar.data[c]);
            // Sample i of channel c goes to i * channels + c. Clamping comes before scaling so
            // that loud peaks clip instead of wrapping: 1.5 becomes 32767, 0.5 becomes 16384.
            for (int i = 0; i < planar.nb_samples; ++i)
                samples[i * channels + c] =
                    static_cast<std::int16_t>(std::lround(std::clamp(plane[i], -1.0f, 1.0f) * 32767.0f));
        }
        return out;
    }

    // Runs after every frame sent. EAGAIN means the encoder wants more input, EOF that it is fully
    // drained; neither is an error.
    Expected<void> drain() {
        for (;;) {
            int rc = avcodec_receive_packet(m_codec.get(), m_packet.get());
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return {};
            if (rc < 0)
                return mediaError(MediaErrorCode::EncodeFailed, "The sound could not be encoded.",
                                  "avcodec_receive_packet aac: " + avErrorText(rc));
            // The muxer may change the stream's time base when it writes the header, so it is read
            // for each packet.
            av_packet_rescale_ts(m_packet.get(), m_codec->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            if (auto written = writePacket(m_output, m_packet.get()); !written)
                return written;
        }
    }

    AVFormatContext* m_output = nullptr;
    AudioWriterSettings m_settings;
    CodecContextPtr m_codec;
    AVStream* m_stream = nullptr;
    std::unique_ptr<AVAudioFifo, FifoDeleter> m_fifo;
    FramePtr m_frame;
    FramePtr m_pcmFrame;
    bool m_pcm = false;
    PacketPtr m_packet;
    std::unique_ptr<AudioSampleReader> m_source;
    std::int64_t m_samplesIn = 0;  // samples taken from the source
    std::int64_t m_samplesOut = 0; // samples handed to the encoder
};

// Copies the source's audio packets unchanged, shifted to the output's start.
class CopyTrackWriter final : public AudioTrackWriter {
public:
    // Returns false before touching the output when the container can't hold the codec, so create
    // can go on to the encoder with no stray stream left behind.
    Expected<bool> setUp(AVFormatContext* output, const AudioWriterSettings& settings) {
        m_output = output;
        m_settings = settings;
        auto input = openInput(settings.source);
        if (!input)
            return std::unexpected(input.error());
        for (unsigned i = 0; i < (*input)->nb_streams; ++i) {
            AVStream* s = (*input)->streams[i];
            if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && !m_source)
                m_source = s;
            else
                s->discard = AVDISCARD_ALL;
        }
        if (!m_source)
            return mediaError(MediaErrorCode::NoAudioTrack, "The source has no sound to copy.",
                              "no audio stream in " + settings.source.filename().string());
        if (avformat_query_codec(output->oformat, m_source->codecpar->codec_id, FF_COMPLIANCE_NORMAL) != 1)
            return false; // the container can't hold this codec: the caller re-encodes
        m_input = std::move(*input);
        m_stream = avformat_new_stream(output, nullptr);
        avcodec_parameters_copy(m_stream->codecpar, m_source->codecpar);
        // The source container's tag may not be valid in the output; zero lets the muxer choose
        // its own.
        m_stream->codecpar->codec_tag = 0;
        m_stream->time_base = m_source->time_base;
        m_packet = makePacket();
        if (settings.sourceStart > 0)
            av_seek_frame(m_input.get(), m_source->index,
                          fromSeconds(settings.sourceStart, m_source->time_base), AVSEEK_FLAG_BACKWARD);
        return true;
    }

    Expected<void> pumpUntil(double seconds) override {
        while (m_input && m_written < seconds + 0.5)
            if (auto rc = copyPacket(); !rc)
                return rc;
        return {};
    }

    Expected<void> finish() override {
        while (m_input)
            if (auto rc = copyPacket(); !rc)
                return rc;
        return {};
    }

private:
    // Copies or drops one packet. Resetting m_input marks the end and frees the stream m_source
    // points to, so m_source must not be used after it.
    Expected<void> copyPacket() {
        int rc = av_read_frame(m_input.get(), m_packet.get());
        if (rc < 0) { // end of the source (a damaged tail ends the copy too)
            m_input.reset();
            return {};
        }
        const AVRational base = m_source->time_base;
        if (m_packet->stream_index != m_source->index || m_packet->pts == AV_NOPTS_VALUE) {
            av_packet_unref(m_packet.get());
            return {};
        }
        const double time = toSeconds(m_packet->pts, base);
        const double end = time + toSeconds(m_packet->duration, base);
        if (time >= m_settings.sourceEnd) {
            av_packet_unref(m_packet.get());
            m_input.reset();
            return {};
        }
        // Packets can't be cut, so one that straddles the start is copied whole. With a start of
        // 10 s, a packet from 9.99 s to 10.01 s gets the output time -0.01 s.
        if (end <= m_settings.sourceStart) {
            av_packet_unref(m_packet.get());
            return {};
        }
        const int64_t shift = fromSeconds(m_settings.sourceStart, base);
        m_packet->pts -= shift;
        if (m_packet->dts != AV_NOPTS_VALUE)
            m_packet->dts -= shift;
        av_packet_rescale_ts(m_packet.get(), base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        m_packet->pos = -1;
        m_written = time - m_settings.sourceStart;
        return writePacket(m_output, m_packet.get());
    }

    AVFormatContext* m_output = nullptr;
    AudioWriterSettings m_settings;
    InputPtr m_input;
    AVStream* m_source = nullptr;
    AVStream* m_stream = nullptr;
    PacketPtr m_packet;
    double m_written = 0; // output time of the last copied packet
};

} // namespace

// Reached through a writer that does not override it, such as CopyTrackWriter, which has no
// encoder to feed.
Expected<void> AudioTrackWriter::appendSamples(const std::vector<std::vector<float>>&) {
    return mediaError(MediaErrorCode::InvalidSettings, "This file takes its sound from its source.",
                      "appendAudio() without the Samples audio mode");
}

Expected<std::unique_ptr<AudioTrackWriter>>
AudioTrackWriter::create(AVFormatContext* output, const AudioWriterSettings& settings, int threadCount) {
    if (settings.mode == AudioMode::PassThrough) {
        auto copier = std::make_unique<CopyTrackWriter>();
        auto copied = copier->setUp(output, settings);
        if (!copied)
            return std::unexpected(copied.error());
        if (*copied)
            return std::unique_ptr<AudioTrackWriter>(std::move(copier));
    }
    // After a refused copy settings.mode still says PassThrough, which the encoder treats as AAC
    // read from the source.
    auto encoder = std::make_unique<AacTrackWriter>();
    if (auto rc = encoder->setUp(output, settings, threadCount); !rc)
        return std::unexpected(rc.error());
    return std::unique_ptr<AudioTrackWriter>(std::move(encoder));
}

} // namespace velisto::ffmpeg

namespace velisto {

// Sorted ascending, since std::unique removes only neighbouring duplicates. Empty when there is no
// AAC encoder or it publishes no list.
std::vector<int> aacEncoderSampleRates() {
    std::vector<int> rates;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (codec && codec->supported_samplerates)
        for (const int* r = codec->supported_samplerates; *r; ++r)
            rates.push_back(*r);
    std::sort(rates.begin(), rates.end());
    rates.erase(std::unique(rates.begin(), rates.end()), rates.end());
    return rates;
}

} // namespace velisto
