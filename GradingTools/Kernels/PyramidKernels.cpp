// The pass kernels of the glow filters (bloom, diffusion, halation).
//
// Resampling passes are neighbourhood kernels: an output pixel of a level
// reads its input by relative position (see PyramidPasses.h), with edge
// pixels repeated so borders do not darken. Level 0 is made at the size of
// its input, the half-size copy of the picture, through a small tent; every
// further level halves its input, so a halving pass knows its output size
// from its input; the one pass that grows a level (halation's wide glow) is
// told its "outputSize". The composites are per-pixel kernels over the
// picture and glows already stretched onto it, so they fuse with the chain
// around them.
//
// All work is on premultiplied linear light; glows are made of non-negative,
// finite values whatever the picture holds.
#include "GradingTools/Kernels/FastMath.h"
#include "GradingTools/Kernels/KernelAdapters.h"
#include "GradingTools/Kernels/PassShaderLibrary.h"
#include "GradingTools/Kernels/PixelMath.h"
#include "GradingTools/Kernels/PyramidPasses.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageCore/VectorClones.h"

#include <cstring>

namespace velisto {

namespace {

using kernels::Rgb;
using Type = KernelArgType;

// One RGBA pixel in a vector register: the row loops below work a pixel at
// a time on all four channels at once.
using kernels::detail::Float4;
using kernels::detail::loadFloat4;
using kernels::detail::storeFloat4;
[[gnu::always_inline]] inline Vec4 toVec4(Float4 v) {
    return {v[0], v[1], v[2], v[3]};
}
[[gnu::always_inline]] inline Float4 toFloat4(Vec4 v) {
    return Float4{v.x, v.y, v.z, v.w};
}
// cleaned() on a vector: NaN and negatives to 0, colour at most kMaxValue,
// alpha at most 1.
[[gnu::always_inline]] inline Float4 cleaned4(Float4 v) {
    const Float4 zero = {0, 0, 0, 0};
    const Float4 high = {kernels::kMaxValue, kernels::kMaxValue, kernels::kMaxValue, 1.0f};
    return v > zero ? (v < high ? v : high) : zero;
}
// Pixels x ... x + n - 1 of row y as one run of the sampler's materialised
// rows, or null where part of them lies outside (those read as zero).
inline const float* runOf(const Sampler& s, std::int64_t x, std::int64_t y, int n) {
    const PixelRect r = s.region();
    return y >= r.y && y < r.maxY() && x >= r.x && x + n <= r.maxX() ? s.pixel(x, y) : nullptr;
}

// Output level space (origin 0) -> input coordinates.
struct LevelMap {
    Rect input;
    double sx = 1;
    double sy = 1;
    LevelMap(const Rect& in, LevelSize out)
        : input(in), sx(in.width / out.width), sy(in.height / out.height) {}
    float x(float outX) const { return static_cast<float>(input.x + outX * sx); }
    float y(float outY) const { return static_cast<float>(input.y + outY * sy); }
    Rect inputRect(const Rect& outRect, double margin) const {
        return Rect{input.x + outRect.x * sx, input.y + outRect.y * sy, outRect.width * sx,
                    outRect.height * sy}
            .insetBy(-margin * sx, -margin * sy)
            .intersection(input);
    }
};

LevelSize sizeOf(const Rect& r) {
    return {static_cast<int>(r.width), static_cast<int>(r.height)};
}
LevelSize halvedSizeOf(const Rect& r) {
    return halved(sizeOf(r));
}

Vec4 sampleEdge(const Sampler& s, float x, float y) {
    const Rect e = s.extent();
    x = std::clamp(x, static_cast<float>(e.x + 0.5), static_cast<float>(e.maxX() - 0.5));
    y = std::clamp(y, static_cast<float>(e.y + 0.5), static_cast<float>(e.maxY() - 0.5));
    return s.sample(x, y);
}

// Colour non-negative and finite (NaN 0, at most kMaxValue), alpha 0 ... 1.
inline float cleanedChannel(float f) {
    return f > 0 ? (f < kernels::kMaxValue ? f : kernels::kMaxValue) : 0.0f;
}
inline Vec4 cleaned(Vec4 v) {
    return {cleanedChannel(v.x), cleanedChannel(v.y), cleanedChannel(v.z),
            v.w > 0 ? (v.w < 1 ? v.w : 1.0f) : 0.0f};
}

// Four bilinear taps a half output pixel apart: a 4 x 4 box of the input
// when the level halves it.
Vec4 halvingSample(const Sampler& s, const LevelMap& m, float outX, float outY) {
    const float x = m.x(outX), y = m.y(outY);
    const float dx = static_cast<float>(0.5 * m.sx), dy = static_cast<float>(0.5 * m.sy);
    const Vec4 sum = cleaned(sampleEdge(s, x - dx, y - dy)) + cleaned(sampleEdge(s, x + dx, y - dy)) +
                     cleaned(sampleEdge(s, x - dx, y + dy)) + cleaned(sampleEdge(s, x + dx, y + dy));
    return sum * 0.25f;
}

// One axis of a bilinear tap with edges repeated: the lower pixel and the
// weight of the upper one.
struct AxisTap {
    std::int64_t lower = 0;
    float t = 0;
    AxisTap() = default;
    AxisTap(float at, double lo, double hi) {
        const float f = std::clamp(at, static_cast<float>(lo + 0.5), static_cast<float>(hi - 0.5)) - 0.5f;
        const float fl = std::floor(f);
        lower = static_cast<std::int64_t>(fl);
        t = f - fl;
    }
};

Vec4 bilinear(const Sampler& s, const AxisTap& x, const AxisTap& y) {
    const float* p00 = s.pixel(x.lower, y.lower);
    const float* p10 = s.pixel(x.lower + 1, y.lower);
    const float* p01 = s.pixel(x.lower, y.lower + 1);
    const float* p11 = s.pixel(x.lower + 1, y.lower + 1);
    const float w00 = (1 - x.t) * (1 - y.t), w10 = x.t * (1 - y.t), w01 = (1 - x.t) * y.t, w11 = x.t * y.t;
    return {p00[0] * w00 + p10[0] * w10 + p01[0] * w01 + p11[0] * w11,
            p00[1] * w00 + p10[1] * w10 + p01[1] * w01 + p11[1] * w11,
            p00[2] * w00 + p10[2] * w10 + p01[2] * w01 + p11[2] * w11,
            p00[3] * w00 + p10[3] * w10 + p01[3] * w01 + p11[3] * w11};
}

// 3 x 3 tent of a coarser image at a point of it, taps `spread` pixels
// apart; the taps' columns and rows are found once per axis.
Vec4 tentSample(const Sampler& s, float x, float y, float spread) {
    const Rect e = s.extent();
    const AxisTap xs[3] = {{x - spread, e.x, e.maxX()}, {x, e.x, e.maxX()}, {x + spread, e.x, e.maxX()}};
    const AxisTap ys[3] = {{y - spread, e.y, e.maxY()}, {y, e.y, e.maxY()}, {y + spread, e.y, e.maxY()}};
    constexpr float kWeights[3] = {1.0f / 4, 2.0f / 4, 1.0f / 4};
    Vec4 sum{};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            sum += cleaned(bilinear(s, xs[i], ys[j])) * (kWeights[i] * kWeights[j]);
    return sum;
}

// An exact halving (the input twice the output both ways, on whole pixels):
// each tap of halvingSample is then the mean of a 2 x 2 block, so output
// pixel (i, j) averages input columns 2i - 1 ... 2i + 2 and the same rows
// (edges repeated), read once per row of blocks.
bool isExactHalving(const Rect& in, LevelSize out) {
    return in.width == 2.0 * out.width && in.height == 2.0 * out.height && in.x == std::floor(in.x) &&
           in.y == std::floor(in.y);
}

template <class Treat>
VELISTO_VECTOR_CLONES void exactHalvingRow(const Sampler& s, const GeneralRow& row, const Treat& treat) {
    const Rect e = s.extent();
    const auto ex = static_cast<std::int64_t>(e.x), ey = static_cast<std::int64_t>(e.y);
    const auto w = static_cast<std::int64_t>(e.width), h = static_cast<std::int64_t>(e.height);
    auto clampTo = [](std::int64_t v, std::int64_t n) { return std::clamp<std::int64_t>(v, 0, n - 1); };
    const auto oy = static_cast<std::int64_t>(std::floor(row.y));
    const auto ox0 = static_cast<std::int64_t>(std::floor(row.x));
    const std::int64_t rows[4] = {clampTo(2 * oy - 1, h), clampTo(2 * oy, h), clampTo(2 * oy + 1, h),
                                  clampTo(2 * oy + 2, h)};
    constexpr int kChunk = 64;
    // Vertical pair sums of columns 2 ox - 1 ... 2 ox + 2 of the chunk.
    float lower[(2 * kChunk + 2) * 4], upper[(2 * kChunk + 2) * 4];
    for (int start = 0; start < row.count; start += kChunk) {
        const int n = std::min(kChunk, row.count - start);
        const std::int64_t firstColumn = 2 * (ox0 + start) - 1;
        if (firstColumn >= 0 && firstColumn + 2 * n + 1 < w) {
            // Inside the level: the four rows are contiguous runs.
            const float* a = s.pixel(ex + firstColumn, ey + rows[0]);
            const float* b = s.pixel(ex + firstColumn, ey + rows[1]);
            const float* c = s.pixel(ex + firstColumn, ey + rows[2]);
            const float* d = s.pixel(ex + firstColumn, ey + rows[3]);
            for (int j = 0; j < 4 * (2 * n + 2); ++j) {
                lower[j] = a[j] + b[j];
                upper[j] = c[j] + d[j];
            }
        } else {
            for (int k = 0; k < 2 * n + 2; ++k) {
                const std::int64_t column = ex + clampTo(firstColumn + k, w);
                const float* a = s.pixel(column, ey + rows[0]);
                const float* b = s.pixel(column, ey + rows[1]);
                const float* c = s.pixel(column, ey + rows[2]);
                const float* d = s.pixel(column, ey + rows[3]);
                for (int ch = 0; ch < 4; ++ch) {
                    lower[4 * k + ch] = a[ch] + b[ch];
                    upper[4 * k + ch] = c[ch] + d[ch];
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            const float* l = lower + 8 * i;
            const float* u = upper + 8 * i;
            auto tap = [](const float* p) {
                return cleaned(Vec4{(p[0] + p[4]) * 0.25f, (p[1] + p[5]) * 0.25f, (p[2] + p[6]) * 0.25f,
                                    (p[3] + p[7]) * 0.25f});
            };
            const Vec4 sum = tap(l) + tap(l + 8) + tap(u) + tap(u + 8);
            store(row.out + 4 * (start + i), treat(sum * 0.25f));
        }
    }
}

// Level 0 from the half-size copy, at its size: a [1 2 1] / 4 tent both
// ways, edges repeated. On the copy's 2 x 2 means this is the 4 x 4 mean a
// halving of the full picture takes (see halvingSample). Vertical sums are
// taken once per column of a chunk.
template <class Treat>
VELISTO_VECTOR_CLONES void tentRow(const Treat& treat, const GeneralRow& row) {
    const Sampler& s = row.samplers[0];
    const Rect e = s.extent();
    const auto ex = static_cast<std::int64_t>(std::floor(e.x));
    const auto ey = static_cast<std::int64_t>(std::floor(e.y));
    const auto w = std::max<std::int64_t>(1, static_cast<std::int64_t>(e.width));
    const auto h = std::max<std::int64_t>(1, static_cast<std::int64_t>(e.height));
    auto clampTo = [](std::int64_t v, std::int64_t n) { return std::clamp<std::int64_t>(v, 0, n - 1); };
    const auto iy = static_cast<std::int64_t>(std::floor(row.y)) - ey;
    const std::int64_t rows[3] = {ey + clampTo(iy - 1, h), ey + clampTo(iy, h), ey + clampTo(iy + 1, h)};
    const auto ix0 = static_cast<std::int64_t>(std::floor(row.x)) - ex;
    constexpr int kChunk = 64;
    float column[(kChunk + 2) * 4];
    for (int start = 0; start < row.count; start += kChunk) {
        const int n = std::min(kChunk, row.count - start);
        const std::int64_t left = ix0 + start - 1, right = left + n + 1;
        if (left >= 0 && right < w) {
            // Inside the level: the three rows are contiguous runs.
            const float* a = s.pixel(ex + left, rows[0]);
            const float* b = s.pixel(ex + left, rows[1]);
            const float* c = s.pixel(ex + left, rows[2]);
            for (int k = 0; k < n + 2; ++k)
                storeFloat4(column + 4 * k, cleaned4(loadFloat4(a + 4 * k)) +
                                                2.0f * cleaned4(loadFloat4(b + 4 * k)) +
                                                cleaned4(loadFloat4(c + 4 * k)));
        } else {
            for (int k = 0; k < n + 2; ++k) {
                const std::int64_t x = ex + clampTo(left + k, w);
                const Vec4 sum = cleaned(s.read(x, rows[0])) + cleaned(s.read(x, rows[1])) * 2.0f +
                                 cleaned(s.read(x, rows[2]));
                store(column + 4 * k, sum);
            }
        }
        // The horizontal tent, then the treatment on planes of the chunk.
        alignas(64) float tent[4 * kChunk];
        for (int j = 0; j < 4 * n; ++j)
            tent[j] = (column[j] + 2.0f * column[j + 4] + column[j + 8]) * (1.0f / 16);
        kernels::detail::PlanarChunk p;
        kernels::detail::deinterleave(tent, n, p);
        for (int i = 0; i < n; ++i) {
            const Vec4 v = treat(Vec4{p.r[i], p.g[i], p.b[i], p.a[i]});
            p.r[i] = v.x, p.g[i] = v.y, p.b[i] = v.z, p.a[i] = v.w;
        }
        kernels::detail::interleave(p, n, row.out + 4 * start);
    }
}
template <class Treat>
GeneralRowFunction tentRows(Treat treat) {
    return [treat](const GeneralRow& row) { tentRow(treat, row); };
}
Rect tentRegion(std::size_t, const Rect& out, const KernelArgs& args) {
    return out.insetBy(-1, -1).intersection(args.get<ImagePtr>(0)->extent());
}

Rgb rgbOf(Vec4 v) {
    return {v.x, v.y, v.z};
}
Vec4 withRgb(Rgb c, float a) {
    return {c.r, c.g, c.b, a};
}
kernels::LumaWeights lumaOf(Vec3 v) {
    return {v.x, v.y, v.z};
}

// A halving pass with a per-pixel treatment of the 4 x 4 average.
template <class Treat>
GeneralRowFunction halvingRows(Treat treat) {
    return [treat](const GeneralRow& row) {
        const Sampler& s = row.samplers[0];
        const LevelMap map(s.extent(), halvedSizeOf(s.extent()));
        if (isExactHalving(s.extent(), halvedSizeOf(s.extent()))) {
            exactHalvingRow(s, row, treat);
            return;
        }
        for (int i = 0; i < row.count; ++i)
            store(row.out + 4 * i, treat(halvingSample(s, map, row.x + static_cast<float>(i), row.y)));
    };
}
Rect halvingRegion(std::size_t, const Rect& out, const KernelArgs& args) {
    const Rect in = args.get<ImagePtr>(0)->extent();
    return LevelMap(in, halvedSizeOf(in)).inputRect(out, 2);
}

// The composites: colour * keep + clean(glow) * gain * alpha (alpha kept),
// on premultiplied rows as they come, so the glow adds light where the
// picture is opaque.
VELISTO_VECTOR_CLONES void addGlowRow(const ColorRow& row, float keep, Rgb gain) {
    const float* in = row.inputs[0];
    const float* glow = row.inputs[1];
    const Float4 keeps = {keep, keep, keep, 1.0f};
    const Float4 gains = {gain.r, gain.g, gain.b, 0.0f};
    for (int i = 0; i < row.count; ++i) {
        const Float4 c = loadFloat4(in + 4 * i);
        const float alpha = kernels::saturate(c[3]);
        storeFloat4(row.out + 4 * i, c * keeps + cleaned4(loadFloat4(glow + 4 * i)) * gains * alpha);
    }
}

// Output at the finer level (input 0), the coarser one (input 1) tent-sampled.
Rect growingRegion(std::size_t index, const Rect& out, const KernelArgs& args) {
    if (index == 0)
        return out;
    const Rect coarse = args.get<ImagePtr>(1)->extent();
    const Rect fine = args.get<ImagePtr>(0)->extent();
    const double sx = coarse.width / fine.width, sy = coarse.height / fine.height;
    return Rect{out.x * sx, out.y * sy, out.width * sx, out.height * sy}.insetBy(-4, -4).intersection(coarse);
}
// Rows of taps across a level, for the passes that read a level at other
// positions than its pixels (growing, stretching). A pass blends the level's
// rows once per output row (the vertical taps are the same along the row)
// into a BlendedRow, then each output pixel takes its horizontal taps from
// it. The blended row repeats the level's edge columns beyond them, which is
// what clamping a tap's position to the edge pixel centres gives, so the tap
// positions need no clamping and their loop vectorises.
struct BlendedRow {
    static constexpr int kMaxColumns = 96;
    float v[kMaxColumns * 4];
    std::int64_t first = 0;
    int span = 0;
    const float* at(std::int64_t column) const { return v + 4 * (column - first); }
};

// The level's columns first ... first + span - 1 (edges repeated), each the
// weighted sum of the rows' lerps (rows as AxisTaps, already clamped).
template <int Rows>
[[gnu::always_inline]] inline void blendRows(const Sampler& level, std::int64_t first, int span,
                                             const AxisTap (&rows)[Rows], const float (&weights)[Rows],
                                             BlendedRow& out) {
    const Rect e = level.extent();
    const auto x0 = static_cast<std::int64_t>(std::floor(e.x));
    const auto x1 = x0 + std::max<std::int64_t>(1, static_cast<std::int64_t>(e.width)) - 1;
    out.first = first;
    out.span = span;
    // Inside the level the columns are runs of the rows read.
    const float* runs[Rows][2];
    bool inside = first >= x0 && first + span - 1 <= x1;
    for (int j = 0; j < Rows && inside; ++j)
        for (int h = 0; h < 2 && inside; ++h)
            inside = (runs[j][h] = runOf(level, first, rows[j].lower + h, span)) != nullptr;
    // Column k from the pixels pixelAt(j, 0) and pixelAt(j, 1) of rows[j].
    auto blendColumn = [&](int k, const auto& pixelAt) __attribute__((always_inline)) {
        Float4 sum = {0, 0, 0, 0};
        for (int j = 0; j < Rows; ++j) {
            const Float4 lo = loadFloat4(pixelAt(j, 0));
            sum += weights[j] * (lo + (loadFloat4(pixelAt(j, 1)) - lo) * rows[j].t);
        }
        storeFloat4(out.v + 4 * k, sum);
    };
    if (inside) {
        for (int k = 0; k < span; ++k)
            blendColumn(k, [&](int j, int h) { return runs[j][h] + 4 * k; });
        return;
    }
    for (int k = 0; k < span; ++k) {
        const std::int64_t column = std::clamp<std::int64_t>(first + k, x0, x1);
        blendColumn(k, [&](int j, int h) { return level.pixel(column, rows[j].lower + h); });
    }
}

// Horizontal taps of a row of output pixels: pixel i sits at level column
// position c0 + i * scale, and takes sum_k weights[k] * lerp(row, position +
// offsets[k]) (positions of pixel centres, as Sampler::sample takes them).
// `blend` fills the BlendedRow for the columns a chunk needs; `emit(start,
// n, rgba)` takes the results of output pixels start ... start + n - 1.
//
// A level of exactly half the output's resolution on whole pixels (the
// pyramids' usual case) repeats the same taps every two output pixels: the
// taps and lerps then fold into one short filter per parity over the
// blended row, whose loop vectorises.
template <int Taps, class Blend, class Emit>
[[gnu::always_inline]] inline void horizontalTaps(int count, float c0, float scale,
                                                  const float (&offsets)[Taps], const float (&weights)[Taps],
                                                  const Blend& blend, const Emit& emit) {
    constexpr int kChunk = 64;
    float lowest = offsets[0], highest = offsets[0];
    for (float d : offsets)
        lowest = std::min(lowest, d), highest = std::max(highest, d);
    BlendedRow row;
    alignas(64) float out[4 * kChunk];

    // Pixel i at base + m / 2 + 1/4 with m = i + phase: taps at whole
    // offsets from base + m / 2 per parity of m.
    const float even = c0 - 0.25f, odd = c0 - 0.75f;
    const bool halving =
        scale == 0.5f && (even == std::floor(even) || odd == std::floor(odd)) && highest - lowest <= 8.0f;
    if (halving) {
        const int phase = even == std::floor(even) ? 0 : 1;
        const auto base = static_cast<std::int64_t>(phase == 0 ? even : odd);
        constexpr int kFir = 12;
        const int low = static_cast<int>(std::floor(lowest - 0.25f));
        float fir[2][kFir] = {};
        for (int parity = 0; parity < 2; ++parity)
            for (int k = 0; k < Taps; ++k) {
                const float f = (parity == 0 ? -0.25f : 0.25f) + offsets[k];
                const float fl = std::floor(f);
                const int at = static_cast<int>(fl) - low;
                fir[parity][at] += weights[k] * (1.0f - (f - fl));
                fir[parity][at + 1] += weights[k] * (f - fl);
            }
        const int width = static_cast<int>(std::floor(highest + 0.25f)) + 2 - low;
        for (int start = 0; start < count; start += kChunk) {
            const int n = std::min(kChunk, count - start);
            const int m0 = start + phase;
            const std::int64_t from = base + (m0 >> 1) + low;
            blend(from, ((m0 + n - 1) >> 1) - (m0 >> 1) + width, row);
            for (int i = 0; i < n; ++i) {
                const int m = m0 + i;
                const float* v = row.v + 4 * ((m >> 1) - (m0 >> 1));
                const float* w = fir[m & 1];
                Float4 sum = {0, 0, 0, 0};
                for (int o = 0; o < width; ++o)
                    sum += w[o] * loadFloat4(v + 4 * o);
                storeFloat4(out + 4 * i, sum);
            }
            emit(start, n, out);
        }
        return;
    }

    // Chunks short enough that their columns fit a blended row.
    const float room = static_cast<float>(BlendedRow::kMaxColumns - 4) - (highest - lowest);
    const int chunk = std::clamp(static_cast<int>(room / std::max(scale, 1e-6f)), 1, kChunk);
    std::int32_t lower[Taps][kChunk];
    float t[Taps][kChunk];
    for (int start = 0; start < count; start += chunk) {
        const int n = std::min(chunk, count - start);
        const float first = c0 + static_cast<float>(start) * scale;
        const auto from = static_cast<std::int64_t>(std::floor(first + lowest - 0.5f));
        const auto to =
            static_cast<std::int64_t>(std::floor(first + static_cast<float>(n - 1) * scale + highest - 0.5f));
        blend(from, static_cast<int>(to - from + 2), row);
        for (int k = 0; k < Taps; ++k)
            for (int i = 0; i < n; ++i) {
                const float f = first + static_cast<float>(i) * scale + offsets[k] - 0.5f;
                const float fl = std::floor(f);
                lower[k][i] = static_cast<std::int32_t>(static_cast<std::int64_t>(fl) - from);
                t[k][i] = f - fl;
            }
        for (int i = 0; i < n; ++i) {
            Float4 sum = {0, 0, 0, 0};
            for (int k = 0; k < Taps; ++k) {
                const int at = std::clamp(lower[k][i], 0, row.span - 2);
                const Float4 a = loadFloat4(row.v + 4 * at), b = loadFloat4(row.v + 4 * at + 4);
                sum += weights[k] * (a + (b - a) * t[k][i]);
            }
            storeFloat4(out + 4 * i, sum);
        }
        emit(start, n, out);
    }
}

// The 3 x 3 tent of tentSample() (taps `spread` coarse pixels apart) of the
// coarse level at each pixel of the row, combined with the fine level's pixel.
template <class Combine>
VELISTO_VECTOR_CLONES void growingRow(const GeneralRow& row, float spread, const Combine& combine) {
    const Sampler& fine = row.samplers[0];
    const Sampler& coarse = row.samplers[1];
    const Rect e = coarse.extent();
    const float sx = static_cast<float>(e.width / fine.extent().width);
    const float sy = static_cast<float>(e.height / fine.extent().height);
    const float cy = row.y * sy;
    const AxisTap ys[3] = {{cy - spread, e.y, e.maxY()}, {cy, e.y, e.maxY()}, {cy + spread, e.y, e.maxY()}};
    constexpr float kWeights[3] = {1.0f / 4, 2.0f / 4, 1.0f / 4};
    const float offsets[3] = {-spread, 0, spread};
    const auto iy = static_cast<std::int64_t>(std::floor(row.y));
    const auto ix = static_cast<std::int64_t>(std::floor(row.x));
    horizontalTaps(
        row.count, row.x * sx, sx, offsets, kWeights,
        [&](std::int64_t first, int span, BlendedRow& out)
            __attribute__((always_inline)) { blendRows(coarse, first, span, ys, kWeights, out); },
        [&](int start, int n, const float* tents) __attribute__((always_inline)) {
            const float* fineRow = runOf(fine, ix + start, iy, n);
            for (int i = 0; i < n; ++i) {
                const Float4 here =
                    cleaned4(fineRow ? loadFloat4(fineRow + 4 * i) : toFloat4(fine.read(ix + start + i, iy)));
                storeFloat4(row.out + 4 * (start + i),
                            cleaned4(toFloat4(combine(toVec4(here), toVec4(loadFloat4(tents + 4 * i))))));
            }
        });
}
// The levels that feed a growing pass are clean (non-negative and finite,
// see cleaned()), and so is its output, so the taps need no cleaning.
template <class Combine>
GeneralRowFunction growingRows(float spread, Combine combine) {
    return [spread, combine](const GeneralRow& row) { growingRow(row, spread, combine); };
}

// A row of a level of exactly half the output's width, output pixel 2q + p
// at level column base + q + 1/4 + p / 2: 3/4 of column base + q and 1/4 of
// its neighbour on that side, edges repeated.
[[gnu::always_inline]] inline void stretchHalvedRow(const Sampler& level, const AxisTap& y, std::int64_t base,
                                                    const GeneralRow& row) {
    const Rect e = level.extent();
    const auto x0 = static_cast<std::int64_t>(e.x);
    const auto x1 = x0 + std::max<std::int64_t>(1, static_cast<std::int64_t>(e.width)) - 1;
    constexpr int kPairs = 32;
    // Columns base + q - 1 ... base + q + kPairs of a chunk, blended down.
    alignas(64) float v[4 * (kPairs + 2)];
    for (int start = 0; start < row.count; start += 2 * kPairs) {
        const int n = std::min(2 * kPairs, row.count - start);
        const int pairs = (n + 1) / 2;
        const std::int64_t first = base + start / 2 - 1;
        // Inside the level the columns are runs of its two rows.
        const std::int64_t from = std::max(first, x0), to = std::min(first + pairs + 1, x1);
        const float* lower = runOf(level, from, y.lower, static_cast<int>(to - from + 1));
        const float* upper = runOf(level, from, y.lower + 1, static_cast<int>(to - from + 1));
        auto blend = [&](int k, const float* lo, const float* hi) __attribute__((always_inline)) {
            const Float4 l = loadFloat4(lo);
            storeFloat4(v + 4 * k, l + (loadFloat4(hi) - l) * y.t);
        };
        if (lower && upper && from == first && to == first + pairs + 1) {
            for (int k = 0; k < pairs + 2; ++k)
                blend(k, lower + 4 * k, upper + 4 * k);
        } else {
            for (int k = 0; k < pairs + 2; ++k) {
                const std::int64_t column = std::clamp<std::int64_t>(first + k, x0, x1);
                blend(k, level.pixel(column, y.lower), level.pixel(column, y.lower + 1));
            }
        }
        alignas(64) float out[8 * kPairs];
        for (int q = 0; q < pairs; ++q) {
            const Float4 here = 0.75f * loadFloat4(v + 4 * (q + 1));
            storeFloat4(out + 8 * q, here + 0.25f * loadFloat4(v + 4 * q));
            storeFloat4(out + 8 * q + 4, here + 0.25f * loadFloat4(v + 4 * (q + 2)));
        }
        std::copy_n(out, 4 * n, row.out + 4 * start);
    }
}

// A level stretched bilinearly (edges repeated) over the output extent,
// `target`, mapped by relative position.
VELISTO_VECTOR_CLONES void stretchRow(const GeneralRow& row, const Rect& target) {
    const Sampler& level = row.samplers[0];
    const Rect e = level.extent();
    const float sx = static_cast<float>(e.width / target.width);
    const float sy = static_cast<float>(e.height / target.height);
    const auto ex = static_cast<float>(e.x - target.x * (e.width / target.width));
    const AxisTap ys[1] = {{static_cast<float>(e.y + (row.y - target.y) * sy), e.y, e.maxY()}};
    constexpr float kOne[1] = {1};
    constexpr float kCentre[1] = {0};
    const float c0 = ex + row.x * sx;
    if (sx == 0.5f && c0 - 0.25f == std::floor(c0 - 0.25f) && e.x == std::floor(e.x)) {
        stretchHalvedRow(level, ys[0], static_cast<std::int64_t>(c0 - 0.25f), row);
        return;
    }
    horizontalTaps(
        row.count, c0, sx, kCentre, kOne,
        [&](std::int64_t first, int span, BlendedRow& out)
            __attribute__((always_inline)) { blendRows(level, first, span, ys, kOne, out); },
        [&](int start, int n, const float* v)
            __attribute__((always_inline)) { std::copy_n(v, 4 * n, row.out + 4 * start); });
}

// Halation's three glows at level 0's size: the tight one read as it is,
// the medium and wide ones grown onto it bilinearly (edges repeated).
VELISTO_VECTOR_CLONES void halationGlowRow(const GeneralRow& row, float w0, float w4, float wWide) {
    const Sampler& tight = row.samplers[0];
    const Rect fine = tight.extent();
    const auto ix = static_cast<std::int64_t>(std::floor(row.x));
    const auto iy = static_cast<std::int64_t>(std::floor(row.y));
    const float* tightRow = runOf(tight, ix, iy, row.count);
    for (int i = 0; i < row.count; ++i)
        storeFloat4(row.out + 4 * i,
                    cleaned4(tightRow ? loadFloat4(tightRow + 4 * i) : toFloat4(tight.read(ix + i, iy))) *
                        w0);
    const std::pair<const Sampler*, float> grown[2] = {{&row.samplers[1], w4}, {&row.samplers[2], wWide}};
    for (const auto& [level, weight] : grown) {
        const Rect e = level->extent();
        const auto sx = static_cast<float>(e.width / fine.width);
        const auto sy = static_cast<float>(e.height / fine.height);
        const AxisTap ys[1] = {{static_cast<float>(e.y + (row.y - fine.y) * sy), e.y, e.maxY()}};
        constexpr float kOne[1] = {1};
        constexpr float kCentre[1] = {0};
        const float w[1] = {weight};
        horizontalTaps(
            row.count, static_cast<float>(e.x + (row.x - fine.x) * sx), sx, kCentre, w,
            [&](std::int64_t first, int span, BlendedRow& out)
                __attribute__((always_inline)) { blendRows(*level, first, span, ys, kOne, out); },
            [&](int start, int n, const float* v) __attribute__((always_inline)) {
                float* out = row.out + 4 * start;
                for (int i = 0; i < 4 * n; ++i)
                    out[i] += v[i];
            });
    }
}

void registerStretch(KernelRegistry& r) {
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    r.registerGeneralKernel(
        "glowStretchShader", {{"level", Type::Image}, {"target", Type::Vec4}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            const Vec4 t = a.get<Vec4>(1);
            const Rect target{t.x, t.y, t.z, t.w};
            return [target](const GeneralRow& row) { stretchRow(row, target); };
        },
        [](std::size_t, const Rect& out, const KernelArgs& a) {
            const Vec4 t = a.get<Vec4>(1);
            const Rect e = a.get<ImagePtr>(0)->extent();
            const double sx = e.width / t.z, sy = e.height / t.w;
            return Rect{e.x + (out.x - t.x) * sx, e.y + (out.y - t.y) * sy, out.width * sx, out.height * sy}
                .insetBy(-2, -2)
                .intersection(e);
        });
}

void registerBloom(KernelRegistry& r) {
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    r.registerGeneralKernel(
        "bloomPrefilterShader",
        {{"image", Type::Image},
         {"threshold", Type::Float},
         {"softKnee", Type::Float},
         {"lumaCoefficients", Type::Vec3}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            // Soft-knee threshold on luma: below threshold - knee nothing,
            // a quadratic knee, then the excess above the threshold.
            const float threshold = a.get<float>(1);
            const float knee = threshold * a.get<float>(2) + 1e-5f;
            const auto weights = lumaOf(a.get<Vec3>(3));
            return tentRows([=](Vec4 c) {
                const float l = std::max(kernels::luma(rgbOf(c), weights), 0.0f);
                float soft = kernels::clampf(l - threshold + knee, 0.0f, 2.0f * knee);
                soft = soft * soft / (4.0f * knee);
                const float keep = std::max(soft, l - threshold) / std::max(l, 1e-5f);
                return c * std::max(keep, 0.0f);
            });
        },
        tentRegion);
    r.registerGeneralKernel(
        "bloomDownsampleShader", {{"image", Type::Image}},
        [](const KernelArgs&) -> Expected<GeneralRowFunction> {
            return halvingRows([](Vec4 c) { return c; });
        },
        halvingRegion);
    r.registerGeneralKernel(
        "bloomUpsampleShader",
        {{"image", Type::Image},
         {"accumulator", Type::Image},
         {"sampleScale", Type::Float},
         {"tentBoost", Type::Float}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            const float boost = a.get<float>(3);
            return growingRows(a.get<float>(2),
                               [boost](Vec4 here, Vec4 coarser) { return here + coarser * boost; });
        },
        growingRegion);
    r.registerColorKernel(
        "bloomCompositeShader",
        {{"image", Type::Image},
         {"glow", Type::Image},
         {"intensity", Type::Float},
         {"levelNormalization", Type::Float},
         {"lumaCoefficients", Type::Vec3},
         {"warmth", Type::Float}},
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            const float gain = a.get<float>(2) * a.get<float>(3);
            // Warmth tints the glow towards a tungsten white of the same luma.
            const Rgb warm{1.0f, 0.78f, 0.52f};
            const Rgb tint = kernels::mix(
                Rgb{1, 1, 1}, warm * (1.0f / kernels::luma(warm, lumaOf(a.get<Vec3>(4)))), a.get<float>(5));
            return [gain, tint](const ColorRow& row) { addGlowRow(row, 1.0f, tint * gain); };
        });
}

void registerDiffusion(KernelRegistry& r) {
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    r.registerGeneralKernel(
        "glowLevelZeroShader", {{"image", Type::Image}},
        [](const KernelArgs&) -> Expected<GeneralRowFunction> { return tentRows([](Vec4 c) { return c; }); },
        tentRegion);
    r.registerGeneralKernel(
        "diffusionUpsampleShader",
        {{"image", Type::Image},
         {"glow", Type::Image},
         {"sampleScale", Type::Float},
         {"currentWeight", Type::Vec3},
         {"coarserWeight", Type::Vec3}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            const Vec3 cw = a.get<Vec3>(3), pw = a.get<Vec3>(4);
            return growingRows(a.get<float>(2), [cw, pw](Vec4 here, Vec4 coarser) {
                return Vec4{here.x * cw.x + coarser.x * pw.x, here.y * cw.y + coarser.y * pw.y,
                            here.z * cw.z + coarser.z * pw.z, here.w};
            });
        },
        growingRegion);
    r.registerColorKernel("diffusionCompositeShader",
                          {{"image", Type::Image}, {"glow", Type::Image}, {"scatter", Type::Float}},
                          [](const KernelArgs& a) -> Expected<ColorRowFunction> {
                              const float scatter = kernels::saturate(a.get<float>(2));
                              return [scatter](const ColorRow& row) {
                                  addGlowRow(row, 1.0f - scatter, Rgb{scatter, scatter, scatter});
                              };
                          });
}

void registerHalation(KernelRegistry& r) {
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    r.registerGeneralKernel(
        "halationExtractShader",
        {{"image", Type::Image}, {"colorIntensity", Type::Float}, {"colorTone", Type::Float}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            // The tint runs from deep red (tone 0) to orange (tone 1), at the
            // luma of the light it replaces.
            const float amount = a.get<float>(1);
            const Rgb hue = kernels::mix(Rgb{1.0f, 0.10f, 0.02f}, Rgb{1.0f, 0.42f, 0.10f}, a.get<float>(2));
            const Rgb tint = hue * (1.0f / kernels::luma(hue));
            return tentRows([=](Vec4 c) {
                const Rgb rgb = rgbOf(c);
                const float l = kernels::luma(rgb);
                const float bright = kernels::smoothstep(0.35f, 1.0f, l);
                const Rgb glow = kernels::mix(rgb, tint * l, amount) * bright;
                return withRgb(glow, c.w);
            });
        },
        tentRegion);
    r.registerGeneralKernel(
        "halationDownsampleShader", {{"image", Type::Image}},
        [](const KernelArgs&) -> Expected<GeneralRowFunction> {
            return halvingRows([](Vec4 c) { return c; });
        },
        halvingRegion);
    r.registerGeneralKernel(
        "halationUpsampleShader", {{"image", Type::Image}, {"outputSize", Type::Vec2}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            const Vec2 size = a.get<Vec2>(1);
            return [size](const GeneralRow& row) {
                const Sampler& s = row.samplers[0];
                const LevelMap map(s.extent(), {static_cast<int>(size.x), static_cast<int>(size.y)});
                for (int i = 0; i < row.count; ++i)
                    store(row.out + 4 * i,
                          tentSample(s, map.x(row.x + static_cast<float>(i)), map.y(row.y), 1.0f));
            };
        },
        [](std::size_t, const Rect& out, const KernelArgs& a) {
            const Vec2 size = a.get<Vec2>(1);
            return LevelMap(a.get<ImagePtr>(0)->extent(),
                            {static_cast<int>(size.x), static_cast<int>(size.y)})
                .inputRect(out, 3);
        });
    // The three glows blended by radius at level 0's size (the medium and
    // wide ones grown onto it bilinearly, edges repeated), so the composite
    // upsamples one image instead of three.
    r.registerGeneralKernel(
        "halationGlowShader",
        {{"level0", Type::Image}, {"level4", Type::Image}, {"wide", Type::Image}, {"radius", Type::Float}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            const float r = a.get<float>(3);
            // Bernstein weights: radius 0 is all tight glow, 1 all wide.
            const float w0 = (1 - r) * (1 - r), w4 = 2 * r * (1 - r), wWide = r * r;
            return [=](const GeneralRow& row) { halationGlowRow(row, w0, w4, wWide); };
        },
        [](std::size_t index, const Rect& out, const KernelArgs& a) {
            if (index == 0)
                return out;
            const Rect fine = a.get<ImagePtr>(0)->extent();
            const Rect coarse = a.get<ImagePtr>(index)->extent();
            const double sx = coarse.width / fine.width, sy = coarse.height / fine.height;
            return Rect{coarse.x + out.x * sx, coarse.y + out.y * sy, out.width * sx, out.height * sy}
                .insetBy(-2, -2)
                .intersection(coarse);
        });
    r.registerColorKernel("halationCompositeShader",
                          {{"image", Type::Image}, {"glow", Type::Image}, {"intensity", Type::Float}},
                          [](const KernelArgs& a) -> Expected<ColorRowFunction> {
                              const float intensity = a.get<float>(2);
                              return [=](const ColorRow& row) {
                                  addGlowRow(row, 1.0f, Rgb{intensity, intensity, intensity});
                              };
                          });
}

} // namespace

namespace detail {

void registerPyramidShaders(KernelRegistry& registry) {
    registerStretch(registry);
    registerBloom(registry);
    registerDiffusion(registry);
    registerHalation(registry);
}

} // namespace detail

} // namespace velisto
