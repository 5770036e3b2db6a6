#include "CoreFolder/Editor/FrameReduction.h"

#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/ScopeRender.h"
#include "CoreFolder/RenderController/EditorState.h"
#include "EditorTestSupport.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velisto {
namespace {

// A noisy value in 0..1 per pixel and channel: any tap the direct path reads
// differently from the engine shows.
float noise(int x, int y, int c) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Ramps under noise, premultiplied; with `extended` colour from -0.25 to 1.5
// (outside what 8 bits hold). Alpha is 1 unless `partialAlpha`, then 0..1
// with whole columns of 0.
PixelBuffer generatedFrame(PixelFormat format, ColorSpaceId colorSpace, int width, int height, bool extended,
                           bool partialAlpha, float noiseAmount = 0.4f, float level = 1.0f) {
    std::vector<float> rgba(4 * static_cast<std::size_t>(width));
    PixelBuffer frame = PixelBuffer::make(format, width, height, colorSpace).value();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float* p = &rgba[4 * static_cast<std::size_t>(x)];
            const float a = !partialAlpha || x % 37 == 0 ? (partialAlpha ? 0.0f : 1.0f) : noise(x, y, 3);
            const float ramps[3] = {static_cast<float>(x) / width, static_cast<float>(y) / height,
                                    static_cast<float>(x + y) / (width + height)};
            for (int c = 0; c < 3; ++c) {
                float v = level * ((1 - noiseAmount) * ramps[c] + noiseAmount * noise(x, y, c));
                if (extended)
                    v = v * 1.75f - 0.25f;
                p[c] = v * a;
            }
            p[3] = a;
        }
        writeBlock(frame, 0, y, width, 1, rgba.data(), 0);
    }
    return frame;
}

// Largest difference of two RGBA8 rasters of one size, in 8-bit steps.
int largestDifference(const PixelBuffer& a, const PixelBuffer& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int i = 0; i < 4 * a.width(); ++i)
            worst =
                std::max(worst, std::abs(int(a.row<std::uint8_t>(y)[i]) - int(b.row<std::uint8_t>(y)[i])));
    return worst;
}

TEST(FrameReductionTest, MatchesTheEngineWithinOneStep) {
    struct Case {
        PixelFormat format;
        ColorSpaceId colorSpace;
        int width, height;
        bool extended, partialAlpha;
        BufferImageOptions options;
        int maxSide;
    };
    constexpr BufferImageOptions kPremultiplied{.alphaPremultiplied = true, .opaque = false};
    constexpr BufferImageOptions kOpaque{.alphaPremultiplied = true, .opaque = true};
    constexpr BufferImageOptions kStraight{.alphaPremultiplied = false, .opaque = false};
    const Case cases[] = {
        // Halved, then scaled: both sides below a quarter.
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 1200, 800, false, false, kOpaque, 256},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 1201, 799, false, true, kPremultiplied, 256},
        {PixelFormat::RGBAHalf, ColorSpaceId::Rec709, 2161, 1441, true, true, kPremultiplied, 512},
        {PixelFormat::RGBAFloat, ColorSpaceId::LinearSRGB, 1111, 1500, true, true, kOpaque, 256},
        // Scaled only, and one side not reduced at all.
        {PixelFormat::RGBAHalf, ColorSpaceId::DisplayP3, 700, 461, true, true, kPremultiplied, 512},
        {PixelFormat::RGBA8, ColorSpaceId::Rec709, 900, 300, false, true, kStraight, 512},
        {PixelFormat::RGBA16, ColorSpaceId::SRGB, 200, 130, false, false, kOpaque, 256},
        // Opaque 8-bit frames (the table path): halved with even and odd
        // sides (spans cut by the edges), scaled only, not reduced, and
        // opaque rows of a frame not marked opaque.
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 2160, 1440, false, false, kOpaque, 512},
        {PixelFormat::RGBA8, ColorSpaceId::Rec709, 2163, 1441, false, false, kOpaque, 512},
        {PixelFormat::RGBA8, ColorSpaceId::DisplayP3, 1920, 1080, false, false, kOpaque, 512},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 301, 7, false, false, kOpaque, 512},
        {PixelFormat::RGBA8, ColorSpaceId::Rec709, 1025, 1023, false, false, kPremultiplied, 256},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 1, 1, false, false, kOpaque, 256},
    };
    RenderContext context;
    for (const Case& c : cases) {
        const auto frame = std::make_shared<const PixelBuffer>(
            generatedFrame(c.format, c.colorSpace, c.width, c.height, c.extended, c.partialAlpha));
        const auto direct = reduceFrameForMeasurement(*frame, c.options, c.maxSide);
        const auto engine = renderForMeasurement(Image::fromBuffer(frame, c.options), context,
                                                 PixelFormat::RGBA8, ColorSpaceId::SRGB, c.maxSide);
        ASSERT_TRUE(direct && engine) << c.width << " x " << c.height;
        ASSERT_EQ(direct->width(), engine->width());
        ASSERT_EQ(direct->height(), engine->height());
        EXPECT_EQ(direct->format(), PixelFormat::RGBA8);
        EXPECT_LE(largestDifference(*direct, *engine), 1)
            << c.width << " x " << c.height << " in " << colorSpaceName(c.colorSpace);
    }
}

