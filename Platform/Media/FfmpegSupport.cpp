/*
 * Turns files, colour tags, timestamps and pictures from FFmpeg's terms into the engine's and
 * back. Opening runs in two steps: openInput yields a probed container, then openDecoder builds a
 * decoder for one of its streams, both refusing pictures over the pixel budget. Header colour
 * values pass a check before they become enum values, and from there become the engine's coarser
 * tags. Pixels go through PictureScaler, which keeps one swscale context and its scratch planes
 * between calls and detours packed 64-bit RGBA through planar RGB; FrameToBuffer drives it for
 * decoded frames. Failures come back as error values, with FFmpeg's own message in the detail
 * where it gave a code.
 */
#include "Platform/Media/FfmpegSupport.h"

#include "Platform/ImageCore/PixelConversion.h"

extern "C" {
#include <libavutil/display.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace velisto::ffmpeg {

namespace {

// Maps 0..1 to 0..65535, rounding to nearest and clipping what lies outside. For example 0.5 gives
// 32767.5 + 0.5 = 32768.
std::uint16_t toUnorm16(float v) {
    // Written as a negated comparison because every comparison with NaN is false: `v <= 0.0f`
    // would let NaN through to the cast below, where converting it to an integer is undefined.
    if (!(v > 0.0f)) // also NaN
        return 0;
    // Catches infinity as well, so the cast further down only sees values that fit 16 bits.
    if (v >= 1.0f)
        return 65535;
    return static_cast<std::uint16_t>(v * 65535.0f + 0.5f);
}

} // namespace

// The log level is global to the process, so it is set once, whichever thread comes first. Only
// fatal and worse messages still reach the log.
void quietLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

// Gives an empty frame without picture buffers, or a null pointer when the allocation fails.
FramePtr makeFrame() {
    return FramePtr(av_frame_alloc());
}

// A frame that already matches is returned with its old pixels, and a new one has undefined
// content, so callers must overwrite whatever they go on to read.
bool ensurePicture(FramePtr& frame, int width, int height, AVPixelFormat format) {
    if (frame && frame->width == width && frame->height == height && frame->format == format)
        return true;
    // Replacing the frame releases the old picture before the new buffers are requested, so the
    // two large allocations don't exist side by side.
    frame = makeFrame();
    if (frame) {
        frame->width = width;
        frame->height = height;
        frame->format = format;
        // Alignment 0 lets FFmpeg choose one for the CPU. Rows may therefore be padded: step
        // through them by linesize, not by width.
        if (av_frame_get_buffer(frame.get(), 0) >= 0)
            return true;
    }
    // A frame with its size set but no buffers would pass the match test at the top of the next
    // call, so it must not survive a failure.
    frame.reset();
    return false;
}
PacketPtr makePacket() {
    return PacketPtr(av_packet_alloc());
}

std::string avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Only the last component of the path goes into the text, not the folders above it.
std::string detailFor(const std::filesystem::path& file, const std::string& what, int code) {
    return what + " (" + file.filename().string() + "): " + avErrorText(code);
}

// The product is taken in 64 bits, since two large int dimensions could overflow before the
// comparison. A stream that declares no size (0 x 0) passes here; the decoder's own max_pixels
// limit covers it once real frame headers arrive.
Expected<void> checkFrameBudget(const std::filesystem::path& path, const AVCodecParameters* par) {
    if (par->codec_type != AVMEDIA_TYPE_VIDEO ||
        static_cast<long long>(par->width) * par->height <= kMaxVideoFramePixels)
        return {};
    return mediaError(MediaErrorCode::FrameTooLarge, "The video's frames are too large to play here.",
                      path.filename().string() + ": frames of " + std::to_string(par->width) + " x " +
                          std::to_string(par->height),
                      "Use a video of at most 8192 x 8192 pixels.");
}

// The order matters: file check, open, budget check on the declared sizes, probing, and only then
// the test for an empty stream list.
Expected<InputPtr> openInput(const std::filesystem::path& path) {
    quietLibraryLog();
    std::error_code ec;
    // The error_code overload doesn't throw. A failed query returns false, so an unreadable path
    // and a folder are both reported as a missing file.
    if (!std::filesystem::is_regular_file(path, ec))
        return mediaError(MediaErrorCode::FileNotFound, "The media file could not be found.",
                          "no file at " + path.string(), "Check that the file still exists.");
    AVFormatContext* raw = nullptr;
    if (int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); rc < 0)
        return mediaError(MediaErrorCode::OpenFailed,
                          "The file could not be opened as a video or audio file.",
                          detailFor(path, "avformat_open_input", rc),
                          "The file may be damaged or in a format that is not supported.");
    // Ownership passes to the smart pointer right away, so each return below closes the container.
    // When opening fails, avformat_open_input has already freed the context itself.
    InputPtr input(raw);
    for (unsigned i = 0; i < input->nb_streams; ++i)
        if (auto fits = checkFrameBudget(path, input->streams[i]->codecpar); !fits)
            return std::unexpected(fits.error());
    // Probing decodes a few frames with decoders of its own: they get the
    // same frame budget as ours (a frame header may claim more than the
    // container did).
    std::vector<AVDictionary*> probeOptions(input->nb_streams, nullptr);
    for (auto& options : probeOptions)
        av_dict_set_int(&options, "max_pixels", kMaxVideoFramePixels, 0);
    // Takes one dictionary per stream known at this point, which is why the vector was sized from
    // nb_streams before the call.
    const int probed = avformat_find_stream_info(input.get(), probeOptions.data());
    // Freed before the result is looked at, so the failure path doesn't leak them. FFmpeg leaves
    // options it did not consume in the dictionaries.
    for (auto& options : probeOptions)
        av_dict_free(&options);
    if (probed < 0)
        return mediaError(MediaErrorCode::OpenFailed, "The media file is damaged or incomplete.",
                          detailFor(path, "avformat_find_stream_info", probed));
    // Tested after probing because some containers have no stream list in their header, and their
    // streams only turn up as packets are read.
    if (input->nb_streams == 0)
        return mediaError(MediaErrorCode::OpenFailed, "The media file holds no video or audio.",
                          "no streams in " + path.filename().string());
    return input;
}

