// The fused row path against stage-by-stage renders: integer sRGB sources
// decoded by table, partial and straight alpha, merged affine stages, and
// output written straight into integer destinations.

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/RenderContext.h"

#include "support/ImageCompare.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velisto {
namespace {

using test::compareImages;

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

std::vector<Stage> gradingStages() {
    return {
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
}

// Every stage rendered on its own into a float buffer, and the next stage
// reading that buffer: nothing fused, merged or decoded by table.
PixelBuffer renderStageByStage(const std::shared_ptr<const PixelBuffer>& source, BufferImageOptions options,
                               PixelFormat format, bool straightAlpha) {
    RenderContext context(RenderContextOptions{.threadCount = 1, .reference = true});
    const Rect extent{0, 0, double(source->width()), double(source->height())};
    auto floats = convertPixelFormat(*source, PixelFormat::RGBAFloat);
    ImagePtr image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*floats)), options);
    for (const Stage& stage : gradingStages()) {
        auto out = context.renderWorking(stage(image), extent);
        image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*out)));
    }
    return std::move(
        *context.render(image, extent, format, ColorSpaceId::SRGB, {.straightAlpha = straightAlpha}));
}

PixelBuffer renderFused(const std::shared_ptr<const PixelBuffer>& source, BufferImageOptions options,
                        PixelFormat format, bool straightAlpha) {
    ImagePtr image = Image::fromBuffer(source, options);
    for (const Stage& stage : gradingStages())
        image = stage(image);
    RenderContext context(RenderContextOptions{.threadCount = 3, .tileWidth = 40, .tileHeight = 16});
    const Rect extent{0, 0, double(source->width()), double(source->height())};
    return std::move(
        *context.render(image, extent, format, ColorSpaceId::SRGB, {.straightAlpha = straightAlpha}));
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
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.source) * 100 + int(c.destination));
        const auto source = integerBuffer(c.source, 203, 61);
        const PixelBuffer expected = renderStageByStage(source, c.options, c.destination, c.straightAlpha);
        const PixelBuffer actual = renderFused(source, c.options, c.destination, c.straightAlpha);
        const auto diff = compareImages(expected, actual);
        EXPECT_LE(diff.maxDifference, c.tolerance) << diff;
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
