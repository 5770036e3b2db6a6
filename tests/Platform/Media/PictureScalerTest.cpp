#include "Platform/Media/FfmpegSupport.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace velisto::ffmpeg {
namespace {

// A picture in one pixel format, with its planes in one block.
struct Picture {
    std::vector<std::uint8_t> bytes;
    uint8_t* data[4] = {};
    int linesize[4] = {};

    Picture(AVPixelFormat format, int width, int height) {
        // Rows padded beyond the width, as decoders and PixelBuffer pad them.
        av_image_fill_linesizes(linesize, format, width + 24);
        const int size = av_image_fill_pointers(data, format, height, nullptr, linesize);
        bytes.assign(static_cast<std::size_t>(size), 0);
        av_image_fill_pointers(data, format, height, bytes.data(), linesize);
    }
};

// swscale's own conversion, straight from the given formats.
void referenceScale(const PictureConversion& c, const Picture& from, Picture& to) {
    SwsContext* context =
        sws_getContext(c.sourceWidth, c.sourceHeight, c.sourceFormat, c.destinationWidth, c.destinationHeight,
                       c.destinationFormat, c.flags, nullptr, nullptr, nullptr);
    ASSERT_NE(context, nullptr);
    sws_setColorspaceDetails(context, c.coefficients, c.sourceFullRange, c.coefficients,
                             c.destinationFullRange, 0, 1 << 16, 1 << 16);
    sws_scale(context, from.data, from.linesize, 0, c.sourceHeight, to.data, to.linesize);
    sws_freeContext(context);
}

// The largest difference of two pictures' 16-bit samples, over the first
// `rows[p]` rows of `values[p]` samples of each of the first `planes` planes.
int largestDifference(const Picture& a, const Picture& b, int planes, const int values[4],
                      const int rows[4]) {
    int largest = 0;
    for (int p = 0; p < planes; ++p)
        for (int y = 0; y < rows[p]; ++y) {
            const auto* x = reinterpret_cast<const std::uint16_t*>(a.data[p] + y * a.linesize[p]);
            const auto* z = reinterpret_cast<const std::uint16_t*>(b.data[p] + y * b.linesize[p]);
            for (int i = 0; i < values[p]; ++i)
                largest = std::max(largest, std::abs(x[i] - z[i]));
        }
    return largest;
}

constexpr int kWidth = 250;
constexpr int kHeight = 142;

Picture busyRgba64() {
    Picture picture(AV_PIX_FMT_RGBA64LE, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(picture.data[0] + y * picture.linesize[0]);
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t h = static_cast<std::uint32_t>(x * 7919 + y * 104729) * 2654435761u;
            row[4 * x + 0] = static_cast<std::uint16_t>(h >> 16);
            row[4 * x + 1] = static_cast<std::uint16_t>(x * 65535 / kWidth);
            row[4 * x + 2] = static_cast<std::uint16_t>(h & 0xffff);
            row[4 * x + 3] = static_cast<std::uint16_t>(y * 65535 / kHeight);
        }
    }
    return picture;
}

PictureConversion toYuv(AVPixelFormat to) {
    return {.sourceWidth = kWidth,
            .sourceHeight = kHeight,
            .sourceFormat = AV_PIX_FMT_RGBA64LE,
            .destinationWidth = kWidth,
            .destinationHeight = kHeight,
            .destinationFormat = to,
            .flags = SWS_BILINEAR | SWS_ACCURATE_RND,
            .coefficients = sws_getCoefficients(SWS_CS_ITU709),
            .sourceFullRange = true,
            .destinationFullRange = false};
}

