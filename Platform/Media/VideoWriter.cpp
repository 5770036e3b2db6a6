/*
 * Encodes pictures, and optionally sound, into an MP4 or QuickTime file that appears under its
 * final name only once it is complete. create() checks the settings, opens the encoders and writes
 * the header to a temporary file beside the destination. Each picture is converted to the
 * encoder's format, either inside appendFrame() or ahead of time by convertFrame(), and then goes
 * through send(), which numbers it, writes the finished packets and lets the sound catch up.
 * finish() flushes everything and renames the file. A failure while encoding or writing closes the
 * writer and removes the temporary file.
 */
#include "Platform/Media/VideoWriter.h"

#include "Platform/Media/AudioTrackWriter.h"
#include "Platform/Media/FfmpegSupport.h"

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <mutex>
#include <random>

namespace velisto {

namespace {

// The I/O handle is opened separately from the format context and avformat_free_context() does not
// close it, so it is closed first. It is null when create() failed before avio_open() or when
// finish() has closed it.
struct OutputDeleter {
    void operator()(AVFormatContext* c) const {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputDeleter>;

// The temporary file sits in the destination's own folder so that the final rename stays on one
// volume and needs no copy. For clip.mov the name looks like .clip.partial-4821.mov; the random
// number keeps two writers for the same destination from normally sharing a file.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    std::random_device device;
    const auto tag = std::to_string(device() % 1000000);
    return path.parent_path() / ("." + path.stem().string() + ".partial-" + tag + path.extension().string());
}

struct EncoderChoice {
    const char* name;
    AVPixelFormat format;
};

// Picks the encoder and its pixel format together. A bit depth the codec cannot take breaks out of
// the switch to the error at the end. ProRes ignores the bit depth setting, as its two formats
// here are 10 bits in any case.
Expected<EncoderChoice> encoderFor(const VideoWriterSettings& s) {
    switch (s.codec) {
    case VideoCodec::HEVC:
        if (s.bitDepth != 8 && s.bitDepth != 10)
            break;
        return EncoderChoice{"libx265", s.bitDepth == 10 ? AV_PIX_FMT_YUV420P10LE : AV_PIX_FMT_YUV420P};
    case VideoCodec::H264:
        if (s.bitDepth != 8)
            break;
        return EncoderChoice{"libx264", AV_PIX_FMT_YUV420P};
    case VideoCodec::ProRes422:
        return EncoderChoice{"prores_ks", AV_PIX_FMT_YUV422P10LE};
    case VideoCodec::ProRes4444:
        return EncoderChoice{"prores_ks", AV_PIX_FMT_YUVA444P10LE};
    }
    return mediaError(MediaErrorCode::InvalidSettings,
                      "This bit depth is not available for the chosen codec.",
                      "bit depth " + std::to_string(s.bitDepth));
}

// Runs before anything is allocated or created on disk. The pairing of codec and bit depth is not
// covered here; encoderFor() rejects that later.
Expected<void> validate(const VideoWriterSettings& s) {
    const auto invalid = [](std::string description, std::string detail) {
        return mediaError(MediaErrorCode::InvalidSettings, std::move(description), std::move(detail));
    };
    // The product is taken in 64 bits, as two large int sizes would overflow before the
    // comparison.
    if (s.width <= 0 || s.height <= 0 || static_cast<std::int64_t>(s.width) * s.height > kMaxBufferPixels)
        return mediaError(MediaErrorCode::InvalidDimensions, "The video size is not supported.",
                          std::to_string(s.width) + " x " + std::to_string(s.height));
    // 4:2:0 chroma has one sample for two pixels in each direction, so an odd side would leave a
    // chroma sample half covered. The rule is applied to the ProRes formats as well.
    if (s.width % 2 != 0 || s.height % 2 != 0)
        return mediaError(MediaErrorCode::InvalidDimensions, "The video width and height must be even.",
                          std::to_string(s.width) + " x " + std::to_string(s.height));
    // The rate is a fraction, so 30000/1001 (about 29.97) is exact. A rate of 1000 frames per
    // second still passes. Both parts must be positive, since their inverse becomes the encoder's
    // time base.
    if (s.frameRateNumerator <= 0 || s.frameRateDenominator <= 0 ||
        s.frameRateNumerator / static_cast<double>(s.frameRateDenominator) > 1000)
        return invalid("The frame rate is not supported.",
                       std::to_string(s.frameRateNumerator) + "/" + std::to_string(s.frameRateDenominator));
    if (s.bitRate && *s.bitRate <= 0)
        return invalid("The bit rate must be above zero.", std::to_string(*s.bitRate));
    const bool proRes = s.codec == VideoCodec::ProRes422 || s.codec == VideoCodec::ProRes4444;
    if (proRes && s.container != ContainerFormat::MOV)
        return invalid("ProRes video needs a QuickTime movie (.mov).", "ProRes in MP4");
    // HDR needs at least 10 bits here: HEVC passes only with a bit depth of 10, ProRes at any
    // setting, and H.264 not at all.
    if (s.colorTags.isHDR() && !(proRes || (s.codec == VideoCodec::HEVC && s.bitDepth == 10)))
        return invalid("HDR video needs HEVC at 10 bits or ProRes.", "HDR transfer with an 8-bit codec");
    // Negative quarter turns pass as well, as -90 % 90 is 0 in C++.
    if (s.rotationDegrees % 90 != 0)
        return invalid("Only quarter-turn rotations can be stored.", std::to_string(s.rotationDegrees));
    if (s.audio.mode == AudioMode::Samples && (s.audio.sampleRate <= 0 || s.audio.channels <= 0))
        return invalid("These audio settings are not supported.", "Samples mode without rate or channels");
    if ((s.audio.mode == AudioMode::AAC || s.audio.mode == AudioMode::PassThrough ||
         s.audio.mode == AudioMode::PCM) &&
        s.audio.source.empty())
        return invalid("The sound has no source file.", "audio mode needs a source");
    if (s.audio.mode == AudioMode::PCM && s.container != ContainerFormat::MOV)
        return invalid("Uncompressed sound needs a QuickTime movie.", "PCM audio outside MOV");
    return {};
}

// These three functions give the names that x265 expects in its parameter string. Values without a
// case of their own are written as bt709, so a new enum value needs a case here to be tagged
// correctly.
const char* x265Primaries(VideoPrimaries p) {
    switch (p) {
    case VideoPrimaries::BT2020:
        return "bt2020";
    case VideoPrimaries::BT601:
        return "smpte170m";
    case VideoPrimaries::DisplayP3:
        return "smpte432";
    default:
        return "bt709";
    }
}

const char* x265Matrix(VideoMatrix m) {
    switch (m) {
    case VideoMatrix::BT2020:
        return "bt2020nc";
    case VideoMatrix::BT601:
        return "smpte170m";
    default:
        return "bt709";
    }
}

const char* x265Transfer(VideoTransfer t) {
    switch (t) {
    case VideoTransfer::HLG:
        return "arib-std-b67";
    case VideoTransfer::PQ:
        return "smpte2084";
    case VideoTransfer::SRGB:
        return "iec61966-2-1";
    case VideoTransfer::Linear:
        return "linear";
    default:
        return "bt709";
    }
}

} // namespace

// Holds one writer's whole state. The encoder, the output and the sound belong to the thread that
// appends; convertFrame() may run on other threads beside it and uses only the encoded picture
// fields, the settings and the locked converter pool.
struct VideoWriter::Impl {
    VideoWriterSettings settings;
    std::filesystem::path destination;
    std::filesystem::path temporary;
    OutputPtr output;
    ffmpeg::CodecContextPtr codec;
    AVStream* stream = nullptr;
    ffmpeg::FramePtr frame;
    ffmpeg::PacketPtr packet;
    // What one conversion for the encoder works with.
    struct Converter {
        ffmpeg::PictureScaler scaler{1};
        PixelBuffer scratch;   // planesOf()'s 16-bit copy of half and float pictures
        ffmpeg::FramePtr wide; // 16-bit samples, rounded into an 8-bit encoder's frame
    };
    Converter direct; // appendFrame(buffer)'s, with the encoder's thread count
    // The converters of convertFrame(), one per conversion running at once;
    // one thread each, as several frames are converted side by side.
    mutable std::mutex convertersMutex;
    mutable std::vector<std::unique_ptr<Converter>> converters;
    // The encoder's picture, fixed by create(): convertFrame() reads these,
    // never the codec, which a failure on the encoding thread frees.
    int encodedWidth = 0;
    int encodedHeight = 0;
    AVPixelFormat encodedFormat = AV_PIX_FMT_NONE;
    AVColorPrimaries encodedPrimaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic encodedTransfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace encodedMatrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange encodedRange = AVCOL_RANGE_UNSPECIFIED;
    std::unique_ptr<ffmpeg::AudioTrackWriter> audio;
    // The timestamp of the next picture, in frames, and so also the number of pictures sent. Zero
    // in finish() means that there is nothing to save.
    std::int64_t nextPts = 0;
    // Set by finish() on success and by discard() otherwise. From then on the append methods and
    // finish() return an error, and discard() does nothing.
    bool finished = false;
    bool headerWritten = false;

