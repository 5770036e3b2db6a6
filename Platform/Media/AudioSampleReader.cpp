/*
 * Decodes an audio track and converts it to planar float at the requested rate and channel count.
 * open settles the output format; read then pulls frames from the decoder, passes them through a
 * resampler built from the first frame, and at the end drains what the resampler still holds. seek
 * drops the resampler, so the next read builds a new one for the new position. All state lives in
 * Impl, which a move hands over, leaving the moved-from reader fit only for assignment or
 * destruction.
 */
#include "Platform/Media/AudioSampleReader.h"

#include "Platform/Media/StreamDecoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace velisto {

struct AudioSampleReader::Impl {
    ffmpeg::StreamDecoder decoder;
    AudioTrackInfo track;
    AudioReaderOptions options;
    ffmpeg::SwrPtr resampler;
    int outRate = 0;
    int outChannels = 0;
    bool flushed = false;
    double nextTime = 0; // time of the next output sample, for resampler tail chunks

    // Built from a decoded frame, since the sample format, rate and layout the decoder really
    // delivers are known only then.
    Expected<void> makeResampler(const AVFrame* frame) {
        ffmpeg::ChannelLayout outLayout;
        av_channel_layout_default(outLayout.get(), outChannels);
        ffmpeg::ChannelLayout inLayout;
        // A layout that names only a channel count is replaced by the default for that count, for
        // example stereo for two, because mixing needs the speaker positions.
        if (av_channel_layout_copy(inLayout.get(), &frame->ch_layout) < 0 ||
            inLayout.get()->order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(inLayout.get(), frame->ch_layout.nb_channels);
        SwrContext* raw = nullptr;
        int rc = swr_alloc_set_opts2(&raw, outLayout.get(), AV_SAMPLE_FMT_FLTP, outRate, inLayout.get(),
                                     static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                     nullptr);
        // Ownership is taken before the result is checked, so a failure below still frees the
        // context.
        resampler.reset(raw);
        if (rc >= 0)
            rc = swr_init(resampler.get());
        if (rc < 0)
            return mediaError(MediaErrorCode::DecodeFailed, "The sound of this file can't be converted.",
                              ffmpeg::detailFor(decoder.path(), "swr_init", rc));
        return {};
    }

    // A null frame flushes the resampler's delayed samples. With rate conversion the output count
    // isn't known beforehand, so the vectors are sized to swresample's upper bound and cut to what
    // was produced.
    Expected<std::optional<AudioChunk>> convert(const AVFrame* frame) {
        const int inSamples = frame ? frame->nb_samples : 0;
        const int capacity = swr_get_out_samples(resampler.get(), inSamples);
        if (capacity <= 0)
            return std::optional<AudioChunk>{};
        AudioChunk chunk;
        chunk.channels.assign(static_cast<std::size_t>(outChannels), std::vector<float>(capacity));
        std::vector<uint8_t*> out(chunk.channels.size());
        for (std::size_t c = 0; c < out.size(); ++c)
            out[c] = reinterpret_cast<uint8_t*>(chunk.channels[c].data());
        const int produced =
            swr_convert(resampler.get(), out.data(), capacity,
                        frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inSamples);
        if (produced < 0)
            return mediaError(MediaErrorCode::DecodeFailed, "The sound of this file can't be converted.",
                              ffmpeg::detailFor(decoder.path(), "swr_convert", produced));
        for (auto& channel : chunk.channels)
            channel.resize(static_cast<std::size_t>(produced));
        chunk.time = frame ? decoder.frameTime(frame) : nextTime;
        // The drained tail has no frame to take a time from, so it starts where this chunk ends:
        // 480 samples at 48000 Hz from 1.0 s put it at 1.01 s.
        nextTime = chunk.time + static_cast<double>(produced) / outRate;
        return std::optional<AudioChunk>(std::move(chunk));
    }
};

Expected<AudioSampleReader> AudioSampleReader::open(const std::filesystem::path& path,
                                                    AudioReaderOptions options) {
    if (options.sampleRate < 0 || options.channels < 0 || options.channels > 64)
        return mediaError(MediaErrorCode::InvalidSettings, "These audio settings are not supported.",
                          "sample rate " + std::to_string(options.sampleRate) + ", channels " +
                              std::to_string(options.channels));
    auto decoder = ffmpeg::StreamDecoder::open(path, AVMEDIA_TYPE_AUDIO, options.threadCount);
    if (!decoder)
        return std::unexpected(decoder.error());
    auto impl = std::make_unique<Impl>();
    impl->decoder = std::move(*decoder);
    impl->options = options;
    const AVStream* stream = impl->decoder.stream();
    const AVCodecParameters* par = stream->codecpar;
    impl->track.streamIndex = stream->index;
    impl->track.codecName = avcodec_get_name(par->codec_id);
    impl->track.sampleRate = par->sample_rate;
    impl->track.channels = par->ch_layout.nb_channels;
    impl->track.duration = ffmpeg::streamDuration(impl->decoder.input(), stream);
    impl->track.bitRate = par->bit_rate;
    // Both values can become the output format below, and outRate is a divisor in convert, so zero
    // has to be refused here.
    if (impl->track.sampleRate <= 0 || impl->track.channels <= 0)
        return mediaError(MediaErrorCode::UnsupportedCodec, "The sound of this file can't be read.",
                          "audio stream without sample rate or channels in " + path.filename().string());
    impl->outRate = options.sampleRate > 0 ? options.sampleRate : impl->track.sampleRate;
    impl->outChannels = options.channels > 0 ? options.channels : impl->track.channels;
    return AudioSampleReader(std::move(impl));
}

AudioSampleReader::AudioSampleReader(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
AudioSampleReader::AudioSampleReader(AudioSampleReader&&) noexcept = default;
AudioSampleReader& AudioSampleReader::operator=(AudioSampleReader&&) noexcept = default;
AudioSampleReader::~AudioSampleReader() = default;

const AudioTrackInfo& AudioSampleReader::track() const {
    return m_impl->track;
}

Expected<std::optional<AudioChunk>> AudioSampleReader::read() {
    Impl& impl = *m_impl;
    for (;;) {
        auto frame = impl.decoder.next();
        if (!frame)
            return std::unexpected(frame.error());
        if (!*frame) { // end: drain what the resampler still holds
            if (impl.flushed || !impl.resampler)
                return std::optional<AudioChunk>{};
            impl.flushed = true;
            // May carry zero samples, so callers have to accept an empty last chunk; flushed makes
            // the following call report the end.
            return impl.convert(nullptr);
        }
        if (!impl.resampler)
            if (auto rc = impl.makeResampler(frame->get()); !rc)
                return std::unexpected(rc.error());
        auto chunk = impl.convert(frame->get());
        // The resampler's delay can swallow a frame whole. Returning nullopt for that would look
        // like the end of the track, so the loop takes the next frame.
        if (!chunk || (*chunk && (*chunk)->frameCount() > 0))
            return chunk;
    }
}

Expected<void> AudioSampleReader::seek(double seconds) {
    Impl& impl = *m_impl;
    if (auto rc = impl.decoder.seek(seconds); !rc)
        return rc;
    impl.resampler.reset(); // drop buffered samples of the old position
    impl.flushed = false;
    return {};
}

} // namespace velisto
