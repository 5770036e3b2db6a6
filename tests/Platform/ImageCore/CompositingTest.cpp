// Known pixels of the blend and masked-blend built-ins, rendered through the
// engine on one-pixel images. Expected values are worked out by hand from the
// formulas in Compositing.h and are premultiplied working-space values.

#include "Platform/ImageCore/Compositing.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace velisto {
namespace {

constexpr Rect kPixel{0, 0, 1, 1};

std::string text(Vec4 v) {
    std::ostringstream os;
    os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
    return os.str();
}

// A 1x1 float image holding one premultiplied working-space pixel.
ImagePtr workingPixel(Vec4 premultiplied) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, 1, 1, ColorSpaceId::LinearSRGB);
    float* p = buffer->row<float>(0);
    p[0] = premultiplied.x, p[1] = premultiplied.y, p[2] = premultiplied.z, p[3] = premultiplied.w;
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
}

ImagePtr pixelImage(Vec4 straight) {
    return workingPixel(
        {straight.x * straight.w, straight.y * straight.w, straight.z * straight.w, straight.w});
}

ImagePtr apply(const std::string& name, const FilterInputs& inputs) {
    auto out = FilterRegistry::shared().apply(name, inputs);
    EXPECT_TRUE(out.has_value()) << name << ": " << (out ? "" : out.error().detail);
    return out ? *out : nullptr;
}

// The float render must match to 1e-5; the same image written to 8-bit
// (linear, premultiplied) must land within one code value.
void expectPixel(const ImagePtr& image, Vec4 expected, const std::string& label) {
    ASSERT_TRUE(image) << label;
    RenderContext context;
    auto working = context.renderWorking(image, kPixel);
    ASSERT_TRUE(working.has_value()) << label;
    const float* p = working->row<float>(0);
    const float got[4] = {p[0], p[1], p[2], p[3]};
    const float want[4] = {expected.x, expected.y, expected.z, expected.w};
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got[c], want[c], 1e-5f)
            << label << " channel " << c << ": got " << text({got[0], got[1], got[2], got[3]}) << ", want "
            << text(expected);

    auto bytes = context.render(image, kPixel, PixelFormat::RGBA8, ColorSpaceId::LinearSRGB);
    ASSERT_TRUE(bytes.has_value()) << label;
    const std::uint8_t* q = bytes->row<std::uint8_t>(0);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(q[c] / 255.0f, want[c], 1 / 255.0f + 1e-6f) << label << " 8-bit channel " << c;
}

struct BlendCase {
    const char* filter;
    Vec4 foreground, background; // straight colour, alpha
    Vec4 expected;               // premultiplied
};

TEST(CompositingTest, BlendModesGiveKnownPixels) {
    const BlendCase cases[] = {
        // Source over: s + (1 - as) b.
        {"CISourceOverCompositing", {1, 0, 0, 0.5f}, {0, 0, 1, 1}, {0.5f, 0, 0.5f, 1}},
        {"CISourceOverCompositing",
         {0.2f, 0.4f, 0.6f, 0.25f},
         {0.8f, 0.4f, 0.2f, 0.5f},
         {0.35f, 0.25f, 0.225f, 0.625f}},
        {"CISourceOverCompositing", {0.2f, 0.4f, 0.6f, 0.25f}, {0, 0, 0, 0}, {0.05f, 0.1f, 0.15f, 0.25f}},
        {"CISourceOverCompositing", {0.2f, 0.4f, 0.6f, 1}, {0.8f, 0.4f, 0.2f, 0.5f}, {0.2f, 0.4f, 0.6f, 1}},

        // Multiply: a * b.
        {"CIMultiplyBlendMode", {0.5f, 0.25f, 0.8f, 1}, {0.4f, 1, 0.5f, 1}, {0.2f, 0.25f, 0.4f, 1}},
        {"CIMultiplyBlendMode", {1, 1, 1, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.3f, 0.6f, 0.9f, 1}},
        {"CIMultiplyBlendMode", {0, 0, 0, 1}, {0.3f, 0.6f, 0.9f, 1}, {0, 0, 0, 1}},
        // Half-covered grey over opaque: 0.5 b + 0.5 (0.5 b).
        {"CIMultiplyBlendMode", {0.5f, 0.5f, 0.5f, 0.5f}, {0.4f, 0.8f, 0.2f, 1}, {0.3f, 0.6f, 0.15f, 1}},
        // Both half covered: 0.5 s + 0.5 b + 0.25 B.
        {"CIMultiplyBlendMode", {1, 0.5f, 0, 0.5f}, {0.5f, 0.5f, 1, 0.5f}, {0.5f, 0.3125f, 0.25f, 0.75f}},

        // Screen: a + b - a b.
        {"CIScreenBlendMode", {0.5f, 0.2f, 1, 1}, {0.5f, 0.5f, 0.3f, 1}, {0.75f, 0.6f, 1, 1}},
        {"CIScreenBlendMode", {0, 0, 0, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.3f, 0.6f, 0.9f, 1}},
        // Half covered over opaque: 0.5 b + 0.5 (0.5 + 0.5 b).
        {"CIScreenBlendMode", {0.5f, 0.5f, 0.5f, 0.5f}, {0.4f, 0.8f, 0.2f, 1}, {0.55f, 0.85f, 0.4f, 1}},

        // Overlay, decided by the background: red b < 0.5, green b >= 0.5, blue
        // at b = 0.5 where both branches agree.
        {"CIOverlayBlendMode", {0.6f, 0.2f, 0.9f, 1}, {0.25f, 0.75f, 0.5f, 1}, {0.3f, 0.6f, 0.9f, 1}},
        {"CIOverlayBlendMode", {0.2f, 0.8f, 0.5f, 1}, {0.1f, 0.9f, 0.6f, 1}, {0.04f, 0.96f, 0.6f, 1}},
        // Background and foreground swapped give a different result (not hard light).
        {"CIOverlayBlendMode", {0.25f, 0.75f, 0.5f, 1}, {0.6f, 0.2f, 0.9f, 1}, {0.4f, 0.3f, 0.9f, 1}},
        {"CIOverlayBlendMode", {0.6f, 0.2f, 0.9f, 0.5f}, {0.25f, 0.75f, 0.5f, 1}, {0.275f, 0.675f, 0.7f, 1}},
        // A half-covered background chooses its branch by its straight colour
        // (green 0.75, premultiplied 0.375).
        {"CIOverlayBlendMode", {0.6f, 0.2f, 0.9f, 1}, {0.25f, 0.75f, 0.5f, 0.5f}, {0.45f, 0.4f, 0.9f, 1}},
    };
    for (const BlendCase& c : cases) {
        const ImagePtr out = apply(c.filter, {{"inputImage", pixelImage(c.foreground)},
                                              {"inputBackgroundImage", pixelImage(c.background)}});
        expectPixel(out, c.expected,
                    std::string(c.filter) + " fg " + text(c.foreground) + " bg " + text(c.background));
    }
}