    ~Impl() { discard(); }

    // Drops the unfinished file. The sound writer was created on the output context, so it goes
    // before it, and the output goes before the removal so that the file is closed by then. The
    // error code is ignored, because the temporary file may not exist yet when create() fails
    // early.
    void discard() {
        if (finished)
            return;
        finished = true;
        audio.reset();
        codec.reset();
        output.reset();
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
    }

    // Ends the writer for good and hands the error on. Errors in the caller's arguments, such as
    // an empty frame, are returned without it, so the writer stays usable after those.
    Expected<void> fail(Error error) {
        discard();
        return std::unexpected(std::move(error));
    }

    // Needs the output context, whose format decides on the global header flag, and adds the video
    // stream to it. It runs before the sound writer is created, which makes video the first
    // stream.
    Expected<void> openVideoEncoder() {
        auto choice = encoderFor(settings);
        if (!choice)
            return std::unexpected(choice.error());
        const AVCodec* encoder = avcodec_find_encoder_by_name(choice->name);
        if (!encoder)
            return mediaError(MediaErrorCode::UnsupportedCodec, "This video codec is not available.",
                              std::string("no encoder ") + choice->name);
        codec.reset(avcodec_alloc_context3(encoder));
        AVCodecContext* c = codec.get();
        c->width = settings.width;
        c->height = settings.height;
        c->pix_fmt = choice->format;
        // The time base is the inverse of the frame rate, so one tick is one frame and timestamps
        // simply count 0, 1, 2.
        c->time_base = AVRational{settings.frameRateDenominator, settings.frameRateNumerator};
        c->framerate = AVRational{settings.frameRateNumerator, settings.frameRateDenominator};
        c->thread_count = std::max(0, settings.threadCount);
        ffmpeg::applyColorTags(settings.colorTags, c);
        // MP4 and MOV keep the codec's parameter sets once in the file header, so the encoder must
        // put them in its extradata and not repeat them in the packets.
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        switch (settings.codec) {
        case VideoCodec::HEVC: {
            // The hvc1 tag states that the parameter sets are in the sample description only.
            // QuickTime does not play the hev1 form that FFmpeg's muxer would otherwise write.
            c->codec_tag = MKTAG('h', 'v', 'c', '1');
            // Without a bit rate the encoder keeps its own constant quality default. The same
            // holds for H.264, while the ProRes cases use neither the bit rate nor the preset.
            if (settings.bitRate)
                c->bit_rate = *settings.bitRate;
            av_dict_set(&options, "preset", settings.encoderPreset.c_str(), 0);
            // x265 starts its own pools, sized to the machine unless a count is
            // asked for. The VUI carries the colour tags.
            const std::string threads =
                c->thread_count > 0 ? ":pools=" + std::to_string(c->thread_count) +
                                          ":frame-threads=" + std::to_string(std::min(c->thread_count, 4))
                                    : std::string();
            // With 8 threads the string gets ":pools=8:frame-threads=4", with 2 threads
            // ":pools=2:frame-threads=2", and with 0 neither, which leaves the choice to x265.
            const std::string params = "log-level=error" + threads +
                                       ":colorprim=" + x265Primaries(settings.colorTags.primaries) +
                                       ":transfer=" + x265Transfer(settings.colorTags.transfer) +
                                       ":colormatrix=" + x265Matrix(settings.colorTags.matrix) +
                                       ":range=" + (settings.colorTags.fullRange ? "full" : "limited");
            av_dict_set(&options, "x265-params", params.c_str(), 0);
            break;
        }
        case VideoCodec::H264:
            if (settings.bitRate)
                c->bit_rate = *settings.bitRate;
            av_dict_set(&options, "preset", settings.encoderPreset.c_str(), 0);
            av_dict_set(&options, "profile", "high", 0);
            break;
        case VideoCodec::ProRes422:
            av_dict_set(&options, "profile", "standard", 0);
            av_dict_set(&options, "vendor", "apl0", 0);
            break;
        case VideoCodec::ProRes4444:
            av_dict_set(&options, "profile", "4444", 0);
            av_dict_set(&options, "vendor", "apl0", 0);
            break;
        }
        const int rc = avcodec_open2(c, encoder, &options);
        // avcodec_open2() leaves the entries it did not use in the dictionary, so it is freed on
        // success and failure alike.
        av_dict_free(&options);
        if (rc < 0)
            return mediaError(MediaErrorCode::EncodeFailed, "The video encoder could not be started.",
                              std::string("avcodec_open2 ") + choice->name + ": " + ffmpeg::avErrorText(rc));
        stream = avformat_new_stream(output.get(), nullptr);
        // This is only a request: the muxer may choose another time base when the header is
        // written, which is why drainVideo() rescales each packet.
        stream->time_base = c->time_base;
        stream->avg_frame_rate = c->framerate;
        // The parameters are copied after the encoder is opened, because the extradata with the
        // parameter sets exists only from then on.
        avcodec_parameters_from_context(stream->codecpar, c);
        // The rotation is recorded on the stream for players to apply; the pixels are encoded in
        // the orientation in which they are handed in.
        ffmpeg::setRotation(stream, settings.rotationDegrees);
        frame = ffmpeg::makeFrame();
        frame->format = c->pix_fmt;
        frame->width = c->width;
        frame->height = c->height;
        // ProRes writes the frame's colour fields into every frame header.
        frame->color_primaries = c->color_primaries;
        frame->color_trc = c->color_trc;
        frame->colorspace = c->colorspace;
        frame->color_range = c->color_range;
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return mediaError(MediaErrorCode::EncodeFailed, "Not enough memory for the video.");
        packet = ffmpeg::makePacket();
        return {};
    }

