// The fused row path against stage-by-stage renders: integer sRGB sources
// decoded by table, partial and straight alpha, merged affine stages, and
// output written straight into integer destinations.

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageCore/detail/SrgbSimd.h"

#include "support/ImageCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace velisto {
namespace {

using test::compareImages;

// The SIMD transfer on or off for a scope (off: the portable paths, which
// machines without AVX2 take).
class SimdScope {
public:
    explicit SimdScope(bool enabled) { detail::setSrgbSimdEnabled(enabled); }
    ~SimdScope() { detail::setSrgbSimdEnabled(true); }
    SimdScope(const SimdScope&) = delete;
    SimdScope& operator=(const SimdScope&) = delete;
};

// Codes of every magnitude, alpha opaque, partial and zero (colour kept
// below alpha so that the buffer is validly premultiplied either way).
std::shared_ptr<const PixelBuffer> integerBuffer(PixelFormat format, int width, int height) {
    auto buffer = PixelBuffer::make(format, width, height, ColorSpaceId::SRGB);
    auto floats = PixelBuffer::make(PixelFormat::RGBAFloat, width, height, ColorSpaceId::SRGB);
    std::uint32_t s = 99;
    for (int y = 0; y < height; ++y) {
        float* row = floats->row<float>(y);
        for (int x = 0; x < width; ++x) {
            s = s * 1664525u + 1013904223u;
            const float alpha = (x % 5 == 0) ? 0.0f : (x % 3 == 0 ? 0.25f + 0.5f * float(y) / height : 1.0f);
            for (int c = 0; c < 3; ++c)
                row[4 * x + c] = float((s >> (8 * c)) & 0xff) / 255.0f * alpha;
            row[4 * x + 3] = alpha;
        }
    }
    writeBlock(*buffer, 0, 0, width, height, floats->row<float>(0), floats->rowBytes() / sizeof(float));
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

ImagePtr apply(const std::string& name, FilterInputs inputs) {
    auto out = FilterRegistry::shared().apply(name, inputs);
    EXPECT_TRUE(out && *out) << name;
    return out ? *out : nullptr;
}

using Stage = std::function<ImagePtr(const ImagePtr&)>;

// keepAlpha: without the stage that reads alpha from colour, so that opaque
// sources stay opaque through the chain.
std::vector<Stage> gradingStages(bool keepAlpha = false) {
    std::vector<Stage> stages = {
        [](const ImagePtr& i) {
            return apply("CIExposureAdjust", {{"inputImage", i}, {"inputEV", 0.4}});
        },
        [](const ImagePtr& i) {
            return apply("CITemperatureAndTint", {{"inputImage", i}, {"inputNeutral", Vec2{7000, 8}}});
        },
        [](const ImagePtr& i) {
            return apply("CIColorControls", {{"inputImage", i},
                                             {"inputSaturation", 1.2},
                                             {"inputBrightness", 0.02},
                                             {"inputContrast", 1.1}});
        },
        [](const ImagePtr& i) {
            return apply("CIVibrance", {{"inputImage", i}, {"inputAmount", 0.4}});
        },
        [](const ImagePtr& i) {
            return apply("CIColorMatrix", {{"inputImage", i},
                                           {"inputRVector", Vec4{0.9f, 0.1f, 0, 0}},
                                           {"inputBiasVector", Vec4{0.02f, 0, 0, 0}}});
        },
        [](const ImagePtr& i) {
            // Alpha read from colour: not affine on premultiplied values.
            return apply("CIColorMatrix", {{"inputImage", i},
                                           {"inputAVector", Vec4{0, 0, 0.1f, 0.9f}},
                                           {"inputBiasVector", Vec4{0, 0, 0, 0.05f}}});
        },
        [](const ImagePtr& i) {
            return apply("CIToneCurve", {{"inputImage", i}, {"inputPoint1", Vec2{0.25f, 0.2f}}});
        },
        [](const ImagePtr& i) {
            return apply("CIExposureAdjust", {{"inputImage", i}, {"inputEV", -0.2}});
        },
    };
    if (keepAlpha)
        stages.erase(stages.begin() + 5);
    return stages;
}

// Every stage rendered on its own into a float buffer, and the next stage
// reading that buffer: nothing fused, merged or decoded by table.
PixelBuffer renderStageByStage(const std::shared_ptr<const PixelBuffer>& source, BufferImageOptions options,
                               PixelFormat format, bool straightAlpha, const std::vector<Stage>& stages) {
    RenderContext context(RenderContextOptions{.threadCount = 1, .reference = true});
    const Rect extent{0, 0, double(source->width()), double(source->height())};
    auto floats = convertPixelFormat(*source, PixelFormat::RGBAFloat);
    ImagePtr image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*floats)), options);
    for (const Stage& stage : stages) {
        auto out = context.renderWorking(stage(image), extent);
        image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*out)));
    }
    return std::move(
        *context.render(image, extent, format, ColorSpaceId::SRGB, {.straightAlpha = straightAlpha}));
}