// Halved opaque 8-bit frames whose neighbours differ by a few codes (most
// video): 2 x 2 boxes of near-equal codes are decoded once, at their mean,
// and an output pixel whose 4 x 4 codes are near-equal takes the code of
// their weighted mean. That stays within one step too, also in the dark,
// where the curve bends most, and with spreads on either side of those
// allowed (noise of 0.03 spreads codes over about 8).
TEST(FrameReductionTest, NearFlatFramesMatchTheEngineWithinOneStep) {
    struct Case {
        ColorSpaceId colorSpace;
        int width, height;
        float noise, level;
    };
    const Case cases[] = {
        {ColorSpaceId::SRGB, 2160, 1440, 0.004f, 1.0f},  {ColorSpaceId::SRGB, 2160, 1440, 0.02f, 1.0f},
        {ColorSpaceId::SRGB, 2160, 1440, 0.01f, 0.12f},  {ColorSpaceId::Rec709, 2163, 1441, 0.01f, 1.0f},
        {ColorSpaceId::Rec709, 1203, 802, 0.006f, 0.2f}, {ColorSpaceId::LinearSRGB, 1200, 800, 0.01f, 1.0f},
        {ColorSpaceId::SRGB, 1600, 1200, 0.3f, 0.25f},   {ColorSpaceId::SRGB, 2160, 1440, 0.03f, 1.0f},
        {ColorSpaceId::SRGB, 2161, 1439, 0.035f, 0.15f}, {ColorSpaceId::Rec709, 2160, 1440, 0.03f, 0.3f},
    };
    constexpr BufferImageOptions kOpaque{.alphaPremultiplied = true, .opaque = true};
    RenderContext context;
    for (const Case& c : cases) {
        const auto frame = std::make_shared<const PixelBuffer>(generatedFrame(
            PixelFormat::RGBA8, c.colorSpace, c.width, c.height, false, false, c.noise, c.level));
        const auto direct = reduceFrameForMeasurement(*frame, kOpaque, 512);
        const auto engine = renderForMeasurement(Image::fromBuffer(frame, kOpaque), context,
                                                 PixelFormat::RGBA8, ColorSpaceId::SRGB, 512);
        ASSERT_TRUE(direct && engine) << c.width << " x " << c.height;
        EXPECT_LE(largestDifference(*direct, *engine), 1)
            << c.width << " x " << c.height << " noise " << c.noise << " level " << c.level;
    }
}

// The worst case of a mean code standing for its pixels: every pixel at one
// of two codes a spread apart (spreads of 1 to 24 across, dark to mid grey
// down), mixed in every proportion.
TEST(FrameReductionTest, TwoLevelFramesMatchTheEngineWithinOneStep) {
    constexpr BufferImageOptions kOpaque{.alphaPremultiplied = true, .opaque = true};
    RenderContext context;
    for (const ColorSpaceId colorSpace : {ColorSpaceId::SRGB, ColorSpaceId::Rec709}) {
        auto buffer = PixelBuffer::make(PixelFormat::RGBA8, 2160, 1440, colorSpace).value();
        for (int y = 0; y < 1440; ++y)
            for (int x = 0; x < 2160; ++x) {
                std::uint8_t* p = buffer.row<std::uint8_t>(y) + 4 * x;
                const int spread = 1 + x * 24 / 2160;
                const int base = y * 120 / 1440;
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(base + (noise(x, y, c) < 0.25f * (c + 1) ? spread : 0));
                p[3] = 255;
            }
        const auto frame = std::make_shared<const PixelBuffer>(std::move(buffer));
        const auto direct = reduceFrameForMeasurement(*frame, kOpaque, 512);
        const auto engine = renderForMeasurement(Image::fromBuffer(frame, kOpaque), context,
                                                 PixelFormat::RGBA8, ColorSpaceId::SRGB, 512);
        ASSERT_TRUE(direct && engine);
        EXPECT_LE(largestDifference(*direct, *engine), 1) << colorSpaceName(colorSpace);
    }
}