// Packed 64-bit RGBA goes through planes of its own; the pictures must be
// those of swscale's packed conversion at full chroma resolution, to within
// a quarter of an 8-bit step, on one thread and on several.
TEST(PictureScaler, PackedRgba64ThroughPlanesMatchesSwscalesFullChromaConversion) {
    const Picture rgba = busyRgba64();
    const int chromaWidth = (kWidth + 1) / 2;
    const struct {
        AVPixelFormat format;
        int planes;
        int values[4];
        int rows[4];
        int tolerance; // in 16-bit samples of the format
    } encodings[] = {
        {AV_PIX_FMT_YUV420P16LE,
         3,
         {kWidth, chromaWidth, chromaWidth},
         {kHeight, kHeight / 2, kHeight / 2},
         64},
        {AV_PIX_FMT_YUVA444P16LE,
         4,
         {kWidth, kWidth, kWidth, kWidth},
         {kHeight, kHeight, kHeight, kHeight},
         64},
    };
    for (int threads : {1, 0})
        for (const auto& e : encodings) {
            SCOPED_TRACE(testing::Message() << "format " << e.format << ", threads " << threads);
            const auto conversion = toYuv(e.format);
            Picture expected(e.format, kWidth, kHeight), yuv(e.format, kWidth, kHeight);
            // Planar RGB is converted at full chroma resolution before the
            // chroma is scaled, as packed RGB is with SWS_FULL_CHR_H_INP.
            auto reference = conversion;
            reference.flags |= SWS_FULL_CHR_H_INP;
            referenceScale(reference, rgba, expected);
            PictureScaler scaler(threads);
            ASSERT_TRUE(scaler.scale(conversion, rgba.data, rgba.linesize, yuv.data, yuv.linesize));
            EXPECT_LE(largestDifference(yuv, expected, e.planes, e.values, e.rows), e.tolerance);
        }
}

// The planar copy of a packed 64-bit RGBA picture, with or without its alpha.
Picture planesOf(const Picture& rgba, AVPixelFormat planar, int width, int height) {
    Picture planes(planar, width, height);
    constexpr int kPlaneOf[4] = {2, 0, 1, 3}; // of R, G, B and A in swscale's planar RGB
    const int channels = planar == AV_PIX_FMT_GBRAP16LE ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint16_t*>(rgba.data[0] + y * rgba.linesize[0]);
        for (int c = 0; c < channels; ++c) {
            auto* plane =
                reinterpret_cast<std::uint16_t*>(planes.data[kPlaneOf[c]] + y * planes.linesize[kPlaneOf[c]]);
            for (int x = 0; x < width; ++x)
                plane[x] = pixels[4 * x + c];
        }
    }
    return planes;
}

// On one thread, packed 64-bit RGBA reaches swscale in bands of rows; the
// result must be exactly that of the whole planar picture at once: with
// chroma filtered across the bands' edges, alpha kept where the format has
// it, and when the picture is scaled.
TEST(PictureScaler, ABandedConversionGivesTheWholePicturesResult) {
    const Picture rgba = busyRgba64();
    const struct {
        AVPixelFormat format;
        int width, height;
        int flags;
    } cases[] = {
        {AV_PIX_FMT_YUV420P10LE, kWidth, kHeight, SWS_BILINEAR | SWS_ACCURATE_RND},
        {AV_PIX_FMT_YUVA444P16LE, kWidth, kHeight, SWS_BILINEAR | SWS_ACCURATE_RND},
        {AV_PIX_FMT_YUV420P, 124, 70, SWS_BICUBIC | SWS_ACCURATE_RND},
        {AV_PIX_FMT_YUV422P10LE, 331, 201, SWS_BICUBIC | SWS_ACCURATE_RND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << ", " << c.width << " x " << c.height);
        auto conversion = toYuv(c.format);
        conversion.destinationWidth = c.width;
        conversion.destinationHeight = c.height;
        conversion.flags = c.flags;
        Picture banded(c.format, c.width, c.height), whole(c.format, c.width, c.height);
        PictureScaler scaler(1);
        ASSERT_TRUE(scaler.scale(conversion, rgba.data, rgba.linesize, banded.data, banded.linesize));

        const AVPixelFormat planar =
            c.format == AV_PIX_FMT_YUVA444P16LE ? AV_PIX_FMT_GBRAP16LE : AV_PIX_FMT_GBRP16LE;
        auto reference = conversion;
        reference.sourceFormat = planar;
        referenceScale(reference, planesOf(rgba, planar, kWidth, kHeight), whole);
        EXPECT_EQ(banded.bytes, whole.bytes);
    }
}

