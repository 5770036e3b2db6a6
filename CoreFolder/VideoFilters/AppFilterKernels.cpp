#include "CoreFolder/VideoFilters/AppFilterKernels.h"

#include "Platform/ImageCore/KernelRegistry.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace velisto {

namespace {

void unpremultiply(float* p) {
    if (p[3] > 0 && p[3] != 1)
        for (int c = 0; c < 3; ++c)
            p[c] /= p[3];
}

// Pixel `i` of a premultiplied row, as straight colour.
void loadStraight(const float* row, int i, float* p) {
    std::copy(row + 4 * i, row + 4 * i + 4, p);
    unpremultiply(p);
}

void premultiply(float* p) {
    const float a = std::max(p[3], 0.0f);
    if (a != 1)
        for (int c = 0; c < 3; ++c)
            p[c] *= a;
}

// Where the colours differ by more than the threshold: sharp + (sharp -
// blurred) x amount, clamped, opaque; elsewhere the input.
Expected<ColorRowFunction> bindUnsharp(const KernelArgs& args) {
    const float amount = args.get<float>("amount");
    const float threshold = args.get<float>("threshold");
    return [amount, threshold](const ColorRow& row) {
        const float* sharp = row.inputs[0];
        const float* blurred = row.inputs[1];
        for (int i = 0; i < row.count; ++i) {
            const float* s = sharp + 4 * i;
            const float* b = blurred + 4 * i;
            float* out = row.out + 4 * i;
            const float dr = s[0] - b[0], dg = s[1] - b[1], db = s[2] - b[2];
            if (std::sqrt(dr * dr + dg * dg + db * db) > threshold) {
                const float r = std::clamp(s[0] + dr * amount, 0.0f, 1.0f);
                const float g = std::clamp(s[1] + dg * amount, 0.0f, 1.0f);
                const float bl = std::clamp(s[2] + db * amount, 0.0f, 1.0f);
                out[0] = r;
                out[1] = g;
                out[2] = bl;
                out[3] = 1;
            } else if (out != s) {
                std::copy(s, s + 4, out);
            }
        }
    };
}

// Removes a haze of `color` that grows with height: d = y x slope +
// distance, t = (t - d color) / (1 - d) on straight colour and alpha.
Expected<ColorRowFunction> bindDehaze(const KernelArgs& args) {
    const Vec4 color = args.get<Vec4>("color");
    const float distance = args.get<float>("distance");
    const float slope = args.get<float>("slope");
    return [color, distance, slope](const ColorRow& row) {
        const float d = std::min(row.y * slope + distance, kMaxHazeFraction);
        const float k = 1 / (1 - d);
        const float haze[4] = {d * color.x, d * color.y, d * color.z, d * color.w};
        const float* in = row.inputs[0];
        for (int i = 0; i < row.count; ++i) {
            float p[4] = {in[4 * i], in[4 * i + 1], in[4 * i + 2], in[4 * i + 3]};
            unpremultiply(p);
            for (int c = 0; c < 4; ++c)
                p[c] = (p[c] - haze[c]) * k;
            premultiply(p);
            std::copy(p, p + 4, row.out + 4 * i);
        }
    };
}

Expected<ColorRowFunction> bindBlackPoint(const KernelArgs& args) {
    const float lift = args.get<float>("blackPoint");
    return [lift](const ColorRow& row) {
        const float* in = row.inputs[0];
        for (int i = 0; i < row.count; ++i) {
            float p[4] = {in[4 * i], in[4 * i + 1], in[4 * i + 2], in[4 * i + 3]};
            unpremultiply(p);
            for (int c = 0; c < 3; ++c)
                p[c] = std::clamp(p[c] - lift, 0.0f, 1.0f);
            premultiply(p);
            std::copy(p, p + 4, row.out + 4 * i);
        }
    };
}

// Edge-preserving smoothing: each pixel moves towards its blurred
// neighbourhood by w = exp(-(d / sigma)^2 / 2), where d is the largest
// channel difference and sigma = 2 x level, so differences of the size of
// the noise are smoothed away while edges well above it stay sharp.
Expected<ColorRowFunction> bindNoiseReduction(const KernelArgs& args) {
    const float sigma = 2 * std::max(args.get<float>("level"), 1e-6f);
    return [sigma](const ColorRow& row) {
        for (int i = 0; i < row.count; ++i) {
            float s[4], b[4];
            loadStraight(row.inputs[0], i, s);
            loadStraight(row.inputs[1], i, b);
            float d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(b[c] - s[c]));
            const float q = d / sigma;
            const float w = std::isfinite(q) ? std::exp(-0.5f * q * q) : 0.0f;
            for (int c = 0; c < 3; ++c)
                s[c] += w * (b[c] - s[c]);
            premultiply(s);
            std::copy(s, s + 4, row.out + 4 * i);
        }
    };
}

// A texture laid over the picture on straight colour: "Add" adds the
// texture's light (weighted by its alpha), "Overlay" is the W3C overlay
// with the picture as backdrop; the result is mixed over the picture by
// `intensity` and keeps the picture's alpha, so the picture never turns
// partly transparent (or more than opaque) under its grain.
Expected<ColorRowFunction> bindOverlayTexture(const KernelArgs& args) {
    const bool add = args.get<float>("add") != 0;
    const float intensity = args.get<float>("intensity");
    return [add, intensity](const ColorRow& row) {
        for (int i = 0; i < row.count; ++i) {
            float b[4], t[4];
            loadStraight(row.inputs[0], i, b);
            loadStraight(row.inputs[1], i, t);
            const float coverage = std::clamp(t[3], 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                const float overlay = b[c] <= 0.5f ? 2 * t[c] * b[c] : 1 - 2 * (1 - t[c]) * (1 - b[c]);
                const float blended = add ? b[c] + t[c] * coverage : b[c] + (overlay - b[c]) * coverage;
                b[c] += (blended - b[c]) * intensity;
            }
            premultiply(b);
            std::copy(b, b + 4, row.out + 4 * i);
        }
    };
}

} // namespace

void registerAppFilterKernels() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& kernels = KernelRegistry::shared();
        using T = KernelArgType;
        // A failed registration is logged and kept by the registry: the start-up check reports it.
        kernels.registerColorKernel(
            "unsharpCombine",
            {{"image", T::Image}, {"blurred", T::Image}, {"amount", T::Float}, {"threshold", T::Float}},
            bindUnsharp);
        kernels.registerColorKernel(
            "dehazeKernel",
            {{"image", T::Image}, {"color", T::Vec4}, {"distance", T::Float}, {"slope", T::Float}},
            bindDehaze);
        kernels.registerColorKernel("blackPointAdjustment", {{"image", T::Image}, {"blackPoint", T::Float}},
                                    bindBlackPoint);
        kernels.registerColorKernel("noiseReduction",
                                    {{"image", T::Image}, {"smoothed", T::Image}, {"level", T::Float}},
                                    bindNoiseReduction);
        kernels.registerColorKernel(
            "overlayTexture",
            {{"image", T::Image}, {"texture", T::Image}, {"add", T::Float}, {"intensity", T::Float}},
            bindOverlayTexture);
    });
}

} // namespace velisto