struct MaskCase {
    const char* filter;
    Vec4 mask;                      // premultiplied, as the engine holds it
    std::optional<Vec4> background; // straight; none: no background image
    Vec4 expected;                  // premultiplied
};

TEST(CompositingTest, MaskedBlendsMixByTheirMaskChannel) {
    // Foreground (0.8, 0.4, 0.2) opaque over background (0.2, 0.6, 1.0) opaque:
    // out = b + (s - b) m.
    const Vec4 foreground{0.8f, 0.4f, 0.2f, 1};
    const Vec4 background{0.2f, 0.6f, 1, 1};
    const Vec4 halfway{0.5f, 0.5f, 0.6f, 1};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const MaskCase cases[] = {
        // Grey masks through the green channel.
        {"CIBlendWithMask", {0, 0, 0, 1}, background, {0.2f, 0.6f, 1, 1}},
        {"CIBlendWithMask", {0.5f, 0.5f, 0.5f, 1}, background, halfway},
        {"CIBlendWithMask", {1, 1, 1, 1}, background, {0.8f, 0.4f, 0.2f, 1}},
        {"CIBlendWithMask", {1, 0.5f, 0, 1}, background, halfway},
        // Out-of-range masks clamp; NaN counts as 0.
        {"CIBlendWithMask", {0, 1.5f, 0, 1}, background, {0.8f, 0.4f, 0.2f, 1}},
        {"CIBlendWithMask", {0, -0.5f, 0, 1}, background, {0.2f, 0.6f, 1, 1}},
        {"CIBlendWithMask", {0, nan, 0, 1}, background, {0.2f, 0.6f, 1, 1}},
        // No background: the foreground fades to transparent.
        {"CIBlendWithMask", {0.5f, 0.5f, 0.5f, 1}, std::nullopt, {0.4f, 0.2f, 0.1f, 0.5f}},
        // Half-covered background: alpha mixes too.
        {"CIBlendWithMask", {0.5f, 0.5f, 0.5f, 1}, Vec4{0, 0, 1, 0.5f}, {0.4f, 0.2f, 0.35f, 0.75f}},

        {"CIBlendWithRedMask", {0, 0, 0, 1}, background, {0.2f, 0.6f, 1, 1}},
        {"CIBlendWithRedMask", {0.5f, 1, 1, 1}, background, halfway},
        {"CIBlendWithRedMask", {1, 0, 0, 1}, background, {0.8f, 0.4f, 0.2f, 1}},

        // The mask's alpha, whatever its colour (black here, so green and red are 0).
        {"CIBlendWithAlphaMask", {0, 0, 0, 0}, background, {0.2f, 0.6f, 1, 1}},
        {"CIBlendWithAlphaMask", {0, 0, 0, 0.5f}, background, halfway},
        {"CIBlendWithAlphaMask", {0, 0, 0, 1}, background, {0.8f, 0.4f, 0.2f, 1}},
        {"CIBlendWithAlphaMask", {1, 1, 1, 0.25f}, background, {0.35f, 0.55f, 0.8f, 1}},
        {"CIBlendWithAlphaMask", {0, 0, 0, 0.5f}, std::nullopt, {0.4f, 0.2f, 0.1f, 0.5f}},
    };
    for (const MaskCase& c : cases) {
        FilterInputs inputs = {{"inputImage", pixelImage(foreground)},
                               {"inputMaskImage", workingPixel(c.mask)}};
        if (c.background)
            inputs.set("inputBackgroundImage", pixelImage(*c.background));
        expectPixel(apply(c.filter, inputs), c.expected,
                    std::string(c.filter) + " mask " + text(c.mask) +
                        (c.background ? "" : " (no background)"));
    }
}

} // namespace
} // namespace velisto