    // The location and creation date are set after the free metadata, so they replace entries
    // there that use the same keys.
    void setMetadata() {
        AVDictionary** dict = &output->metadata;
        for (const auto& [key, value] : settings.metadata)
            av_dict_set(dict, key.c_str(), value.c_str(), 0);
        if (settings.location) {
            const std::string text = formatIso6709(*settings.location);
            av_dict_set(dict, kQuickTimeLocationKey, text.c_str(), 0);
            av_dict_set(dict, "location", text.c_str(), 0);
        }
        if (settings.creationDate) {
            const std::string text = formatIso8601(*settings.creationDate);
            av_dict_set(dict, "creation_time", text.c_str(), 0);
            av_dict_set(dict, kQuickTimeCreationDateKey, text.c_str(), 0);
        }
    }

    Expected<void> writeHeader() {
        AVDictionary* options = nullptr;
        // mdta keys carry the QuickTime location and creation date as Apple's players read them.
        const bool fastStart = settings.fastStart.value_or(settings.container == ContainerFormat::MP4);
        av_dict_set(&options, "movflags", fastStart ? "+faststart+use_metadata_tags" : "+use_metadata_tags",
                    0);
        // All streams have to exist by now, as none can be added once the header is written. The
        // call may also change the streams' time bases.
        const int rc = avformat_write_header(output.get(), &options);
        av_dict_free(&options);
        if (rc < 0)
            return mediaError(MediaErrorCode::WriteFailed, "The video file could not be started.",
                              "avformat_write_header: " + ffmpeg::avErrorText(rc));
        headerWritten = true;
        return {};
    }