// `path` serves the error texts only; the codec and its parameters come from `stream`. The context
// is owned from its allocation on, so a failure at any later step frees it.
Expected<CodecContextPtr> openDecoder(const std::filesystem::path& path, const AVStream* stream,
                                      int threadCount) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return mediaError(MediaErrorCode::UnsupportedCodec, "This file uses a format that can't be decoded.",
                          "no decoder for codec id " + std::to_string(stream->codecpar->codec_id) + " in " +
                              path.filename().string());
    // Checked again although openInput did so: probing can fill in or change the dimensions, and
    // can add streams that were not there for the first check.
    if (auto fits = checkFrameBudget(path, stream->codecpar); !fits)
        return std::unexpected(fits.error());
    CodecContextPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        return mediaError(MediaErrorCode::DecodeFailed, "Not enough memory to decode the file.");
    if (int rc = avcodec_parameters_to_context(ctx.get(), stream->codecpar); rc < 0)
        return mediaError(MediaErrorCode::UnsupportedCodec, "This file uses a format that can't be decoded.",
                          detailFor(path, "avcodec_parameters_to_context", rc));
    // 0: as many threads as the machine has cores.
    ctx->thread_count = std::max(0, threadCount);
    ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    // Tells the decoder the unit of the packets' timestamps, which the packets alone don't settle.
    ctx->pkt_timebase = stream->time_base;
    // Frames whose own headers claim more than the container did are
    // refused by the decoder before it allocates them.
    ctx->max_pixels = kMaxVideoFramePixels;
    if (int rc = avcodec_open2(ctx.get(), codec, nullptr); rc < 0)
        return mediaError(MediaErrorCode::UnsupportedCodec, "This file uses a format that can't be decoded.",
                          detailFor(path, std::string("avcodec_open2 ") + codec->name, rc));
    return ctx;
}

namespace {

// The int a C enum field holds, read without loading it as the enum (an
// out-of-range load is undefined behaviour).
template <class Enum>
int storedValue(const Enum& field) {
    // The copy below moves exactly one int, so an enum stored in another size must fail to compile
    // rather than be read in part.
    static_assert(sizeof(Enum) == sizeof(int));
    int value = 0;
    std::memcpy(&value, &field, sizeof value);
    return value;
}

// `value` as an `Enum` when it is below `count` (FFmpeg's _NB), FFmpeg has a
// name for it and it is none of `reserved`; otherwise `unspecified`.
template <class Enum>
Enum namedValueOr(int value, int count, const char* (*name)(Enum), std::initializer_list<Enum> reserved,
                  Enum unspecified) {
    // The range test comes before the cast, as a value outside the enum's range must not become an
    // Enum at all. A header byte of 200 for the primaries ends here.
    if (value < 0 || value >= count)
        return unspecified;
    const auto named = static_cast<Enum>(value);
    // Two tests, because the codes below `count` have gaps without a name, while the reserved
    // codes do have one (\"reserved\") and would pass the name test alone.
    if (!name(named) || std::ranges::find(reserved, named) != reserved.end())
        return unspecified;
    return named;
}

} // namespace

AVColorPrimaries colorPrimariesFrom(int value) {
    return namedValueOr(value, AVCOL_PRI_NB, av_color_primaries_name,
                        {AVCOL_PRI_RESERVED0, AVCOL_PRI_RESERVED}, AVCOL_PRI_UNSPECIFIED);
}

