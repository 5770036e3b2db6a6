#pragma once

// Glue between the scalar kernels (straight RGB in, out) and the engine's
// row functions (premultiplied RGBA rows in engine coordinates). Included by
// the shader library's sources only.
//
// Every pixel goes through: sanitise (NaN -> 0, infinities clamped, alpha to
// 0..1), unpremultiply, the kernel, premultiply. Opaque pixels pass the
// colour through the (un)premultiplication untouched, so a neutral kernel is
// an exact identity on them.

#include "GradingTools/Kernels/PixelMath.h"
#include "GradingTools/Kernels/SpatialKernels.h"
#include "Platform/ImageCore/Kernel.h"

namespace velisto::kernels::detail {

inline Rgb loadStraight(const float* p, float& alpha) {
    alpha = saturate(sanitized(p[3]));
    Rgb c = sanitized(Rgb{p[0], p[1], p[2]});
    if (alpha > 0 && alpha < 1)
        c = c * (1.0f / alpha);
    return c;
}
inline void storePremultiplied(float* p, Rgb c, float alpha) {
    if (alpha < 1)
        c = c * alpha;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = alpha;
}
inline Rgb straightOf(Vec4 v, float& alpha) {
    const float p[4] = {v.x, v.y, v.z, v.w};
    return loadStraight(p, alpha);
}

inline Vec3 toVec3(Rgb c) {
    return {c.r, c.g, c.b};
}
inline Rgb toRgb(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline LumaWeights toLuma(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Maps engine coordinates of an image's extent to positions measured from
// its left and top edges (pixels, or 0..1 of the size).
struct Frame {
    Rect extent;
    explicit Frame(Rect e) : extent(e.isFinite() ? e : Rect{0, 0, 1, 1}) {}
    float width() const { return static_cast<float>(extent.width); }
    float height() const { return static_cast<float>(extent.height); }
    float left(float x) const { return x - static_cast<float>(extent.x); }
    float top(float y) const { return static_cast<float>(extent.maxY()) - y; }
    Uv uv(float x, float y) const { return {left(x) / width(), top(y) / height()}; }
    float engineX(float u) const { return static_cast<float>(extent.x) + u * width(); }
    float engineY(float v) const { return static_cast<float>(extent.maxY()) - v * height(); }
};

inline Frame frameOfFirstImage(const KernelArgs& args) {
    for (std::size_t i = 0; i < args.size(); ++i)
        if (const auto* image = std::get_if<ImagePtr>(&args[i]); image && *image)
            return Frame((*image)->extent());
    return Frame(Rect{0, 0, 1, 1});
}

// A row function for a kernel of one colour: Rgb kernel(Rgb).
template <class Kernel>
ColorRowFunction colourRows(Kernel kernel) {
    return [kernel](const ColorRow& row) {
        const float* in = row.inputs[0];
        for (int i = 0; i < row.count; ++i) {
            float a;
            const Rgb c = loadStraight(in + 4 * i, a);
            storePremultiplied(row.out + 4 * i, kernel(c), a);
        }
    };
}

// A row function for a kernel of a colour and its position in the frame:
// Rgb kernel(Rgb, float leftPixels, float topPixels, Uv).
template <class Kernel>
ColorRowFunction positionalRows(Kernel kernel, Frame frame) {
    return [kernel, frame](const ColorRow& row) {
        const float* in = row.inputs[0];
        const float top = frame.top(row.y);
        for (int i = 0; i < row.count; ++i) {
            const float left = frame.left(row.x + static_cast<float>(i));
            float a;
            const Rgb c = loadStraight(in + 4 * i, a);
            storePremultiplied(row.out + 4 * i,
                               kernel(c, left, top, Uv{left / frame.width(), top / frame.height()}), a);
        }
    };
}

// Straight colour of a bilinear sample.
inline Rgb sampleStraight(const Sampler& s, float x, float y, float& alpha) {
    return straightOf(s.sample(x, y), alpha);
}

// The whole extent of input 0, for kernels that may read anywhere in it.
inline Rect wholeInput(std::size_t, const Rect& outputRect, const KernelArgs& args) {
    const auto& image = args.get<ImagePtr>(0);
    return image ? image->extent() : outputRect;
}

} // namespace velisto::kernels::detail