    // Writes every packet the encoder has ready. EAGAIN means it wants more pictures first, which
    // is normal while it looks ahead, and EOF comes once finish() has flushed it; both end the
    // loop without an error.
    Expected<void> drainVideo() {
        for (;;) {
            int rc = avcodec_receive_packet(codec.get(), packet.get());
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return {};
            if (rc < 0)
                return mediaError(MediaErrorCode::EncodeFailed, "The video could not be encoded.",
                                  "avcodec_receive_packet: " + ffmpeg::avErrorText(rc));
            // Timestamps leave the encoder counted in frames. At 30000/1001 frames per second,
            // frame 30 becomes 30030 in a stream that ticks at 1/30000 s.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the same one
            // can be used for the next round. It may hold packets back to interleave them with the
            // sound.
            if (rc = av_interleaved_write_frame(output.get(), packet.get()); rc < 0)
                return mediaWriteError(rc, "The video file could not be written.",
                                       "av_interleaved_write_frame: " + ffmpeg::avErrorText(rc));
        }
    }

    // The conversion of `buffer` (in the format of `planes`) for the encoder.
    // Reads only what create() fixed.
    ffmpeg::PictureConversion conversionFor(const PixelBuffer& buffer, AVPixelFormat planesFormat) const {
        const bool scaled = buffer.width() != encodedWidth || buffer.height() != encodedHeight;
        // RGB pictures are read as full range, NV12 and P010 ones as limited range. The range of
        // the result follows the colour tags.
        const bool sourceIsYuv = buffer.format() == PixelFormat::NV12 || buffer.format() == PixelFormat::P010;
        return {
            .sourceWidth = buffer.width(),
            .sourceHeight = buffer.height(),
            .sourceFormat = planesFormat,
            .destinationWidth = encodedWidth,
            .destinationHeight = encodedHeight,
            .destinationFormat = encodedFormat,
            // At the same size only subsampled chroma is resampled: each
            // sample the mean of the pixels it covers, which gives a source's
            // own samples back when they were repeated on decode
            // (ChromaUpsampling::repeat).
            .flags = (scaled ? SWS_BICUBIC : SWS_AREA) | SWS_ACCURATE_RND,
            .coefficients =
                sws_getCoefficients(ffmpeg::swsColorspace(settings.colorTags.matrix, encodedHeight)),
            .sourceFullRange = !sourceIsYuv,
            .destinationFullRange = settings.colorTags.fullRange,
        };
    }

