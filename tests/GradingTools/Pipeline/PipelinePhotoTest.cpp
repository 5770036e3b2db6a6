// A typical grade on a real photograph (tests/fixtures/photos), written as
// before, after and a split comparison under the build tree for a person to
// look at; and the glows of the chain on a generated landscape.
#include "PipelineTestSupport.h"

#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "tests/support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace velisto::test {
namespace {

using Type = EditorFilterTypes;

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float hashNoise(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Value noise of a few octaves, 0..1.
float foliageNoise(float u, float v) {
    float sum = 0, weight = 0, scale = 8;
    for (int octave = 0; octave < 4; ++octave, scale *= 2.3f) {
        const float x = u * scale, y = v * scale;
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        const float fx = x - ix, fy = y - iy;
        const float a = hashNoise(ix, iy), b = hashNoise(ix + 1, iy), c = hashNoise(ix, iy + 1),
                    d = hashNoise(ix + 1, iy + 1);
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const float w = 1.0f / (octave + 1);
        sum += w * (a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy);
        weight += w;
    }
    return sum / weight;
}

// A landscape portrait in sRGB: sky with a low sun, far hills, foliage with
// deep shadows below, and a face lit from the sun's side.
std::shared_ptr<const PixelBuffer> photograph(int width, int height) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, width, height, ColorSpaceId::SRGB);
    for (int y = 0; y < height; ++y) {
        float* row = buffer->row<float>(y);
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height; // v from the top
            // Sky: deep blue overhead to a warm haze at the horizon, a sun glow.
            const float horizon = 0.55f;
            const float t = std::clamp(v / horizon, 0.0f, 1.0f);
            float r = 0.25f + 0.65f * t, g = 0.45f + 0.42f * t, b = 0.85f - 0.1f * t;
            const float sun = std::exp(-((u - 0.78f) * (u - 0.78f) + (v - 0.42f) * (v - 0.42f)) / 0.004f);
            r += 0.6f * sun, g += 0.5f * sun, b += 0.3f * sun;
            // Far hills, bluish.
            const float hill = 0.5f + 0.04f * std::sin(9 * u) + 0.02f * std::sin(23 * u + 1);
            if (v > hill) {
                const float haze = smooth(hill, hill + 0.15f, v);
                r = 0.42f - 0.1f * haze, g = 0.5f - 0.08f * haze, b = 0.58f - 0.2f * haze;
            }
            // Foliage with shadow pockets, darker towards the bottom.
            const float ground = 0.62f + 0.03f * std::sin(14 * u);
            if (v > ground) {
                const float n = foliageNoise(u * 1.6f, v * 1.6f);
                const float shade = (0.25f + 0.9f * n * n) * (1.15f - 0.7f * smooth(ground, 1.0f, v));
                r = shade * (0.22f + 0.18f * n), g = shade * (0.42f + 0.1f * n), b = shade * 0.12f;
            }
            // A face: skin with a lit side and a soft shadow side, dark hair.
            const float fx = (u - 0.33f) / 0.12f, fy = (v - 0.58f) / 0.17f;
            const float face = fx * fx + fy * fy;
            if (face < 1) {
                const float light = 0.55f + 0.45f * smooth(-0.9f, 0.8f, fx) * (1 - 0.3f * fy * fy);
                r = 0.93f * light, g = 0.68f * light, b = 0.55f * light;
                if (fy < -0.55f + 0.1f * std::sin(12 * fx))
                    r = 0.12f, g = 0.08f, b = 0.06f;
            }
            row[4 * x] = std::clamp(r, 0.0f, 1.0f);
            row[4 * x + 1] = std::clamp(g, 0.0f, 1.0f);
            row[4 * x + 2] = std::clamp(b, 0.0f, 1.0f);
            row[4 * x + 3] = 1;
        }
    }
    return std::make_shared<const PixelBuffer>(std::move(*buffer));
}

void typicalGrade(EditorFilters& store) {
    edit<payload::ColorSpaceTransform>(store, Type::colorSpaceTransform, [](auto& cst) {
        cst.inputColorSpace = cst.outputColorSpace = payload::ColorSpaceTransform::ColorSpace::rec709;
        cst.inputGamma = cst.outputGamma = payload::ColorSpaceTransform::Gamma::sRGB;
        cst.toneMapping = false;
    });
    addLut(store, "/luts/warm.cube", 0.8);
    setSlider(store, Type::exposure, 0.08);
    setSlider(store, Type::contrast, 0.12);
    setSlider(store, Type::whites, 0.15);
    setSlider(store, Type::blacks, 0.05);
    setSlider(store, Type::saturation, 0.15);
    edit<payload::ColorGrading>(store, Type::colorGrade, [](auto& g) {
        g.shadowColor.colorValue = RGB{0.75, 0.95, 1.0};
        g.shadowColor.colorGradeBlend = 0.6;
        g.highlightColor.colorValue = RGB{1.0, 0.9, 0.75};
        g.highlightColor.colorGradeBlend = 0.5;
    });
    edit<payload::BloomV2>(store, Type::bloom, [](auto& b) { b.intensity.currentValue = 0.3; });
    edit<payload::Halation>(store, Type::halation, [](auto& h) { h.intensity.currentValue = 0.3; });
    edit<payload::Grain>(store, Type::grain, [](auto& g) { g.grainIntensity.currentValue = 0.25; });
}