PixelBuffer renderStageByStage(const std::shared_ptr<const PixelBuffer>& source, BufferImageOptions options,
                               PixelFormat format, bool straightAlpha, bool keepAlpha = false) {
    return renderStageByStage(source, options, format, straightAlpha, gradingStages(keepAlpha));
}

ImagePtr fusedRecipe(const std::shared_ptr<const PixelBuffer>& source, BufferImageOptions options,
                     const std::vector<Stage>& stages) {
    ImagePtr image = Image::fromBuffer(source, options);
    for (const Stage& stage : stages)
        image = stage(image);
    return image;
}

ImagePtr fusedRecipe(const std::shared_ptr<const PixelBuffer>& source, BufferImageOptions options,
                     bool keepAlpha = false) {
    return fusedRecipe(source, options, gradingStages(keepAlpha));
}

PixelBuffer renderFused(const ImagePtr& image, const PixelBuffer& source, PixelFormat format,
                        bool straightAlpha, int tileWidth) {
    RenderContext context(RenderContextOptions{.threadCount = 3, .tileWidth = tileWidth, .tileHeight = 16});
    const Rect extent{0, 0, double(source.width()), double(source.height())};
    return std::move(
        *context.render(image, extent, format, ColorSpaceId::SRGB, {.straightAlpha = straightAlpha}));
}

PixelBuffer renderFused(const std::shared_ptr<const PixelBuffer>& source, BufferImageOptions options,
                        PixelFormat format, bool straightAlpha, bool keepAlpha = false, int tileWidth = 40) {
    return renderFused(fusedRecipe(source, options, keepAlpha), *source, format, straightAlpha, tileWidth);
}

TEST(FusedPathTest, IntegerSourcesThroughAChainMatchStageByStageRenders) {
    struct Case {
        PixelFormat source;
        BufferImageOptions options;
        PixelFormat destination;
        bool straightAlpha;
        double tolerance;
    };
    const Case cases[] = {
        {PixelFormat::RGBA16, {}, PixelFormat::RGBAFloat, false, 1e-4},
        {PixelFormat::RGBA16, {}, PixelFormat::RGBA16, false, 4.0 / 65535},
        {PixelFormat::RGBA16, {.alphaPremultiplied = false}, PixelFormat::RGBA16, true, 4.0 / 65535},
        {PixelFormat::RGBA8, {.opaque = true}, PixelFormat::RGBA8, false, 1.0 / 255},
        {PixelFormat::BGRA8, {}, PixelFormat::BGRA8, true, 1.0 / 255},
        {PixelFormat::RGBA8, {}, PixelFormat::RGBAHalf, false, 1e-3},
    };
    for (const bool simd : {true, false}) {
        const SimdScope scope(simd);
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.source) * 100 + int(c.destination) + (simd ? 0 : 10000));
            const auto source = integerBuffer(c.source, 203, 61);
            const PixelBuffer expected =
                renderStageByStage(source, c.options, c.destination, c.straightAlpha);
            const PixelBuffer actual = renderFused(source, c.options, c.destination, c.straightAlpha);
            const auto diff = compareImages(expected, actual);
            EXPECT_LE(diff.maxDifference, c.tolerance) << diff;
        }
    }
}