    // swscale dithers every 8-bit result of a finer source. Pictures that
    // carry no more than 8 bits (a graded 8-bit clip) are instead converted at
    // 16 bits and rounded: the dither's pattern would only add noise that
    // the encoder then spends its time and bits on.
    bool roundsToEightBits(AVPixelFormat planesFormat) const {
        // The descriptor's first component stands for the depth of the whole source format.
        const AVPixFmtDescriptor* source = av_pix_fmt_desc_get(planesFormat);
        return encodedFormat == AV_PIX_FMT_YUV420P && settings.pictureBitDepth <= 8 && source &&
               source->comp[0].depth > 8;
    }

    // Both pictures are planar 4:2:0 of the same size, so planes 1 and 2 have half the rows and
    // columns, rounded up.
    static void roundInto(const AVFrame& wide, AVFrame& into) {
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? into.height : (into.height + 1) / 2;
            const int columns = plane == 0 ? into.width : (into.width + 1) / 2;
            for (int y = 0; y < rows; ++y) {
                // Line sizes are in bytes, so the row is found on the byte pointer before the cast
                // to 16-bit samples.
                const auto* in = reinterpret_cast<const std::uint16_t*>(
                    wide.data[plane] + std::ptrdiff_t{y} * wide.linesize[plane]);
                std::uint8_t* out = into.data[plane] + std::ptrdiff_t{y} * into.linesize[plane];
                // Adding 128 before the shift rounds to the nearest step: 4096 gives 16 and 4224
                // gives 17. The top value 65535 would give 256, which would wrap to 0 in a byte,
                // hence the limit of 255.
                for (int x = 0; x < columns; ++x)
                    out[x] = static_cast<std::uint8_t>(std::min(255, (in[x] + 128) >> 8));
            }
        }
    }