AVColorTransferCharacteristic colorTransferFrom(int value) {
    return namedValueOr(value, AVCOL_TRC_NB, av_color_transfer_name,
                        {AVCOL_TRC_RESERVED0, AVCOL_TRC_RESERVED}, AVCOL_TRC_UNSPECIFIED);
}

// Only one reserved code is listed: here 0 is a real value (AVCOL_SPC_RGB), unlike in the
// primaries and transfer enums, where it is reserved.
AVColorSpace colorMatrixFrom(int value) {
    return namedValueOr(value, AVCOL_SPC_NB, av_color_space_name, {AVCOL_SPC_RESERVED},
                        AVCOL_SPC_UNSPECIFIED);
}

AVColorRange colorRangeFrom(int value) {
    return namedValueOr(value, AVCOL_RANGE_NB, av_color_range_name, {}, AVCOL_RANGE_UNSPECIFIED);
}

// The raw fields are read through storedValue and never as enums; code that needs a stream's
// colours should come through here rather than touch `par` directly.
StreamColors streamColorsOf(const AVCodecParameters* par) {
    return {
        .primaries = colorPrimariesFrom(storedValue(par->color_primaries)),
        .transfer = colorTransferFrom(storedValue(par->color_trc)),
        .matrix = colorMatrixFrom(storedValue(par->color_space)),
        .range = colorRangeFrom(storedValue(par->color_range)),
    };
}

// Reduces FFmpeg's many codes to the few the engine tells apart. A code without a case keeps the
// default that ColorTags gives the field, so a new engine tag needs a case here and an entry in
// applyColorTags.
ColorTags colorTagsOf(const AVCodecParameters* par) {
    const StreamColors colors = streamColorsOf(par);
    ColorTags tags;
    switch (colors.primaries) {
    case AVCOL_PRI_BT709:
        tags.primaries = VideoPrimaries::BT709;
        break;
    // These are grouped as standard definition, so the distinction is lost on a round trip: a
    // BT470BG stream becomes BT601 and is written by applyColorTags as SMPTE170M.
    case AVCOL_PRI_BT470BG:
    case AVCOL_PRI_SMPTE170M:
    case AVCOL_PRI_SMPTE240M:
        tags.primaries = VideoPrimaries::BT601;
        break;
    case AVCOL_PRI_BT2020:
        tags.primaries = VideoPrimaries::BT2020;
        break;
    case AVCOL_PRI_SMPTE432:
        tags.primaries = VideoPrimaries::DisplayP3;
        break;
    default:
        break;
    }
    switch (colors.transfer) {
    // These four codes describe practically the same curve and differ mainly in the standard and
    // bit depth they are named for, so one tag serves them all.
    case AVCOL_TRC_BT709:
    case AVCOL_TRC_SMPTE170M:
    case AVCOL_TRC_BT2020_10:
    case AVCOL_TRC_BT2020_12:
        tags.transfer = VideoTransfer::BT709;
        break;
    case AVCOL_TRC_IEC61966_2_1:
        tags.transfer = VideoTransfer::SRGB;
        break;
    case AVCOL_TRC_LINEAR:
        tags.transfer = VideoTransfer::Linear;
        break;
    case AVCOL_TRC_SMPTE2084:
        tags.transfer = VideoTransfer::PQ;
        break;
    case AVCOL_TRC_ARIB_STD_B67:
        tags.transfer = VideoTransfer::HLG;
        break;
    default:
        break;
    }
    switch (colors.matrix) {
    case AVCOL_SPC_BT709:
        tags.matrix = VideoMatrix::BT709;
        break;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        tags.matrix = VideoMatrix::BT601;
        break;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        tags.matrix = VideoMatrix::BT2020;
        break;
    default:
        break;
    }
    // An unspecified range counts as limited, the usual case for video.
    tags.fullRange = colors.range == AVCOL_RANGE_JPEG;
    return tags;
}

// The reverse of colorTagsOf, with one FFmpeg code chosen for each engine tag. The tables are
// indexed by the enumerators' integer values, so their order must follow the declarations of
// VideoPrimaries, VideoTransfer and VideoMatrix; inserting or reordering an enumerator there means
// changing the table here.
void applyColorTags(const ColorTags& tags, AVCodecContext* ctx) {
    static constexpr AVColorPrimaries primaries[] = {
        AVCOL_PRI_UNSPECIFIED, AVCOL_PRI_BT709, AVCOL_PRI_SMPTE170M, AVCOL_PRI_BT2020, AVCOL_PRI_SMPTE432};
    static constexpr AVColorTransferCharacteristic transfers[] = {
        AVCOL_TRC_UNSPECIFIED, AVCOL_TRC_BT709,     AVCOL_TRC_IEC61966_2_1,
        AVCOL_TRC_LINEAR,      AVCOL_TRC_SMPTE2084, AVCOL_TRC_ARIB_STD_B67};
    static constexpr AVColorSpace matrices[] = {AVCOL_SPC_UNSPECIFIED, AVCOL_SPC_BT709, AVCOL_SPC_SMPTE170M,
                                                AVCOL_SPC_BT2020_NCL};
    ctx->color_primaries = primaries[static_cast<int>(tags.primaries)];
    ctx->color_trc = transfers[static_cast<int>(tags.transfer)];
    ctx->colorspace = matrices[static_cast<int>(tags.matrix)];
    ctx->color_range = tags.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
}