// Sources of the other transfers (video frames are Rec. 709) are decoded by
// table as they are read: the same working values as the reference render,
// which decodes after reading.
TEST(FusedPathTest, IntegerSourcesOfEveryTransferDecodeByTableAsTheReferenceDoes) {
    struct Case {
        PixelFormat format;
        BufferImageOptions options;
    };
    const Case cases[] = {
        {PixelFormat::RGBA8, {.opaque = true}},
        {PixelFormat::RGBA8, {}},
        {PixelFormat::BGRA8, {.alphaPremultiplied = false}},
        {PixelFormat::RGBA16, {}},
    };
    for (const ColorSpaceId space : {ColorSpaceId::Rec709, ColorSpaceId::Rec2020, ColorSpaceId::Rec2020HLG,
                                     ColorSpaceId::Rec2020PQ, ColorSpaceId::SRGB}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(int(space) * 100 + int(c.format) + (c.options.opaque ? 1000 : 0));
            const auto tagged = integerBuffer(c.format, 203, 61);
            PixelBuffer retagged = tagged->clone();
            retagged.setColorSpace(space);
            const auto source = std::make_shared<const PixelBuffer>(std::move(retagged));
            const ImagePtr image = apply(
                "CIExposureAdjust", {{"inputImage", Image::fromBuffer(source, c.options)}, {"inputEV", 0.3}});
            const Rect extent{0, 0, double(source->width()), double(source->height())};
            RenderContext reference(RenderContextOptions{.threadCount = 1, .reference = true});
            RenderContext fused(RenderContextOptions{.threadCount = 3, .tileWidth = 40, .tileHeight = 16});
            const auto expected = reference.renderWorking(image, extent);
            const auto actual = fused.renderWorking(image, extent);
            ASSERT_TRUE(expected && actual);
            // Opaque colour is the same to float precision; partial alpha
            // straightens the colour with another rounding, which a steep
            // transfer (PQ) magnifies: a relative error of its peak.
            const double peak = std::max(1.0f, decodeTransfer(colorSpaceTransfer(space), 1.0f));
            const double tolerance = (c.options.opaque ? 1e-6 : 1e-5) * peak;
            const auto diff = compareImages(*expected, *actual);
            EXPECT_LE(diff.maxDifference, tolerance) << diff;
        }
    }
}

// Opaque rows into integer destinations take the path that encodes while
// writing; tile widths that are no multiple of 8 leave short row ends.
TEST(FusedPathTest, OpaqueRowsEncodedWhileWrittenMatchStageByStageRenders) {
    struct Case {
        PixelFormat format;
        bool straightAlpha;
        int tileWidth;
        double tolerance;
    };
    const Case cases[] = {
        {PixelFormat::RGBA16, false, 40, 2.0 / 65535},
        {PixelFormat::RGBA16, true, 22, 2.0 / 65535},
        {PixelFormat::RGBA8, false, 36, 1.0 / 255},
        {PixelFormat::BGRA8, true, 18, 1.0 / 255},
    };
    for (const bool simd : {true, false}) {
        const SimdScope scope(simd);
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.format) * 1000 + c.tileWidth + (simd ? 0 : 100000));
            const auto source = integerBuffer(c.format, 203, 61);
            const BufferImageOptions options{.opaque = true};
            const PixelBuffer expected = renderStageByStage(source, options, c.format, c.straightAlpha, true);
            const PixelBuffer actual =
                renderFused(source, options, c.format, c.straightAlpha, true, c.tileWidth);
            const auto diff = compareImages(expected, actual);
            EXPECT_LE(diff.maxDifference, c.tolerance) << diff;
        }
    }
}