    // Shared by both ways of appending. It writes only to the converter and the target picture and
    // takes the writer as const, so calls may run side by side as long as each has its own of
    // both.
    static Expected<void> convert(const PixelBuffer& buffer, const Impl& impl, Converter& converter,
                                  AVFrame& into) {
        // The planes may point into the converter's scratch buffer, so that buffer must stay
        // untouched until scaling is done.
        auto planes = ffmpeg::planesOf(buffer, converter.scratch);
        if (!planes)
            return std::unexpected(planes.error());
        ffmpeg::PictureConversion conversion = impl.conversionFor(buffer, planes->format);
        if (!impl.roundsToEightBits(planes->format))
            return converter.scaler.scale(conversion, planes->data, planes->linesize, into.data,
                                          into.linesize);
        // Only the sample depth of the target changes; size, matrix and range stay as they were,
        // so roundInto() has nothing left to do but drop the low 8 bits.
        conversion.destinationFormat = AV_PIX_FMT_YUV420P16LE;
        if (!ffmpeg::ensurePicture(converter.wide, into.width, into.height, AV_PIX_FMT_YUV420P16LE))
            return mediaError(MediaErrorCode::EncodeFailed, "Not enough memory for the video.");
        if (auto rc = converter.scaler.scale(conversion, planes->data, planes->linesize, converter.wide->data,
                                             converter.wide->linesize);
            !rc)
            return rc;
        roundInto(*converter.wide, into);
        return {};
    }

    Expected<void> convertInto(const PixelBuffer& buffer) {
        // The encoder may still hold a reference to the previous picture in this reused frame.
        // This gives the frame a buffer of its own in that case, so that the new pixels do not
        // overwrite one waiting to be encoded.
        if (av_frame_make_writable(frame.get()) < 0)
            return mediaError(MediaErrorCode::EncodeFailed, "Not enough memory for the video.");
        return convert(buffer, *this, direct, *frame);
    }