int swsColorspace(VideoMatrix matrix, int height) {
    switch (matrix) {
    case VideoMatrix::BT709:
        return SWS_CS_ITU709;
    case VideoMatrix::BT601:
        return SWS_CS_ITU601;
    case VideoMatrix::BT2020:
        return SWS_CS_BT2020;
    case VideoMatrix::Unspecified:
        break;
    }
    // Reached when no matrix is tagged: a height of 720 or 1080 gives BT.709, 576 or 480 gives
    // BT.601.
    return height >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

// The display matrix gives a counter-clockwise angle, so it is negated and then snapped to the
// nearest quarter turn. Example: 90 counter-clockwise gives lround(-1.0) * 90 = -90, then 270
// clockwise. Streams without a usable matrix count as upright.
int rotationOf(const AVStream* stream) {
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    // The matrix is nine 32-bit integers; shorter data would be read past its end.
    if (!data || size < 9 * sizeof(int32_t))
        return 0;
    const double counterClockwise = av_display_rotation_get(reinterpret_cast<const int32_t*>(data));
    // A matrix with a zero scale has no angle and yields NaN, which lround can't turn into a
    // meaningful number.
    if (!std::isfinite(counterClockwise))
        return 0;
    int degrees = static_cast<int>(std::lround(-counterClockwise / 90.0)) * 90;
    degrees %= 360;
    // In C++ the remainder keeps the sign of the dividend, so -90 % 360 is still -90 and needs the
    // extra turn to land in 0..359.
    return degrees < 0 ? degrees + 360 : degrees;
}

// av_display_rotation_set takes clockwise degrees while its getter returns counter-clockwise ones.
// No sign change is needed here, and rotationOf reads a stored 90 back as 90.
void setRotation(AVStream* stream, int clockwiseDegrees) {
    // Full turns add no matrix, which rotationOf reads as 0 as well.
    if (clockwiseDegrees % 360 == 0)
        return;
    auto* data = av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t));
    if (data)
        av_display_rotation_set(reinterpret_cast<int32_t*>(data), static_cast<double>(clockwiseDegrees));
}

AVPixelFormat avPixelFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8:
        return AV_PIX_FMT_RGBA;
    case PixelFormat::BGRA8:
        return AV_PIX_FMT_BGRA;
    case PixelFormat::RGBA16:
        return AV_PIX_FMT_RGBA64;
    case PixelFormat::NV12:
        return AV_PIX_FMT_NV12;
    case PixelFormat::P010:
        return AV_PIX_FMT_P010;
    // Listed instead of left to a default, so the compiler can warn when a new PixelFormat has no
    // case. Callers must handle the NONE result or narrow such buffers first, as planesOf does.
    case PixelFormat::RGBAHalf:
    case PixelFormat::RGBAFloat:
        break;
    }
    return AV_PIX_FMT_NONE;
}

// AV_NOPTS_VALUE is not recognised here and would turn into a huge negative time; check for it
// first, as streamDuration does.
double toSeconds(int64_t ts, AVRational base) {
    return static_cast<double>(ts) * av_q2d(base);
}

// Rounds to the nearest tick, so a time that toSeconds made slightly too small doesn't fall to the
// tick before. 1.5 s in a 1/90000 base is 135000.
int64_t fromSeconds(double seconds, AVRational base) {
    return static_cast<int64_t>(std::llround(seconds * base.den / base.num));
}

// Prefers the stream's own length. The container's covers the whole file and may be longer than
// this stream, so it is only the fallback; 0 means that neither is known.
double streamDuration(const AVFormatContext* input, const AVStream* stream) {
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return toSeconds(stream->duration, stream->time_base);
    // The container's duration is in AV_TIME_BASE units (microseconds), not in the stream's time
    // base: 2500000 is 2.5 s.
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
        return static_cast<double>(input->duration) / AV_TIME_BASE;
    return 0;
}

// The average rate comes first and FFmpeg's guessed base rate second; 30000/1001 gives about
// 29.97. Both terms must be positive, as an unknown rate is 0/0 or 0/1. A result of 0 means
// unknown, so test it before dividing by it.
double nominalFrameRate(const AVStream* stream) {
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        return av_q2d(stream->avg_frame_rate);
    if (stream->r_frame_rate.num > 0 && stream->r_frame_rate.den > 0)
        return av_q2d(stream->r_frame_rate);
    return 0;
}