// Chains of affine and vibrance stages from 16-bit sRGB to 16-bit sRGB run
// a block of pixels at a time, held in registers; rows that are not opaque
// (even one pixel at a row's end) run stage by stage instead.
TEST(FusedPathTest, AffineAndVibranceChainsInBlocksMatchStageByStageRenders) {
    std::vector<Stage> stages = gradingStages(true);
    stages.erase(stages.begin() + 5, stages.end()); // up to the affine colour matrix
    const auto partial = integerBuffer(PixelFormat::RGBA16, 203, 61);
    // Full alpha codes, but for the last pixel of one row.
    PixelBuffer coded = partial->clone();
    for (int y = 0; y < coded.height(); ++y)
        for (int x = 0; x < coded.width(); ++x)
            coded.row<std::uint16_t>(y)[4 * x + 3] = 0xffff;
    std::uint16_t* last = coded.row<std::uint16_t>(7) + 4 * (coded.width() - 1);
    std::transform(last, last + 3, last, [](std::uint16_t c) { return static_cast<std::uint16_t>(c / 2); });
    last[3] = 0x8000;
    const auto opaque = std::make_shared<const PixelBuffer>(std::move(coded));
    struct Case {
        std::shared_ptr<const PixelBuffer> source;
        BufferImageOptions options;
        bool straightAlpha;
        int tileWidth;
    };
    const Case cases[] = {
        {opaque, {}, false, 40},
        {opaque, {}, true, 203},
        {opaque, {.opaque = true}, false, 64},
        {partial, {}, false, 22},
        {partial, {.opaque = true}, true, 70},
    };
    for (const bool simd : {true, false}) {
        const SimdScope scope(simd);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tileWidth + (c.options.opaque ? 1000 : 0) + (simd ? 0 : 100000));
            const PixelBuffer expected =
                renderStageByStage(c.source, c.options, PixelFormat::RGBA16, c.straightAlpha, stages);
            const PixelBuffer actual = renderFused(fusedRecipe(c.source, c.options, stages), *c.source,
                                                   PixelFormat::RGBA16, c.straightAlpha, c.tileWidth);
            const auto diff = compareImages(expected, actual);
            EXPECT_LE(diff.maxDifference, 2.0 / 65535) << diff;
        }
    }
}

// A destination larger than the caches is written around them: the same
// pixels as renders of its parts into small buffers.
TEST(FusedPathTest, LargeDestinationsGetTheSamePixelsAsSmallOnes) {
    constexpr int kWidth = 2304, kHeight = 2048; // 36 MiB of RGBA16
    const auto source = integerBuffer(PixelFormat::RGBA16, kWidth, kHeight);
    const ImagePtr recipe = fusedRecipe(source, {.opaque = true}, true);
    RenderContext context;
    auto whole = context.render(recipe, Rect{0, 0, kWidth, kHeight}, PixelFormat::RGBA16, ColorSpaceId::SRGB);
    ASSERT_TRUE(whole.has_value());
    for (const Rect part : {Rect{0, 0, 300, 200}, Rect{1000, 1500, 333, 101}, Rect{2000, 1900, 304, 148}}) {
        auto small = context.render(recipe, part, PixelFormat::RGBA16, ColorSpaceId::SRGB);
        ASSERT_TRUE(small.has_value());
        const int top = kHeight - static_cast<int>(part.maxY());
        for (int y = 0; y < small->height(); ++y) {
            const auto* expected = small->row<std::uint16_t>(y);
            const auto* actual = whole->row<std::uint16_t>(top + y) + 4 * static_cast<int>(part.x);
            ASSERT_TRUE(std::equal(expected, expected + 4 * small->width(), actual))
                << "row " << y << " of the part at " << part.x << ", " << part.y;
        }
    }
}

TEST(FusedPathTest, ConsecutiveAffineStagesMergeIntoOneNode) {
    const ImagePtr source = Image::constantWorkingColor({0.2f, 0.4f, 0.6f, 1})->cropped(Rect{0, 0, 8, 8});
    ImagePtr image = apply("CIExposureAdjust", {{"inputImage", source}, {"inputEV", 0.5}});
    image = apply("CIColorControls", {{"inputImage", image}, {"inputContrast", 1.2}});
    image = apply("CIColorMatrix", {{"inputImage", image}, {"inputGVector", Vec4{0.1f, 0.9f, 0, 0}}});
    ASSERT_EQ(image->inputs().size(), 1u);
    EXPECT_EQ(image->inputs()[0], source);
    // A matrix that reads alpha into colour stays a stage of its own.
    const ImagePtr alphaMatrix =
        apply("CIColorMatrix", {{"inputImage", image}, {"inputRVector", Vec4{1, 0, 0, 0.5f}}});
    EXPECT_EQ(alphaMatrix->inputs()[0], image);
}

} // namespace
} // namespace velisto