// An 8-bit YUV picture of hard-edged colour blocks (and, with four planes,
// blocks of alpha), subsampled as `format` says.
Picture colourBlocks(AVPixelFormat format, int width, int height) {
    Picture picture(format, width, height);
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    for (int p = 0; p < av_pix_fmt_count_planes(format); ++p) {
        const bool chroma = p == 1 || p == 2;
        const int w = chroma ? AV_CEIL_RSHIFT(width, descriptor->log2_chroma_w) : width;
        const int h = chroma ? AV_CEIL_RSHIFT(height, descriptor->log2_chroma_h) : height;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t block = static_cast<std::uint32_t>((x / (2 + p)) * 31 + (y / 3) * 17 + p);
                picture.data[p][y * picture.linesize[p] + x] =
                    static_cast<std::uint8_t>(block * 2654435761u >> 24);
            }
    }
    return picture;
}

// Decoded video becomes packed 64-bit RGBA with its chroma upsampled
// bilinearly, exactly as swscale's planar RGB output has it: at colour
// edges too, on odd sizes, in both ranges, with the source's alpha or opaque.
TEST(PictureScaler, DecodedVideoToRgba64HasThePlanarConversionsBilinearChroma) {
    const struct {
        AVPixelFormat source;
        AVPixelFormat planar; // swscale's planar counterpart of the packed result
    } formats[] = {
        {AV_PIX_FMT_YUV420P, AV_PIX_FMT_GBRP16LE},
        {AV_PIX_FMT_YUVA420P, AV_PIX_FMT_GBRAP16LE},
        {AV_PIX_FMT_YUV422P, AV_PIX_FMT_GBRP16LE},
    };
    constexpr int kOddWidth = 251;
    constexpr int kOddHeight = 143;
    constexpr int kPlaneOf[4] = {2, 0, 1, 3}; // of R, G, B and A in swscale's planar RGB
    for (const auto& f : formats)
        for (bool fullRange : {false, true})
            for (int threads : {1, 0}) {
                SCOPED_TRACE(testing::Message() << "format " << f.source << ", full range " << fullRange
                                                << ", threads " << threads);
                const Picture yuv = colourBlocks(f.source, kOddWidth, kOddHeight);
                PictureConversion conversion{.sourceWidth = kOddWidth,
                                             .sourceHeight = kOddHeight,
                                             .sourceFormat = f.source,
                                             .destinationWidth = kOddWidth,
                                             .destinationHeight = kOddHeight,
                                             .destinationFormat = AV_PIX_FMT_RGBA64LE,
                                             .flags = SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                             .coefficients = sws_getCoefficients(SWS_CS_ITU709),
                                             .sourceFullRange = fullRange,
                                             .destinationFullRange = true};
                Picture rgba(AV_PIX_FMT_RGBA64LE, kOddWidth, kOddHeight);
                PictureScaler scaler(threads);
                ASSERT_TRUE(scaler.scale(conversion, yuv.data, yuv.linesize, rgba.data, rgba.linesize));

                auto reference = conversion;
                reference.destinationFormat = f.planar;
                Picture expected(f.planar, kOddWidth, kOddHeight);
                referenceScale(reference, yuv, expected);
                const bool alpha = f.planar == AV_PIX_FMT_GBRAP16LE;
                int largest = 0;
                for (int y = 0; y < kOddHeight; ++y) {
                    const auto* pixels =
                        reinterpret_cast<const std::uint16_t*>(rgba.data[0] + y * rgba.linesize[0]);
                    for (int x = 0; x < kOddWidth; ++x)
                        for (int c = 0; c < 4; ++c) {
                            const int want =
                                c == 3 && !alpha
                                    ? 0xffff
                                    : reinterpret_cast<const std::uint16_t*>(
                                          expected.data[kPlaneOf[c]] + y * expected.linesize[kPlaneOf[c]])[x];
                            largest = std::max(largest, std::abs(pixels[4 * x + c] - want));
                        }
                }
                EXPECT_EQ(largest, 0);
                // The source's alpha itself, in the high byte as swscale widens it.
                if (alpha) {
                    const int y = kOddHeight / 2;
                    const auto* pixels =
                        reinterpret_cast<const std::uint16_t*>(rgba.data[0] + y * rgba.linesize[0]);
                    for (int x = 0; x < kOddWidth; ++x)
                        ASSERT_EQ(pixels[4 * x + 3] >> 8, yuv.data[3][y * yuv.linesize[3] + x]) << "x " << x;
                }
            }
}

} // namespace
} // namespace velisto::ffmpeg