namespace {

// swscale's frame API takes reference-counted frames (it copies any other);
// the planes of a picture this side owns are lent under a reference that
// frees nothing.
void lendPlanes(AVFrame& frame, int width, int height, AVPixelFormat format, const uint8_t* const data[4],
                const int linesize[4]) {
    // Drops the previous loan and resets all fields, so nothing from the last picture carries
    // over.
    av_frame_unref(&frame);
    frame.width = width;
    frame.height = height;
    frame.format = format;
    for (int p = 0; p < 4; ++p) {
        frame.data[p] = const_cast<uint8_t*>(data[p]);
        frame.linesize[p] = linesize[p];
    }
    // The size of 1 is nominal, as only the presence of a reference counts: a destination without
    // one would be given new buffers by swscale and the caller's memory would stay unwritten. The
    // reference doesn't keep the planes alive. On allocation failure buf[0] stays null, which
    // scale() tests.
    frame.buf[0] = av_buffer_create(
        frame.data[0], 1, [](void*, uint8_t*) {}, nullptr, AV_BUFFER_FLAG_READONLY);
}

} // namespace

// Afterwards m_context is ready for exactly this conversion, or both it and m_conversion are
// empty. Coefficients are compared by address, which works because sws_getCoefficients returns
// pointers into fixed tables.
Expected<void> PictureScaler::configure(const PictureConversion& conversion) {
    if (m_context && m_conversion == conversion)
        return {};
    // Forgotten before the rebuild and set again only at the end, so a failure half-way can't
    // leave a description that a later call would take for a finished context.
    m_conversion.reset();
    m_context.reset(sws_alloc_context());
    const auto fail = [&](const std::string& detail) {
        m_context.reset();
        return mediaError(MediaErrorCode::InvalidFrame, "The video frame could not be converted.", detail);
    };
    if (!m_context)
        return fail("sws_alloc_context");
    SwsContext* c = m_context.get();
    // The options must be in place before sws_init_context, which picks its filters and code paths
    // from them. The chain stops at the first one refused.
    const bool set = av_opt_set_int(c, "srcw", conversion.sourceWidth, 0) >= 0 &&
                     av_opt_set_int(c, "srch", conversion.sourceHeight, 0) >= 0 &&
                     av_opt_set_int(c, "src_format", conversion.sourceFormat, 0) >= 0 &&
                     av_opt_set_int(c, "dstw", conversion.destinationWidth, 0) >= 0 &&
                     av_opt_set_int(c, "dsth", conversion.destinationHeight, 0) >= 0 &&
                     av_opt_set_int(c, "dst_format", conversion.destinationFormat, 0) >= 0 &&
                     av_opt_set_int(c, "sws_flags", conversion.flags, 0) >= 0 &&
                     av_opt_set_int(c, "threads", m_threads, 0) >= 0;
    if (!set)
        return fail("the swscale options were refused");
    if (int rc = sws_init_context(c, nullptr, nullptr); rc < 0)
        return fail("sws_init_context from pixel format " + std::to_string(conversion.sourceFormat) + ": " +
                    avErrorText(rc));
    // The same matrix serves both sides, so only ranges and RGB/YUV layout are converted.
    // Brightness 0 with contrast and saturation of 1 << 16, which is 1.0 in 16.16 fixed point,
    // leaves the picture's look alone.
    sws_setColorspaceDetails(c, conversion.coefficients, conversion.sourceFullRange ? 1 : 0,
                             conversion.coefficients, conversion.destinationFullRange ? 1 : 0, 0, 1 << 16,
                             1 << 16);
    m_conversion = conversion;
    return {};
}

