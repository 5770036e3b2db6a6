// Per-pixel colour adjustments. All act on premultiplied working-space
// pixels (extended linear sRGB); those defined on straight colour divide by
// alpha first and multiply again after. Neutral settings return the input
// image itself.
//
//   CIColorMatrix      s' = (R.s, G.s, B.s, A.s) + bias on straight RGBA s.
//   CIColorControls    (order as on the platform) saturation: mix of the
//                      Rec. 709 luminance and the colour by `saturation`;
//                      brightness: + brightness on every channel;
//                      contrast: (c - 0.5) * contrast + 0.5. Linear values.
//   CIVibrance         saturation raised more for less saturated colours:
//                      s = max - min; k = amount * (1 - s) (skin-safe bias
//                      not modelled); colour = L + (colour - L)(1 + k),
//                      L the Rec. 709 luminance.
//   CIExposureAdjust   colour * 2^EV.
//   CIMinimumComponent rgb = min(r, g, b).

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/detail/Builtins.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velisto::detail {

namespace {

// Straight RGBA s' = M s + bias, premultiplied by the new alpha.
VELISTO_VECTOR_CLONES void colorMatrixRow(const std::array<Vec4, 5>& m, const PlanarRow& row) {
    unpremultiplyRow(row);
    float* __restrict r = row.r;
    float* __restrict g = row.g;
    float* __restrict b = row.b;
    float* __restrict a = row.a;
    for (int i = 0; i < row.count; ++i) {
        const float x = r[i], y = g[i], z = b[i], w = a[i];
        const float outA = m[3].x * x + m[3].y * y + m[3].z * z + m[3].w * w + m[4].w;
        const float k = outA > 0 ? outA : 0.0f;
        r[i] = (m[0].x * x + m[0].y * y + m[0].z * z + m[0].w * w + m[4].x) * k;
        g[i] = (m[1].x * x + m[1].y * y + m[1].z * z + m[1].w * w + m[4].y) * k;
        b[i] = (m[2].x * x + m[2].y * y + m[2].z * z + m[2].w * w + m[4].z) * k;
        a[i] = outA;
    }
}

ImagePtr colorMatrix(const ImagePtr& image, const std::array<Vec4, 5>& m) {
    // Alpha kept and no colour read from alpha: on premultiplied colour this
    // is M c + bias a, an affine stage.
    if (m[3] == Vec4{0, 0, 0, 1} && m[4].w == 0 && m[0].w == 0 && m[1].w == 0 && m[2].w == 0)
        return affineColor(
            "CIColorMatrix", image,
            {{m[0].x, m[0].y, m[0].z, m[4].x, m[1].x, m[1].y, m[1].z, m[4].y, m[2].x, m[2].y, m[2].z, m[4].z},
             true});
    return perPixelPlanar("CIColorMatrix", image, [m](const PlanarRow& row) { colorMatrixRow(m, row); });
}

VELISTO_VECTOR_CLONES void vibranceRow(float amount, const PlanarRow& row) {
    // Opaque rows are straight already.
    const bool opaque = allOpaque(row.a, row.count);
    if (!opaque)
        unpremultiplyRow(row);
    float* __restrict r = row.r;
    float* __restrict g = row.g;
    float* __restrict b = row.b;
    for (int i = 0; i < row.count; ++i) {
        const float x = r[i], y = g[i], z = b[i];
        const float hi = std::max(std::max(x, y), z), lo = std::min(std::min(x, y), z);
        const float s = (hi - lo) / (hi > 0 ? hi : 1.0f);
        const float sat = hi > 0 ? (s > 0 ? (s < 1 ? s : 1.0f) : 0.0f) : 0.0f;
        const float k = 1 + amount * (1 - sat);
        const float l = kRec709Luma[0] * x + kRec709Luma[1] * y + kRec709Luma[2] * z;
        r[i] = l + (x - l) * k;
        g[i] = l + (y - l) * k;
        b[i] = l + (z - l) * k;
    }
    if (!opaque)
        premultiplyRow(row);
}

Expected<ImagePtr> colorMatrixFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const std::array<Vec4, 5> m = {
        in.vec4("inputRVector", {1, 0, 0, 0}), in.vec4("inputGVector", {0, 1, 0, 0}),
        in.vec4("inputBVector", {0, 0, 1, 0}), in.vec4("inputAVector", {0, 0, 0, 1}),
        in.vec4("inputBiasVector", {0, 0, 0, 0})};
    const std::array<Vec4, 5> identity = {Vec4{1, 0, 0, 0}, Vec4{0, 1, 0, 0}, Vec4{0, 0, 1, 0},
                                          Vec4{0, 0, 0, 1}, Vec4{0, 0, 0, 0}};
    if (m == identity)
        return image;
    return colorMatrix(image, m);
}

Expected<ImagePtr> colorControlsFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const auto saturation = static_cast<float>(in.number("inputSaturation", 1));
    const auto brightness = static_cast<float>(in.number("inputBrightness", 0));
    const auto contrast = static_cast<float>(in.number("inputContrast", 1));
    if (saturation == 1 && brightness == 0 && contrast == 1)
        return image;
    // Saturation, brightness and contrast are affine on straight colour:
    // row c of S = s e_c + (1 - s) w (w the luma weights), then
    // C (S p + brightness) + 0.5 (1 - C).
    AffineColor affine{{}, true};
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k)
            affine.m[c * 4 + k] =
                contrast * ((1 - saturation) * kRec709Luma[k] + (c == k ? saturation : 0.0f));
        affine.m[c * 4 + 3] = contrast * brightness + 0.5f * (1 - contrast);
    }
    return affineColor("CIColorControls", image, affine);
}

