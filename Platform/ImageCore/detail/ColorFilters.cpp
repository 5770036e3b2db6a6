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

#include "Platform/ImageCore/detail/Builtins.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velisto::detail {

namespace {

ImagePtr colorMatrix(const ImagePtr& image, const std::array<Vec4, 5>& m) {
    return perPixel("CIColorMatrix", {image}, image->extent(), [m](const ColorRow& row) {
        const float* in = row.inputs[0];
        for (int i = 0; i < row.count; ++i) {
            float s[4] = {in[4 * i], in[4 * i + 1], in[4 * i + 2], in[4 * i + 3]};
            unpremultiplyPixel(s);
            float* o = row.out + 4 * i;
            o[0] = m[0].x * s[0] + m[0].y * s[1] + m[0].z * s[2] + m[0].w * s[3] + m[4].x;
            o[1] = m[1].x * s[0] + m[1].y * s[1] + m[1].z * s[2] + m[1].w * s[3] + m[4].y;
            o[2] = m[2].x * s[0] + m[2].y * s[1] + m[2].z * s[2] + m[2].w * s[3] + m[4].z;
            o[3] = m[3].x * s[0] + m[3].y * s[1] + m[3].z * s[2] + m[3].w * s[3] + m[4].w;
            premultiplyPixel(o);
        }
    });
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
    return perPixel("CIColorControls", {image}, image->extent(), [=](const ColorRow& row) {
        const float* in = row.inputs[0];
        for (int i = 0; i < row.count; ++i) {
            float p[4] = {in[4 * i], in[4 * i + 1], in[4 * i + 2], in[4 * i + 3]};
            unpremultiplyPixel(p);
            const float l = luminance709(p);
            for (int c = 0; c < 3; ++c) {
                float v = l + (p[c] - l) * saturation;
                v += brightness;
                p[c] = (v - 0.5f) * contrast + 0.5f;
            }
            premultiplyPixel(p);
            std::copy(p, p + 4, row.out + 4 * i);
        }
    });
}

Expected<ImagePtr> vibranceFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const auto amount = static_cast<float>(in.number("inputAmount", 0));
    if (amount == 0)
        return image;
    return perPixel("CIVibrance", {image}, image->extent(), [amount](const ColorRow& row) {
        const float* in = row.inputs[0];
        for (int i = 0; i < row.count; ++i) {
            float p[4] = {in[4 * i], in[4 * i + 1], in[4 * i + 2], in[4 * i + 3]};
            unpremultiplyPixel(p);
            const float hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            const float sat = hi > 0 ? std::clamp((hi - lo) / hi, 0.0f, 1.0f) : 0.0f;
            const float k = 1 + amount * (1 - sat);
            const float l = luminance709(p);
            for (int c = 0; c < 3; ++c)
                p[c] = l + (p[c] - l) * k;
            premultiplyPixel(p);
            std::copy(p, p + 4, row.out + 4 * i);
        }
    });
}

Expected<ImagePtr> exposureFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const double ev = in.number("inputEV", 0);
    if (ev == 0)
        return image;
    const auto k = static_cast<float>(std::exp2(ev));
    return perPixel("CIExposureAdjust", {image}, image->extent(), [k](const ColorRow& row) {
        const float* in = row.inputs[0];
        for (int i = 0; i < row.count; ++i) {
            row.out[4 * i] = in[4 * i] * k;
            row.out[4 * i + 1] = in[4 * i + 1] * k;
            row.out[4 * i + 2] = in[4 * i + 2] * k;
            row.out[4 * i + 3] = in[4 * i + 3];
        }
    });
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