namespace {

// swscale handles packed 64-bit RGBA through a pixel-format lookup for every
// sample, several times slower than planar 16-bit RGB; such pictures are
// split into planes before swscale reads them and joined from planes after it
// writes them (G, B, R and A, as swscale orders them). Planar RGB has its
// chroma converted at full resolution and then scaled, as packed RGB has with
// SWS_FULL_CHR_H_INP (and as ffmpeg's own filter chains do); planar RGB is
// written from chroma upsampled bilinearly, as the packed output only
// approximates.
constexpr AVPixelFormat kPackedRgba64 = AV_PIX_FMT_RGBA64LE;
constexpr AVPixelFormat kPlanarRgba64 = AV_PIX_FMT_GBRAP16LE;
constexpr AVPixelFormat kPlanarRgb48 = AV_PIX_FMT_GBRP16LE;
// Indexed by the channel's place in a packed pixel: R (0) lives in plane 2, G (1) in plane 0, B
// (2) in plane 1.
constexpr int kPlanarOrder[4] = {2, 0, 1, 3}; // the plane of R, G, B and A
constexpr std::uint16_t kOpaque = 0xffff;

Expected<void> ensurePlanes(FramePtr& planes, int width, int height, AVPixelFormat format) {
    if (ensurePicture(planes, width, height, format))
        return {};
    return mediaError(MediaErrorCode::InvalidFrame, "Not enough memory for the video frame.");
}

// Runs `row` for each row, spread over the cores unless one thread is asked for.
template <class Row>
void forEachRow(int rows, int threads, const Row& row) {
    // Any count other than 1 goes to TBB, which decides the spread itself; the number is not a
    // limit here. Rows then run at the same time and in no fixed order, so `row` may only write to
    // its own row.
    if (threads == 1) {
        for (int y = 0; y < rows; ++y)
            row(y);
        return;
    }
    tbb::parallel_for(tbb::blocked_range<int>(0, rows, 16), [&](const tbb::blocked_range<int>& range) {
        for (int y = range.begin(); y != range.end(); ++y)
            row(y);
    });
}

enum class Transfer { Split, Join };

// Splits `rows` packed 64-bit RGBA rows into the top rows of `planes` or
// joins them from there. Joined pixels are opaque when the planes carry no
// alpha; a split into planes without alpha drops it. A pixel moves as one
// 64-bit word (little-endian: R in the low bits), about twice as fast as
// sample by sample.
void transferPlanes(Transfer transfer, uint8_t* packed, int linesize, AVFrame& planes, int rows,
                    int threads) {
    // The shifts below match the memory order R, G, B, A on little-endian machines only.
    static_assert(std::endian::native == std::endian::little);
    const bool alpha = planes.format == kPlanarRgba64;
    forEachRow(rows, threads, [&](int y) {
        // Widened before multiplying, so the offset into a large picture doesn't overflow an int.
        uint8_t* pixels = packed + std::ptrdiff_t{y} * linesize;
        std::uint16_t* plane[4] = {};
        // Without alpha the fourth pointer stays null, and the loops below don't touch it.
        for (int c = 0; c < (alpha ? 4 : 3); ++c)
            plane[c] = reinterpret_cast<std::uint16_t*>(planes.data[kPlanarOrder[c]] +
                                                        std::ptrdiff_t{y} * planes.linesize[kPlanarOrder[c]]);
        const int width = planes.width;
        if (transfer == Transfer::Split) {
            for (int x = 0; x < width; ++x) {
                std::uint64_t pixel;
                std::memcpy(&pixel, pixels + 8 * x, 8);
                // Each cast keeps the low 16 bits. R=0x1111, G=0x2222, B=0x3333, A=0x4444 is the
                // word 0x4444333322221111, so shifting by 16 and truncating leaves 0x2222.
                plane[0][x] = static_cast<std::uint16_t>(pixel);
                plane[1][x] = static_cast<std::uint16_t>(pixel >> 16);
                plane[2][x] = static_cast<std::uint16_t>(pixel >> 32);
                if (alpha)
                    plane[3][x] = static_cast<std::uint16_t>(pixel >> 48);
            }
        } else {
            for (int x = 0; x < width; ++x) {
                const std::uint64_t a = alpha ? plane[3][x] : kOpaque;
                const std::uint64_t pixel = std::uint64_t{plane[0][x]} | std::uint64_t{plane[1][x]} << 16 |
                                            std::uint64_t{plane[2][x]} << 32 | a << 48;
                std::memcpy(pixels + 8 * x, &pixel, 8);
            }
        }
    });
}

bool hasAlpha(AVPixelFormat format) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    return descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA);
}

// The planes packed 64-bit RGBA is split into for a conversion to `destination`:
// without alpha when the destination has none.
AVPixelFormat planarSourceFor(AVPixelFormat destination) {
    return hasAlpha(destination) ? kPlanarRgba64 : kPlanarRgb48;
}

} // namespace

// Rows of packed 64-bit RGBA a single-threaded conversion splits and hands
// to swscale at a time: a band's planes stay in the cache between the split
// and swscale's read, where a whole picture's planes would go out to memory.
constexpr int kBandRows = 32;

// The context is configured for the whole source height while m_planarSource holds just one band,
// refilled on each pass. That is why sws_scale is told `top` but is given the planes' first row
// each time.
Expected<void> PictureScaler::scaleInBands(const PictureConversion& conversion, const uint8_t* packed,
                                           int packedLinesize, uint8_t* const destinationData[4],
                                           const int destinationLinesize[4]) {
    PictureConversion planar = conversion;
    planar.sourceFormat = planarSourceFor(conversion.destinationFormat);
    if (auto rc = ensurePlanes(m_planarSource, conversion.sourceWidth, kBandRows, planar.sourceFormat); !rc)
        return rc;
    if (auto rc = configure(planar); !rc)
        return rc;
    // swscale takes the bands in order, top to bottom, and writes each
    // destination row once the source rows its filters need have come.
    for (int top = 0; top < conversion.sourceHeight; top += kBandRows) {
        // The last band may be shorter: 1080 rows make 33 bands of 32 and one of 24.
        const int rows = std::min(kBandRows, conversion.sourceHeight - top);
        transferPlanes(Transfer::Split, const_cast<uint8_t*>(packed) + std::ptrdiff_t{top} * packedLinesize,
                       packedLinesize, *m_planarSource, rows, 1);
        const int rc = sws_scale(m_context.get(), m_planarSource->data, m_planarSource->linesize, top, rows,
                                 destinationData, destinationLinesize);
        if (rc < 0)
            return mediaError(MediaErrorCode::InvalidFrame, "The video frame could not be converted.",
                              "sws_scale: " + avErrorText(rc));
    }
    return {};
}

