#pragma once

// Glue between the scalar kernels (straight RGB in, out) and the engine's
// row functions (premultiplied RGBA rows in engine coordinates). Included by
// the shader library's sources only.
//
// Every pixel goes through: sanitise (NaN -> 0, infinities clamped, alpha to
// 0..1), unpremultiply, the kernel, premultiply. Opaque pixels pass the
// colour through the (un)premultiplication untouched, so a neutral kernel is
// an exact identity on them.

#include "GradingTools/Kernels/FastMath.h"
#include "GradingTools/Kernels/PixelMath.h"
#include "GradingTools/Kernels/SpatialKernels.h"
#include "Platform/ImageCore/Kernel.h"
#include "Platform/ImageCore/VectorClones.h"

#include <bit>
#include <cstdint>
#include <cstring>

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

// Rows are worked in chunks of planar straight colour, so that the loops
// over a chunk vectorise (see FastMath.h for the builds of the row loops).
inline constexpr int kChunkPixels = 64;
struct PlanarChunk {
    alignas(64) float r[kChunkPixels];
    alignas(64) float g[kChunkPixels];
    alignas(64) float b[kChunkPixels];
    alignas(64) float a[kChunkPixels];
    Rgb at(int i) const { return {r[i], g[i], b[i]}; }
    void set(int i, Rgb c) {
        r[i] = c.r;
        g[i] = c.g;
        b[i] = c.b;
    }
};

// Four RGBA pixels to four planes of four and back: a 4 x 4 transpose of
// 16-byte vectors, which every build has.
using Float4 = float __attribute__((vector_size(16)));
[[gnu::always_inline]] inline void transpose4(Float4& a, Float4& b, Float4& c, Float4& d) {
    const Float4 t0 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Float4 t1 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Float4 t2 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Float4 t3 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    b = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    c = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    d = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}
[[gnu::always_inline]] inline Float4 loadFloat4(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void storeFloat4(float* p, Float4 v) {
    std::memcpy(p, &v, sizeof v);
}

// n RGBA pixels into planes and back, as they are.
[[gnu::always_inline]] inline void deinterleave(const float* in, int n, PlanarChunk& p) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Float4 a = loadFloat4(in + 4 * i), b = loadFloat4(in + 4 * i + 4), c = loadFloat4(in + 4 * i + 8),
               d = loadFloat4(in + 4 * i + 12);
        transpose4(a, b, c, d);
        storeFloat4(p.r + i, a);
        storeFloat4(p.g + i, b);
        storeFloat4(p.b + i, c);
        storeFloat4(p.a + i, d);
    }
    for (; i < n; ++i) {
        p.r[i] = in[4 * i];
        p.g[i] = in[4 * i + 1];
        p.b[i] = in[4 * i + 2];
        p.a[i] = in[4 * i + 3];
    }
}
[[gnu::always_inline]] inline void interleave(const PlanarChunk& p, int n, float* out) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Float4 r = loadFloat4(p.r + i), g = loadFloat4(p.g + i), b = loadFloat4(p.b + i),
               a = loadFloat4(p.a + i);
        transpose4(r, g, b, a);
        storeFloat4(out + 4 * i, r);
        storeFloat4(out + 4 * i + 4, g);
        storeFloat4(out + 4 * i + 8, b);
        storeFloat4(out + 4 * i + 12, a);
    }
    for (; i < n; ++i) {
        out[4 * i] = p.r[i];
        out[4 * i + 1] = p.g[i];
        out[4 * i + 2] = p.b[i];
        out[4 * i + 3] = p.a[i];
    }
}