void writePng(const ImagePtr& image, const std::filesystem::path& path) {
    RenderContext context;
    RenderRequest request;
    request.straightAlpha = true;
    auto pixels = context.render(image, image->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB, request);
    ASSERT_TRUE(pixels) << pixels.error().detail;
    ImageWriteOptions options;
    options.format = ImageFileFormat::PNG;
    const auto written = writeImage(*pixels, path, options);
    ASSERT_TRUE(written) << written.error().detail;
}

// The fixture photograph as the app opens it: through the image reader.
std::shared_ptr<const PixelBuffer> readPhotograph(const std::string& name) {
    auto source = ImageSource::open(fixture("photos/" + name));
    EXPECT_TRUE(source) << source.error().detail;
    if (!source)
        return nullptr;
    auto pixels = source->decode();
    EXPECT_TRUE(pixels) << pixels.error().detail;
    if (!pixels)
        return nullptr;
    return std::make_shared<const PixelBuffer>(std::move(*pixels));
}

TEST(PipelinePhoto, TypicalGradeBeforeAndAfter) {
    const auto photo = readPhotograph("coffee.jpg");
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(photo->width(), 600);
    ASSERT_EQ(photo->height(), 400);
    const ImageModel image = modelOf(photo);
    EditorFilters store;
    typicalGrade(store);
    CubeLibrary library;
    // A gentle warm print look: a soft S-curve, warm highlights, cool shadows.
    library.cubes["warm.cube"] = makeCube([](float r, float g, float b) {
        auto s = [](float t) { return t + 0.35f * (t * t * (3 - 2 * t) - t); };
        const float l = 0.3f * r + 0.6f * g + 0.1f * b;
        return std::array<float, 3>{std::min(1.0f, s(r) + 0.03f * l), s(g) + 0.01f,
                                    std::max(0.0f, s(b) - 0.03f * l + 0.02f * (1 - l))};
    });
    RenderPipeline pipeline("photo", library.resolver());
    const auto snapshot = store.snapshot();
    const ImagePtr after = pipeline.render(*snapshot, image);
    const ImagePtr split = pipeline.render(
        *snapshot, image, SplitMaskConfiguration::make(true, 0.33, std::nullopt, true, 3, {1, 1, 1}));
    ASSERT_NE(after, nullptr);
    const PixelBuffer graded = renderWorking(after);
    for (int y = 0; y < graded.height(); y += 7)
        for (int i = 0; i < graded.width() * 4; i += 13)
            ASSERT_TRUE(std::isfinite(graded.row<float>(y)[i]));
    EXPECT_GT(maxDifference(graded, renderWorking(image.originalImage)), 0.02);

    const auto folder = outputDir("pipeline");
    writePng(image.originalImage, folder / "photo_before.png");
    writePng(after, folder / "photo_after.png");
    writePng(split, folder / "photo_split.png");
    for (const char* name : {"photo_before.png", "photo_after.png", "photo_split.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

// The chain grades a half-size copy of the picture alongside it for the
// glows, instead of shrinking the graded picture: the glows differ only by
// grading before rather than after averaging, which moves little light.
TEST(PipelinePhoto, GlowsFromTheGradedHalfSizeCopyMatchGlowsOfTheGradedPicture) {
    const ImageModel image = modelOf(photograph(600, 400));
    EditorFilters store;
    setSlider(store, Type::exposure, 0.3);
    setSlider(store, Type::contrast, 0.2);
    setSlider(store, Type::saturation, 0.15);
    RenderPipeline pipeline("glows", {});
    const ImagePtr plain = pipeline.render(*store.snapshot(), image);
    edit<payload::BloomV2>(store, Type::bloom, [](auto& b) { b.intensity.currentValue = 0.6; });
    edit<payload::Halation>(store, Type::halation, [](auto& h) { h.intensity.currentValue = 0.6; });
    const ImagePtr chained = pipeline.render(*store.snapshot(), image);
    const BloomFilter bloom = pipeline.filters().bloomFilter;
    const HalationFilter halation = pipeline.filters().halationFilter;
    const PixelBuffer expected = renderWorking(halation.apply(bloom.apply(plain)));
    const PixelBuffer actual = renderWorking(chained);
    const PixelBuffer before = renderWorking(plain);
    // The glows are there, and where they differ it is by a small share of
    // what they add.
    const double glow = maxDifference(expected, before);
    EXPECT_GT(glow, 0.05);
    EXPECT_LT(maxDifference(actual, expected), 0.02 * glow);
    double sum = 0;
    const int channels = actual.width() * 4;
    for (int y = 0; y < actual.height(); ++y)
        for (int i = 0; i < channels; ++i)
            sum += std::fabs(actual.row<float>(y)[i] - expected.row<float>(y)[i]);
    EXPECT_LT(sum / (channels * actual.height()), 5e-4);
}

} // namespace
} // namespace velisto::test