// Packed 64-bit RGBA on either side is replaced by scratch planes, and `planar` describes what
// swscale really sees. configure() compares that description, so repeated calls with the same
// packed formats still reuse the context.
Expected<void> PictureScaler::scale(const PictureConversion& conversion, const uint8_t* const sourceData[4],
                                    const int sourceLinesize[4], uint8_t* const destinationData[4],
                                    const int destinationLinesize[4]) {
    // A packed destination is left out because it needs the join over a complete picture, and more
    // threads because bands must reach swscale one after another.
    if (conversion.sourceFormat == kPackedRgba64 && conversion.destinationFormat != kPackedRgba64 &&
        m_threads == 1)
        return scaleInBands(conversion, sourceData[0], sourceLinesize[0], destinationData,
                            destinationLinesize);
    PictureConversion planar = conversion;
    // These start at the caller's planes and are redirected to the scratch frames where needed, so
    // the swscale call below is the same for all cases.
    const uint8_t* const* source = sourceData;
    const int* sourceLines = sourceLinesize;
    uint8_t* const* destination = destinationData;
    const int* destinationLines = destinationLinesize;
    if (conversion.sourceFormat == kPackedRgba64) {
        planar.sourceFormat = planarSourceFor(conversion.destinationFormat);
        if (auto rc = ensurePlanes(m_planarSource, conversion.sourceWidth, conversion.sourceHeight,
                                   planar.sourceFormat);
            !rc)
            return rc;
        // Only read: Split writes the planes.
        transferPlanes(Transfer::Split, const_cast<uint8_t*>(sourceData[0]), sourceLinesize[0],
                       *m_planarSource, conversion.sourceHeight, m_threads);
        // Fetched after ensurePlanes, which may have replaced the frame and with it the old
        // pointers.
        source = m_planarSource->data;
        sourceLines = m_planarSource->linesize;
    }
    const bool joinDestination = conversion.destinationFormat == kPackedRgba64;
    // For NV12 to RGBA16 the destination is planar RGB without alpha, and the join writes 0xffff
    // as the alpha of each pixel.
    if (joinDestination) {
        // A source without alpha leaves the alpha to the join, one plane less.
        planar.destinationFormat = hasAlpha(planar.sourceFormat) ? kPlanarRgba64 : kPlanarRgb48;
        if (auto rc = ensurePlanes(m_planarDestination, conversion.destinationWidth,
                                   conversion.destinationHeight, planar.destinationFormat);
            !rc)
            return rc;
        destination = m_planarDestination->data;
        destinationLines = m_planarDestination->linesize;
    }
    if (auto rc = configure(planar); !rc)
        return rc;
    lendPlanes(*m_source, planar.sourceWidth, planar.sourceHeight, planar.sourceFormat, source, sourceLines);
    lendPlanes(*m_destination, planar.destinationWidth, planar.destinationHeight, planar.destinationFormat,
               destination, destinationLines);
    // A lent frame without its reference means av_buffer_create ran out of memory, so swscale
    // isn't called and the case takes the common error path.
    const int rc = m_source->buf[0] && m_destination->buf[0]
                       ? sws_scale_frame(m_context.get(), m_destination.get(), m_source.get())
                       : AVERROR(ENOMEM);
    // The loans end before returning, on success and failure alike: the planes belong to the
    // caller or the scratch frames, and m_source and m_destination must not keep pointing at them.
    av_frame_unref(m_source.get());
    av_frame_unref(m_destination.get());
    if (rc < 0)
        return mediaError(MediaErrorCode::InvalidFrame, "The video frame could not be converted.",
                          "sws_scale_frame: " + avErrorText(rc));
    if (joinDestination)
        transferPlanes(Transfer::Join, destinationData[0], destinationLinesize[0], *m_planarDestination,
                       conversion.destinationHeight, m_threads);
    return {};
}