Expected<ImagePtr> vibranceFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const auto amount = static_cast<float>(in.number("inputAmount", 0));
    if (amount == 0)
        return image;
    return perPixelPlanar(
        "CIVibrance", image, [amount](const PlanarRow& row) { vibranceRow(amount, row); },
        OpaqueColorStep{OpaqueColorStep::Kind::Vibrance, {}, amount});
}

Expected<ImagePtr> exposureFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const double ev = in.number("inputEV", 0);
    if (ev == 0)
        return image;
    const auto k = static_cast<float>(std::exp2(ev));
    return affineColor("CIExposureAdjust", image, {{k, 0, 0, 0, 0, k, 0, 0, 0, 0, k, 0}, false});
}

Expected<ImagePtr> minimumComponentFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    return perPixel("CIMinimumComponent", {image}, image->extent(), [](const ColorRow& row) {
        const float* in = row.inputs[0];
        for (int i = 0; i < row.count; ++i) {
            const float m = std::min({in[4 * i], in[4 * i + 1], in[4 * i + 2]});
            const float a = in[4 * i + 3];
            row.out[4 * i] = row.out[4 * i + 1] = row.out[4 * i + 2] = m;
            row.out[4 * i + 3] = a;
        }
    });
}

FilterDescription describe(std::string name, std::string displayName, std::vector<FilterInputSpec> inputs) {
    FilterDescription d;
    d.name = std::move(name);
    d.displayName = std::move(displayName);
    d.categories = {"CICategoryColorAdjustment", "CICategoryBuiltIn"};
    d.inputs = std::move(inputs);
    return d;
}

} // namespace

void registerColorFilters(FilterRegistry& registry) {
    addFunctionFilter(
        registry,
        describe("CIColorMatrix", "Color Matrix",
                 {imageInput(), valueInput("inputRVector", FilterValueType::Vec4, Vec4{1, 0, 0, 0}),
                  valueInput("inputGVector", FilterValueType::Vec4, Vec4{0, 1, 0, 0}),
                  valueInput("inputBVector", FilterValueType::Vec4, Vec4{0, 0, 1, 0}),
                  valueInput("inputAVector", FilterValueType::Vec4, Vec4{0, 0, 0, 1}),
                  valueInput("inputBiasVector", FilterValueType::Vec4, Vec4{0, 0, 0, 0})}),
        colorMatrixFilter);
    addFunctionFilter(registry,
                      describe("CIColorControls", "Color Controls",
                               {imageInput(), numberInput("inputSaturation", 1, 0, 2, "Saturation"),
                                numberInput("inputBrightness", 0, -1, 1, "Brightness"),
                                numberInput("inputContrast", 1, 0.25, 4, "Contrast")}),
                      colorControlsFilter);
    addFunctionFilter(
        registry,
        describe("CIVibrance", "Vibrance", {imageInput(), numberInput("inputAmount", 0, -1, 1, "Amount")}),
        vibranceFilter);
    addFunctionFilter(registry,
                      describe("CIExposureAdjust", "Exposure Adjust",
                               {imageInput(), numberInput("inputEV", 0, -10, 10, "EV")}),
                      exposureFilter);
    addFunctionFilter(registry, describe("CIMinimumComponent", "Minimum Component", {imageInput()}),
                      minimumComponentFilter);
}

} // namespace velisto::detail