// loadStraight() of n pixels: the planes first, then sanitised; opaque
// chunks (the usual case) skip the division by alpha, which would give the
// colour itself.
[[gnu::always_inline]] inline void loadStraight(const float* in, int n, PlanarChunk& p) {
    deinterleave(in, n, p);
    for (int i = 0; i < n; ++i) {
        p.a[i] = saturate(sanitized(p.a[i]));
        p.r[i] = sanitized(p.r[i]);
        p.g[i] = sanitized(p.g[i]);
        p.b[i] = sanitized(p.b[i]);
    }
    // Non-zero unless every alpha is exactly 1 (the bits of 1.0f).
    std::uint32_t translucent = 0;
    for (int i = 0; i < n; ++i)
        translucent |= std::bit_cast<std::uint32_t>(p.a[i]) ^ 0x3f800000u;
    if (!translucent)
        return;
    for (int i = 0; i < n; ++i) {
        const float a = p.a[i];
        const float k = a > 0 ? 1.0f / std::max(a, 1.0e-30f) : 1.0f;
        p.r[i] *= k;
        p.g[i] *= k;
        p.b[i] *= k;
    }
}
// storePremultiplied() of n pixels (alpha is at most 1, and c * 1 is c).
[[gnu::always_inline]] inline void storePremultiplied(const PlanarChunk& p, int n, float* out) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const Float4 alpha = loadFloat4(p.a + i);
        Float4 r = loadFloat4(p.r + i) * alpha, g = loadFloat4(p.g + i) * alpha,
               b = loadFloat4(p.b + i) * alpha, a = alpha;
        transpose4(r, g, b, a);
        storeFloat4(out + 4 * i, r);
        storeFloat4(out + 4 * i + 4, g);
        storeFloat4(out + 4 * i + 8, b);
        storeFloat4(out + 4 * i + 12, a);
    }
    for (; i < n; ++i) {
        out[4 * i] = p.r[i] * p.a[i];
        out[4 * i + 1] = p.g[i] * p.a[i];
        out[4 * i + 2] = p.b[i] * p.a[i];
        out[4 * i + 3] = p.a[i];
    }
}

// The chunks of a row: for (ChunkCursor c(row); c.next(p);) { ...; c.store(p); }
// loads each chunk's straight colour into p and stores it back premultiplied.
// (Plain loops rather than callbacks, so that the row loops are compiled for
// the build they run in.)
struct ChunkCursor {
    const ColorRow& row;
    int first = -kChunkPixels;
    int n = 0;
    explicit ChunkCursor(const ColorRow& r) : row(r) {}
    [[gnu::always_inline]] bool next(PlanarChunk& p) {
        first += kChunkPixels;
        if (first >= row.count)
            return false;
        n = std::min(kChunkPixels, row.count - first);
        loadStraight(row.inputs[0] + 4 * first, n, p);
        return true;
    }
    [[gnu::always_inline]] void store(const PlanarChunk& p) const {
        storePremultiplied(p, n, row.out + 4 * first);
    }
};

template <class Kernel>
VELISTO_VECTOR_CLONES void colourRow(const Kernel& kernel, const ColorRow& row) {
    PlanarChunk p;
    for (ChunkCursor c(row); c.next(p);) {
        for (int i = 0; i < c.n; ++i)
            p.set(i, kernel(p.at(i)));
        c.store(p);
    }
}

// A row function for a kernel of one colour: Rgb kernel(Rgb).
template <class Kernel>
ColorRowFunction colourRows(Kernel kernel) {
    return [kernel](const ColorRow& row) { colourRow(kernel, row); };
}

template <class Kernel>
VELISTO_VECTOR_CLONES void positionalRow(const Kernel& kernel, const Frame& frame, const ColorRow& row) {
    const float top = frame.top(row.y);
    PlanarChunk p;
    for (ChunkCursor c(row); c.next(p);) {
        for (int i = 0; i < c.n; ++i) {
            const float left = frame.left(row.x + static_cast<float>(c.first + i));
            p.set(i, kernel(p.at(i), left, top, Uv{left / frame.width(), top / frame.height()}));
        }
        c.store(p);
    }
}

// A row function for a kernel of a colour and its position in the frame:
// Rgb kernel(Rgb, float leftPixels, float topPixels, Uv).
template <class Kernel>
ColorRowFunction positionalRows(Kernel kernel, Frame frame) {
    return [kernel, frame](const ColorRow& row) { positionalRow(kernel, frame, row); };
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