// `width` and `height` are the size of the result, and the frame is scaled when they differ from
// its own. `tags` must describe the frame, as they choose the YUV matrix, the source range and the
// buffer's colour space.
Expected<PixelBuffer> FrameToBuffer::convert(const AVFrame* frame, PixelFormat format, int width, int height,
                                             const ColorTags& tags, ChromaUpsampling chroma) {
    const AVPixelFormat target = avPixelFormat(format);
    if (target == AV_PIX_FMT_NONE)
        return mediaError(MediaErrorCode::InvalidSettings, "This frame format is not available for video.",
                          "half and float frames are not produced by the video decoder");
    // swscale sets every pixel.
    auto buffer = PixelBuffer::makeForOverwrite(format, width, height, colorSpaceForTags(tags));
    if (!buffer)
        return std::unexpected(buffer.error());
    const bool sameSize = width == frame->width && height == frame->height;
    // `chroma` matters only at equal size, where the filter does nothing but upsample chroma:
    // point repeats samples, bilinear interpolates them. Any resize uses bicubic for everything.
    const int flags = !sameSize ? SWS_BICUBIC : chroma == ChromaUpsampling::repeat ? SWS_POINT : SWS_BILINEAR;
    // YUV targets are written in limited range and RGB targets in full range, whatever the source
    // has. A full-range 8-bit source going to NV12 thus has luma 0..255 squeezed into 16..235.
    const bool targetIsYuv = format == PixelFormat::NV12 || format == PixelFormat::P010;
    const PictureConversion conversion{
        .sourceWidth = frame->width,
        .sourceHeight = frame->height,
        .sourceFormat = static_cast<AVPixelFormat>(frame->format),
        .destinationWidth = width,
        .destinationHeight = height,
        .destinationFormat = target,
        .flags = flags | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
        .coefficients = sws_getCoefficients(swsColorspace(tags.matrix, frame->height)),
        .sourceFullRange = tags.fullRange,
        .destinationFullRange = !targetIsYuv,
    };
    uint8_t* dst[4] = {};
    int dstStride[4] = {};
    // Planes the format doesn't have stay null with stride 0, as swscale expects for unused
    // entries.
    for (int p = 0; p < planeCount(format); ++p) {
        dst[p] = reinterpret_cast<uint8_t*>(buffer->data(p));
        dstStride[p] = static_cast<int>(buffer->rowBytes(p));
    }
    if (auto rc = m_scaler.scale(conversion, frame->data, frame->linesize, dst, dstStride); !rc) {
        // The decoder's message for a frame it cannot convert.
        auto error = rc.error();
        // Only the code is replaced; the message and detail from the scaler stay as they are.
        error.code = static_cast<int>(MediaErrorCode::DecodeFailed);
        return std::unexpected(std::move(error));
    }
    return buffer;
}

// The result only points into `buffer`, or into `scratch` for half and float input. Both must stay
// alive and `scratch` unchanged while the planes are in use, and a second call with the same
// scratch overwrites the first one's pixels.
Expected<BufferPlanes> planesOf(const PixelBuffer& buffer, PixelBuffer& scratch) {
    BufferPlanes planes;
    const PixelBuffer* source = &buffer;
    if (buffer.format() == PixelFormat::RGBAHalf || buffer.format() == PixelFormat::RGBAFloat) {
        // Reused when size and format match, so converting a run of equal frames allocates once.
        if (scratch.empty() || scratch.width() != buffer.width() || scratch.height() != buffer.height() ||
            scratch.format() != PixelFormat::RGBA16) {
            auto made =
                PixelBuffer::make(PixelFormat::RGBA16, buffer.width(), buffer.height(), buffer.colorSpace());
            if (!made)
                return std::unexpected(made.error());
            scratch = std::move(*made);
        }
        // Four samples per pixel, alpha included. toUnorm16 clips each to 0..1, so highlights
        // above 1.0 are cut off at 65535.
        const int values = buffer.width() * 4;
        for (int y = 0; y < buffer.height(); ++y) {
            auto* out = scratch.row<std::uint16_t>(y);
            if (buffer.format() == PixelFormat::RGBAFloat) {
                const float* in = buffer.row<float>(y);
                for (int i = 0; i < values; ++i)
                    out[i] = toUnorm16(in[i]);
            } else {
                // Half floats are read as their raw 16-bit patterns and need halfToFloat first;
                // taken as integers they would be meaningless.
                const std::uint16_t* in = buffer.row<std::uint16_t>(y);
                for (int i = 0; i < values; ++i)
                    out[i] = toUnorm16(halfToFloat(in[i]));
            }
        }
        source = &scratch;
    }
    // Taken from `source`, not `buffer`: after narrowing this is the RGBA16 layout, where the
    // original format would give AV_PIX_FMT_NONE.
    planes.format = avPixelFormat(source->format());
    for (int p = 0; p < planeCount(source->format()); ++p) {
        planes.data[p] = reinterpret_cast<const uint8_t*>(source->data(p));
        planes.linesize[p] = static_cast<int>(source->rowBytes(p));
    }
    return planes;
}

} // namespace velisto::ffmpeg