// The halved row's vector paths (AVX-512, AVX2, SSE2: VectorUnits.h) give
// the same bytes, so each CTest variant, running at its own cap, must make
// the raster whose hash is recorded here. The frames mix near-flat patches
// (mean codes), noisy ones (boxes blended, some decoded pixel by pixel) and
// the benchmark's pattern, on odd sides (spans cut by the edges), in both
// colour spaces of sRGB primaries (mean codes rounded, and looked up).
TEST(FrameReductionTest, EveryVectorPathGivesTheRecordedRaster) {
    constexpr BufferImageOptions kOpaque{.alphaPremultiplied = true, .opaque = true};
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const ColorSpaceId colorSpace : {ColorSpaceId::SRGB, ColorSpaceId::Rec709}) {
        auto frame = PixelBuffer::make(PixelFormat::RGBA8, 2163, 1441, colorSpace).value();
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                std::uint8_t* p = frame.row<std::uint8_t>(y) + 4 * x;
                // Patches of noise spreading 2, 6, 20 and 256 codes about
                // a ramp, and of the benchmark's picture.
                const int patch = (x / 96 + y / 80) % 5;
                constexpr int kSpreads[] = {2, 6, 20, 256, 0};
                const int spread = kSpreads[patch];
                const int bench[3] = {x & 0xff, y & 0xff, (x ^ y) & 0xff};
                for (int c = 0; c < 3; ++c) {
                    const int ramp = (x * (c + 1) + y * (3 - c)) / 24 % 256;
                    const int code = ramp + static_cast<int>(noise(x, y, c) * spread) - spread / 2;
                    p[c] = static_cast<std::uint8_t>(patch == 4 ? bench[c] : std::clamp(code, 0, 255));
                }
                p[3] = 255;
            }
        const auto raster = reduceFrameForMeasurement(frame, kOpaque, 512);
        ASSERT_TRUE(raster);
        for (int y = 0; y < raster->height(); ++y)
            for (int i = 0; i < 4 * raster->width(); ++i)
                add(raster->row<std::uint8_t>(y)[i]);
    }
    EXPECT_EQ(hash, 10864440888490473360ull);
}

// What a frame holds, per pixel and channel, for the recorded rasters.
enum class Content { Noise, Flat, Extremes, Steps };

std::uint8_t code(Content content, int x, int y, int c) {
    switch (content) {
    case Content::Noise:
        return static_cast<std::uint8_t>(noise(x, y, c) * 255.0f);
    case Content::Flat:
        return static_cast<std::uint8_t>(90 + 50 * c);
    case Content::Extremes:
        // 0 and 255 side by side: the widest spread a box or tap can hold.
        return (x + y + c) % 2 ? 255 : 0;
    case Content::Steps:
        // Near-flat ramps, a code or two apart, with a jump every 7 pixels.
        return static_cast<std::uint8_t>((x / 7 * 13 + y / 5 * 3 + c * 40 + (x + y) % 2) & 0xff);
    }
    return 0;
}