    // The one way into the encoder. Pictures are numbered here and not on conversion, so they may
    // be converted in any order but must be appended in the order in which they are shown.
    Expected<void> send(AVFrame* picture) {
        picture->pts = nextPts++;
        if (int rc = avcodec_send_frame(codec.get(), picture); rc < 0)
            return fail(mediaError(MediaErrorCode::EncodeFailed, "The video could not be encoded.",
                                   "avcodec_send_frame: " + ffmpeg::avErrorText(rc))
                            .error());
        if (auto rc = drainVideo(); !rc)
            return fail(rc.error());
        // The counter has already moved on, so the sound is written up to the end of this picture:
        // after the first one at 25 fps, up to 0.04 s. This keeps both tracks close together in
        // the file.
        if (audio)
            if (auto rc = audio->pumpUntil(ffmpeg::toSeconds(nextPts, codec->time_base)); !rc)
                return fail(rc.error());
        return {};
    }
};

// An early return destroys the half-built Impl, whose destructor cleans up whatever exists by
// then.
Expected<VideoWriter> VideoWriter::create(const std::filesystem::path& path, VideoWriterSettings settings) {
    ffmpeg::quietLibraryLog();
    if (auto valid = validate(settings); !valid)
        return std::unexpected(valid.error());
    std::error_code ec;
    // A bare file name has an empty parent path, which stands for the current folder.
    if (path.empty() ||
        !std::filesystem::is_directory(path.parent_path().empty() ? "." : path.parent_path(), ec))
        return mediaError(MediaErrorCode::WriteFailed, "The folder for the video does not exist.",
                          "no folder for " + path.string());
    auto impl = std::make_unique<Impl>();
    impl->settings = std::move(settings);
    impl->direct.scaler = ffmpeg::PictureScaler(std::max(0, impl->settings.threadCount));
    impl->destination = path;
    impl->temporary = temporaryPathFor(path);
    AVFormatContext* raw = nullptr;
    const char* format = impl->settings.container == ContainerFormat::MP4 ? "mp4" : "mov";
    if (int rc = avformat_alloc_output_context2(&raw, nullptr, format, impl->temporary.c_str());
        rc < 0 || !raw)
        return mediaError(MediaErrorCode::WriteFailed, "The video file could not be created.",
                          std::string("avformat_alloc_output_context2: ") + ffmpeg::avErrorText(rc));
    impl->output.reset(raw);
    if (auto rc = impl->openVideoEncoder(); !rc)
        return std::unexpected(rc.error());
    // Copied once from the opened encoder, so that convertFrame() on another thread does not
    // depend on the codec's lifetime.
    impl->encodedWidth = impl->codec->width;
    impl->encodedHeight = impl->codec->height;
    impl->encodedFormat = impl->codec->pix_fmt;
    impl->encodedPrimaries = impl->codec->color_primaries;
    impl->encodedTransfer = impl->codec->color_trc;
    impl->encodedMatrix = impl->codec->colorspace;
    impl->encodedRange = impl->codec->color_range;
    if (impl->settings.audio.mode != AudioMode::None) {
        auto audio = ffmpeg::AudioTrackWriter::create(impl->output.get(), impl->settings.audio, 1);
        if (!audio)
            return std::unexpected(audio.error());
        impl->audio = std::move(*audio);
    }
    impl->setMetadata();
    // The file is opened only after the encoders have started, so unsupported settings leave
    // nothing on disk.
    if (int rc = avio_open(&impl->output->pb, impl->temporary.c_str(), AVIO_FLAG_WRITE); rc < 0)
        return mediaError(MediaErrorCode::WriteFailed, "The video file could not be created.",
                          "avio_open " + impl->temporary.filename().string() + ": " + ffmpeg::avErrorText(rc),
                          "Check that the folder is writable and has free storage.");
    if (auto rc = impl->writeHeader(); !rc)
        return std::unexpected(rc.error());
    return VideoWriter(std::move(impl));
}

VideoWriter::VideoWriter(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
VideoWriter::VideoWriter(VideoWriter&&) noexcept = default;
VideoWriter& VideoWriter::operator=(VideoWriter&&) noexcept = default;
VideoWriter::~VideoWriter() = default;

// True for 4:2:0, where both shifts are 1. It is false for 4:2:2, which halves only the width, and
// for 4:4:4.
bool VideoWriter::halvesChromaBothWays() const {
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(m_impl->encodedFormat);
    return format && format->log2_chroma_w == 1 && format->log2_chroma_h == 1;
}

Expected<void> VideoWriter::appendFrame(const PixelBuffer& buffer) {
    Impl& impl = *m_impl;
    if (impl.finished)
        return mediaError(MediaErrorCode::InvalidSettings, "The video file is already closed.");
    if (buffer.empty())
        return mediaError(MediaErrorCode::InvalidFrame, "The frame is empty.");
    // A failed conversion here closes the writer, whereas a failure in convertFrame() leaves it
    // open.
    if (auto rc = impl.convertInto(buffer); !rc)
        return impl.fail(rc.error());
    return impl.send(impl.frame.get());
}

// Owns one picture already in the encoder's size and format. It has no timestamp until it is
// appended.
struct EncoderFrame::Picture {
    ffmpeg::FramePtr frame;
};
EncoderFrame::EncoderFrame() = default;
EncoderFrame::EncoderFrame(EncoderFrame&&) noexcept = default;
EncoderFrame& EncoderFrame::operator=(EncoderFrame&&) noexcept = default;
EncoderFrame::~EncoderFrame() = default;

// Converts a picture ahead of its turn and can run on several threads at once. It borrows a
// converter from the pool, or makes one when all are in use, so the pool grows to the largest
// number of conversions that ran at the same time.
Expected<EncoderFrame> VideoWriter::convertFrame(const PixelBuffer& buffer) const {
    const Impl& impl = *m_impl;
    if (buffer.empty())
        return mediaError(MediaErrorCode::InvalidFrame, "The frame is empty.");
    std::unique_ptr<Impl::Converter> converter;
    {
        // The lock covers only taking the converter out, and later putting it back; the conversion
        // between runs unlocked.
        std::lock_guard lock(impl.convertersMutex);
        if (!impl.converters.empty()) {
            converter = std::move(impl.converters.back());
            impl.converters.pop_back();
        }
    }
    if (!converter)
        converter = std::make_unique<Impl::Converter>();
    EncoderFrame converted;
    converted.m_picture = std::make_unique<EncoderFrame::Picture>();
    ffmpeg::FramePtr& picture = converted.m_picture->frame;
    picture = ffmpeg::makeFrame();
    // Starts out as the memory error and is replaced only when both the frame and its buffer could
    // be allocated.
    Expected<void> rc = mediaError(MediaErrorCode::EncodeFailed, "Not enough memory for the video.");
    if (picture) {
        picture->width = impl.encodedWidth;
        picture->height = impl.encodedHeight;
        picture->format = impl.encodedFormat;
        // ProRes writes the frame's colour fields into every frame header.
        picture->color_primaries = impl.encodedPrimaries;
        picture->color_trc = impl.encodedTransfer;
        picture->colorspace = impl.encodedMatrix;
        picture->color_range = impl.encodedRange;
        if (av_frame_get_buffer(picture.get(), 0) >= 0)
            rc = Impl::convert(buffer, impl, *converter, *picture);
    }
    {
        // The converter goes back before the result is looked at, so a failed conversion does not
        // lose it.
        std::lock_guard lock(impl.convertersMutex);
        impl.converters.push_back(std::move(converter));
    }
    if (!rc)
        return std::unexpected(rc.error());
    return converted;
}

Expected<void> VideoWriter::appendFrame(EncoderFrame converted) {
    Impl& impl = *m_impl;
    if (impl.finished)
        return mediaError(MediaErrorCode::InvalidSettings, "The video file is already closed.");
    // A default-constructed or moved-from EncoderFrame has no picture.
    if (!converted.m_picture || !converted.m_picture->frame)
        return mediaError(MediaErrorCode::InvalidFrame, "The frame is empty.");
    // The encoder takes its own reference to the picture's buffer, so the frame can be released
    // when this method returns.
    return impl.send(converted.m_picture->frame.get());
}

Expected<void> VideoWriter::appendAudio(const std::vector<std::vector<float>>& channels) {
    Impl& impl = *m_impl;
    if (impl.finished)
        return mediaError(MediaErrorCode::InvalidSettings, "The video file is already closed.");
    if (!impl.audio || impl.settings.audio.mode != AudioMode::Samples)
        return mediaError(MediaErrorCode::InvalidSettings, "This file takes no handed-in sound.",
                          "appendAudio() without the Samples audio mode");
    // No samples is not an error, and the writer's state does not change.
    if (channels.empty() || channels.front().empty())
        return {};
    if (auto rc = impl.audio->appendSamples(channels); !rc)
        return impl.fail(rc.error());
    return {};
}

Expected<void> VideoWriter::finish() {
    Impl& impl = *m_impl;
    if (impl.finished)
        return mediaError(MediaErrorCode::InvalidSettings, "The video file is already closed.");
    if (impl.nextPts == 0)
        return impl.fail(mediaError(MediaErrorCode::InvalidDuration, "The video has no frames.",
                                    "finish() before any frame")
                             .error());
    // A null picture tells the encoder that no more will come. It then releases the pictures it
    // held back, and drainVideo() runs until EOF.
    avcodec_send_frame(impl.codec.get(), nullptr);
    if (auto rc = impl.drainVideo(); !rc)
        return impl.fail(rc.error());
    if (impl.audio)
        if (auto rc = impl.audio->finish(); !rc)
            return impl.fail(rc.error());
    // The trailer completes the file's index, so it has to follow the last packets of both the
    // video and the sound.
    if (int rc = av_write_trailer(impl.output.get()); rc < 0)
        return impl.fail(mediaWriteError(rc, "The video file could not be completed.",
                                         "av_write_trailer: " + ffmpeg::avErrorText(rc))
                             .error());
    // Closed by hand to see the result, as data still buffered may fail to be written only now.
    // The handle is cleared even on failure, so OutputDeleter does not close it again.
    if (int rc = avio_closep(&impl.output->pb); rc < 0)
        return impl.fail(mediaWriteError(rc, "The video file could not be completed.",
                                         "avio_closep: " + ffmpeg::avErrorText(rc))
                             .error());
    std::error_code ec;
    // Until this succeeds, nothing exists under the destination name that this writer made; if it
    // fails, fail() removes the temporary file.
    std::filesystem::rename(impl.temporary, impl.destination, ec);
    if (ec)
        return impl.fail(mediaError(MediaErrorCode::WriteFailed, "The video file could not be saved.",
                                    "rename to " + impl.destination.filename().string() + ": " + ec.message())
                             .error());
    impl.audio.reset();
    impl.codec.reset();
    impl.output.reset();
    // Set last, so that a failure in any step above still reaches the cleanup in discard(), and
    // the destructor then has nothing to remove.
    impl.finished = true;
    return {};
}

// Can be called on a moved-from writer, which has no Impl, and has no effect after finish() has
// succeeded.
void VideoWriter::cancel() {
    if (m_impl)
        m_impl->discard();
}

} // namespace velisto
