#pragma once

// Internal to the media layer: FFmpeg handles, error translation and tag
// conversions. Never included by a public header of this folder.

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/MediaTypes.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixfmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace velisto::ffmpeg {

struct InputDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsDeleter {
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};
struct SwrDeleter {
    void operator()(SwrContext* c) const { swr_free(&c); }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using SwsPtr = std::unique_ptr<SwsContext, SwsDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, SwrDeleter>;

// A channel layout of our own. FFmpeg frees what a layout holds before it
// fills one (av_channel_layout_copy) and leaves fields it does not need
// untouched (av_channel_layout_default), so a layout starts zeroed, and it
// frees what it was given when it goes.
class ChannelLayout {
public:
    ChannelLayout() = default;
    ChannelLayout(const ChannelLayout&) = delete;
    ChannelLayout& operator=(const ChannelLayout&) = delete;
    ~ChannelLayout() { av_channel_layout_uninit(&m_layout); }

    AVChannelLayout* get() { return &m_layout; }
    const AVChannelLayout* get() const { return &m_layout; }

private:
    AVChannelLayout m_layout{};
};

// FFmpeg reports problems through our error values; its own console chatter
// about damaged input would only duplicate them. Called by every entry point.
void quietLibraryLog();

FramePtr makeFrame();
// Makes `frame` a picture of this size and format with buffers of its own,
// unless it is one already. False when memory runs out; `frame` is then empty.
bool ensurePicture(FramePtr& frame, int width, int height, AVPixelFormat format);
PacketPtr makePacket();

std::string avErrorText(int code);
// "<what> (<file>): <FFmpeg message>" for the detail of an Error.
std::string detailFor(const std::filesystem::path& file, const std::string& what, int code);

// A video stream declaring frames beyond kMaxVideoFramePixels fails with
// FrameTooLarge; other streams pass.
Expected<void> checkFrameBudget(const std::filesystem::path& path, const AVCodecParameters* par);
// Opens a container and reads its stream information. Missing files,
// unreadable containers, files without any stream and video beyond the frame
// budget (checked before any frame is decoded) fail with clear errors.
Expected<InputPtr> openInput(const std::filesystem::path& path);

// A decoder for one stream of an open input, with an explicit thread count
// (0: one per core).
Expected<CodecContextPtr> openDecoder(const std::filesystem::path& path, const AVStream* stream,
                                      int threadCount);

// A clip's colour values as its headers carry them. A decoder copies a frame
// header's bytes into these fields unchecked (ProRes: anything in 0..255),
// and such a value is no valid value of the enum type, so a field is read as
// the int it is stored as and only a value FFmpeg names becomes its enum;
// anything else, the reserved codes included, reads as unspecified.
AVColorPrimaries colorPrimariesFrom(int value);
AVColorTransferCharacteristic colorTransferFrom(int value);
AVColorSpace colorMatrixFrom(int value);
AVColorRange colorRangeFrom(int value);

// The stream's four colour values, each checked as above.
struct StreamColors {
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    bool operator==(const StreamColors&) const = default;
};
StreamColors streamColorsOf(const AVCodecParameters* par);

ColorTags colorTagsOf(const AVCodecParameters* par);
void applyColorTags(const ColorTags& tags, AVCodecContext* ctx);
// Coefficient table of swscale for a matrix (BT.709 when unspecified and HD, BT.601 for SD).
int swsColorspace(VideoMatrix matrix, int height);

// Clockwise degrees (0, 90, 180, 270) that show the stream upright.
int rotationOf(const AVStream* stream);
void setRotation(AVStream* stream, int clockwiseDegrees);

// The FFmpeg layout of an engine format; AV_PIX_FMT_NONE for formats swscale
// cannot write (RGBAHalf, RGBAFloat).
AVPixelFormat avPixelFormat(PixelFormat format);

double toSeconds(int64_t ts, AVRational base);
int64_t fromSeconds(double seconds, AVRational base);

double streamDuration(const AVFormatContext* input, const AVStream* stream);
double nominalFrameRate(const AVStream* stream);

// One whole-picture conversion of swscale: sizes, formats, flags and the
// colour details of sws_setColorspaceDetails().
struct PictureConversion {
    int sourceWidth = 0;
    int sourceHeight = 0;
    AVPixelFormat sourceFormat = AV_PIX_FMT_NONE;
    int destinationWidth = 0;
    int destinationHeight = 0;
    AVPixelFormat destinationFormat = AV_PIX_FMT_NONE;
    int flags = 0;
    const int* coefficients = nullptr; // sws_getCoefficients(); the same both ways
    bool sourceFullRange = false;
    bool destinationFullRange = false;
    bool operator==(const PictureConversion&) const = default;
};

// Converts whole pictures through swscale, spread over its slice threads
// (0: one per core; a 1080p RGBA64 picture takes some 5 ms on one core).
// The context is made again only when the conversion changes. Not
// thread-safe: one owner at a time.
class PictureScaler {
public:
    explicit PictureScaler(int threads = 1) : m_threads(threads) {}

    Expected<void> scale(const PictureConversion& conversion, const uint8_t* const sourceData[4],
                         const int sourceLinesize[4], uint8_t* const destinationData[4],
                         const int destinationLinesize[4]);

private:
    Expected<void> configure(const PictureConversion& conversion);
    // Packed 64-bit RGBA to another format on one thread, band by band.
    Expected<void> scaleInBands(const PictureConversion& conversion, const uint8_t* packed,
                                int packedLinesize, uint8_t* const destinationData[4],
                                const int destinationLinesize[4]);

    int m_threads;
    std::optional<PictureConversion> m_conversion;
    SwsPtr m_context;
    FramePtr m_source = makeFrame();
    FramePtr m_destination = makeFrame();
    // Planar copies of packed 64-bit RGBA pictures, which swscale reads and
    // writes far more slowly than planes.
    FramePtr m_planarSource;
    FramePtr m_planarDestination;
};

// Converts decoded frames into engine buffers (format, optional size),
// reusing one swscale context while the input stays the same.
class FrameToBuffer {
public:
    explicit FrameToBuffer(int threads = 1) : m_scaler(threads) {}

    Expected<PixelBuffer> convert(const AVFrame* frame, PixelFormat format, int width, int height,
                                  const ColorTags& tags,
                                  ChromaUpsampling chroma = ChromaUpsampling::interpolate);

private:
    PictureScaler m_scaler;
};

// Source planes of an engine buffer for swscale. Half and float buffers are
// first narrowed to RGBA16 in `scratch`.
struct BufferPlanes {
    const uint8_t* data[4] = {};
    int linesize[4] = {};
    AVPixelFormat format = AV_PIX_FMT_NONE;
};
Expected<BufferPlanes> planesOf(const PixelBuffer& buffer, PixelBuffer& scratch);

} // namespace velisto::ffmpeg