// Every path (each vector unit the tests run at, the pixel-by-pixel edges,
// the band order) gives the same raster, byte for byte, as the one whose
// hash is recorded here: frames of odd and even sides (rows of different
// padding, spans cut by the edges), every opaque 8-bit path (halved with
// boxes, halved rows, scaled, not reduced) and the decoded ones, with
// noise, flat colour, 0 next to 255 and near-flat steps. Reducing band by
// band in reverse order gives the same raster as the whole call.
TEST(FrameReductionTest, EveryPathGivesTheRecordedRasters) {
    struct Case {
        PixelFormat format;
        ColorSpaceId colorSpace;
        int width, height;
        Content content;
        bool opaque;
        int maxSide;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 2163, 1441, Content::Noise, true, 512,
         7931392842329469475ull},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 2163, 1441, Content::Flat, true, 512,
         18256448699798526757ull},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 2163, 1441, Content::Extremes, true, 512,
         7643492560627594021ull},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 2163, 1441, Content::Steps, true, 512,
         15685091085688589495ull},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 2162, 1443, Content::Steps, false, 256,
         1445483917025080253ull},
        {PixelFormat::RGBA8, ColorSpaceId::Rec709, 1027, 1029, Content::Steps, true, 256,
         2894847442116630350ull},
        {PixelFormat::RGBA8, ColorSpaceId::DisplayP3, 2161, 1439, Content::Noise, true, 512,
         5393177811122589384ull},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 997, 661, Content::Steps, true, 512, 2921605550840166019ull},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 333, 211, Content::Extremes, true, 512,
         9376819672186825216ull},
        {PixelFormat::RGBA8, ColorSpaceId::SRGB, 5, 3001, Content::Noise, true, 256, 714402337438616068ull},
        {PixelFormat::BGRA8, ColorSpaceId::SRGB, 1203, 803, Content::Noise, true, 256,
         3704553143991330170ull},
        {PixelFormat::RGBA16, ColorSpaceId::Rec709, 1203, 803, Content::Steps, true, 256,
         1874466996364262058ull},
    };
    for (const Case& c : cases) {
        PixelBuffer frame = PixelBuffer::make(c.format, c.width, c.height, c.colorSpace).value();
        std::vector<float> rgba(4 * static_cast<std::size_t>(c.width));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    rgba[4 * static_cast<std::size_t>(x) + ch] =
                        ch == 3 ? 1.0f : code(c.content, x, y, ch) / 255.0f;
            writeBlock(frame, 0, y, c.width, 1, rgba.data(), 0);
        }
        const BufferImageOptions options{.alphaPremultiplied = true, .opaque = c.opaque};
        const auto raster = reduceFrameForMeasurement(frame, options, c.maxSide);
        ASSERT_TRUE(raster);
        std::uint64_t hash = 14695981039346656037ull;
        for (int y = 0; y < raster->height(); ++y)
            for (int i = 0; i < 4 * raster->width(); ++i)
                hash = (hash ^ raster->row<std::uint8_t>(y)[i]) * 1099511628211ull;
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) + " content " +
                                 std::to_string(static_cast<int>(c.content)) + " in " +
                                 std::string(colorSpaceName(c.colorSpace));
        EXPECT_EQ(hash, c.hash) << name;

        FrameReduction bands(frame, options, c.maxSide);
        for (int band = bands.bands() - 1; band >= 0; --band)
            bands.reduceBand(band);
        ASSERT_TRUE(bands.raster());
        EXPECT_EQ(largestDifference(*bands.raster(), *raster), 0) << name;
    }
}

bool samePicture(const std::optional<ScopeRender>& a, const std::optional<ScopeRender>& b) {
    if (!a || !b)
        return false;
    for (int y = 0; y < ScopeRender::kSide; ++y)
        if (!std::equal(a->image->row<std::uint8_t>(y),
                        a->image->row<std::uint8_t>(y) + 4 * ScopeRender::kSide,
                        b->image->row<std::uint8_t>(y)))
            return false;
    return true;
}

TEST(FrameReductionTest, EveryCodeOfAnUnreducedSrgbFrameComesBack) {
    // Not reduced: each pixel is decoded and encoded again, and must land on
    // its own code, for every code and channel.
    PixelBuffer frame = PixelBuffer::make(PixelFormat::RGBA8, 256, 3, ColorSpaceId::SRGB).value();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = frame.row<std::uint8_t>(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(255 - x);
            p[2] = static_cast<std::uint8_t>((x * 7) & 0xff);
            p[3] = 255;
        }
    const auto raster = reduceFrameForMeasurement(frame, {.alphaPremultiplied = true, .opaque = true}, 256);
    ASSERT_TRUE(raster);
    ASSERT_EQ(raster->width(), 256);
    EXPECT_EQ(largestDifference(*raster, frame), 0);
}

// Where a thread reduces frames of several sizes in turn (it keeps what it
// worked out for the last sizes), each raster is the one a thread new to
// all sizes makes. Each case changes one side of the frame or of the
// raster from the one before.
TEST(FrameReductionTest, FramesOfOtherSizesInTurnReduceAsOnAFreshThread) {
    struct Case {
        int width, height, maxSide;
    };
    const Case cases[] = {{2160, 1440, 512}, {2163, 1440, 512}, {2163, 1441, 512},
                          {2163, 1441, 256}, {2160, 1, 512},    {2160, 1, 256},
                          {1, 2160, 512},    {1, 2160, 256},    {2160, 1440, 512}};
    constexpr BufferImageOptions kOpaque{.alphaPremultiplied = true, .opaque = true};
    for (const Case& c : cases) {
        const PixelBuffer frame =
            generatedFrame(PixelFormat::RGBA8, ColorSpaceId::SRGB, c.width, c.height, false, false);
        const auto inTurn = reduceFrameForMeasurement(frame, kOpaque, c.maxSide);
        std::optional<PixelBuffer> fresh;
        std::thread([&] { fresh = reduceFrameForMeasurement(frame, kOpaque, c.maxSide); }).join();
        ASSERT_TRUE(inTurn && fresh);
        ASSERT_EQ(inTurn->width(), fresh->width());
        ASSERT_EQ(inTurn->height(), fresh->height());
        EXPECT_EQ(largestDifference(*inTurn, *fresh), 0)
            << c.width << " x " << c.height << " to " << c.maxSide;
    }
}

TEST(FrameReductionTest, AnEmptyFrameGivesNone) {
    EXPECT_FALSE(reduceFrameForMeasurement(PixelBuffer{}, {}, 256));
    EXPECT_EQ(measureFrameHSL(PixelBuffer{}, {}).hue, std::vector<float>(360, 0.0f));
    EXPECT_FALSE(ScopeRender::renderFrame(HistogramViewMode::luma, PixelBuffer{}, {}));
}

TEST(FrameReductionTest, FrameCountsAgreeWithTheImageCounts) {
    // A flat colour lands in the same bins on both paths, whatever the taps.
    constexpr BufferImageOptions kOpaque{.alphaPremultiplied = true, .opaque = true};
    const auto frame = std::make_shared<const PixelBuffer>(test::solidBuffer(1300, 900, 200, 90, 30));
    const ImagePtr image = Image::fromBuffer(frame, kOpaque);
    RenderContext context;
    EXPECT_EQ(measureFrameHSL(*frame, kOpaque), measureHSL(image, context));
    EXPECT_EQ(computeFrameHueHistogram(*frame, kOpaque, 3), computeHueHistogram(image, context, 3));
    for (HistogramViewMode mode : {HistogramViewMode::luma, HistogramViewMode::rgbWaveform,
                                   HistogramViewMode::parade, HistogramViewMode::vectorscope})
        EXPECT_TRUE(samePicture(ScopeRender::renderFrame(mode, *frame, kOpaque),
                                ScopeRender::render(mode, image, context)))
            << rawValue(mode);
    EXPECT_FALSE(ScopeRender::renderFrame(HistogramViewMode::hue, *frame, kOpaque));
}

// A frame's scope reduces the frame band by band as the render's first
// step: the picture is the one of the reduced raster rendered afterwards,
// for a halved and an unhalved frame.
TEST(FrameReductionTest, AFramesScopeIsTheScopeOfItsReducedRaster) {
    constexpr BufferImageOptions kOpaque{.alphaPremultiplied = true, .opaque = true};
    for (const auto [width, height] : {std::pair{2160, 1440}, std::pair{1920, 1080}}) {
        const PixelBuffer frame =
            generatedFrame(PixelFormat::RGBA8, ColorSpaceId::SRGB, width, height, false, false);
        const auto raster = reduceFrameForMeasurement(frame, kOpaque, ScopeRender::kMaxRasterSide);
        ASSERT_TRUE(raster);
        for (HistogramViewMode mode : {HistogramViewMode::luma, HistogramViewMode::rgbWaveform,
                                       HistogramViewMode::parade, HistogramViewMode::vectorscope})
            EXPECT_TRUE(samePicture(ScopeRender::renderFrame(mode, frame, kOpaque),
                                    ScopeRender::render(mode, *raster)))
                << rawValue(mode) << " " << width;
    }
}

} // namespace
} // namespace velisto
