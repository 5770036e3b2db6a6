// The pass kernels of the glow filters (bloom, diffusion, halation).
//
// Resampling passes are neighbourhood kernels: an output pixel of a level
// reads its input by relative position (see PyramidPasses.h), with edge
// pixels repeated so borders do not darken. A level halves its input, so a
// halving pass knows its output size from its input; the one pass that
// grows a level (halation's wide glow) is told its "outputSize". The
// composites are per-pixel kernels over the picture and glows already
// stretched onto it, so they fuse with the chain around them.
//
// All work is on premultiplied linear light; glows are made of non-negative,
// finite values whatever the picture holds.
#include "GradingTools/Kernels/PassShaderLibrary.h"
#include "GradingTools/Kernels/PixelMath.h"
#include "GradingTools/Kernels/PyramidPasses.h"
#include "Platform/ImageCore/KernelRegistry.h"

namespace velisto {

namespace {

using kernels::Rgb;
using Type = KernelArgType;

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
void exactHalvingRow(const Sampler& s, const GeneralRow& row, const Treat& treat) {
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

// Output at the finer level (input 0), the coarser one (input 1) tent-sampled.
Rect growingRegion(std::size_t index, const Rect& out, const KernelArgs& args) {
    if (index == 0)
        return out;
    const Rect coarse = args.get<ImagePtr>(1)->extent();
    const Rect fine = args.get<ImagePtr>(0)->extent();
    const double sx = coarse.width / fine.width, sy = coarse.height / fine.height;
    return Rect{out.x * sx, out.y * sy, out.width * sx, out.height * sy}.insetBy(4, 4).intersection(coarse);
}
template <class Combine>
GeneralRowFunction growingRows(float spread, Combine combine) {
    return [spread, combine](const GeneralRow& row) {
        const Sampler& fine = row.samplers[0];
        const Sampler& coarse = row.samplers[1];
        const float sx = static_cast<float>(coarse.extent().width / fine.extent().width);
        const float sy = static_cast<float>(coarse.extent().height / fine.extent().height);
        for (int i = 0; i < row.count; ++i) {
            const float x = row.x + static_cast<float>(i);
            const Vec4 here = cleaned(fine.read(static_cast<std::int64_t>(std::floor(x)),
                                                static_cast<std::int64_t>(std::floor(row.y))));
            store(row.out + 4 * i, combine(here, tentSample(coarse, x * sx, row.y * sy, spread)));
        }
    };
}

void registerBloom(KernelRegistry& r) {
    (void)r.registerGeneralKernel(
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
            return halvingRows([=](Vec4 c) {
                const float l = std::max(kernels::luma(rgbOf(c), weights), 0.0f);
                float soft = kernels::clampf(l - threshold + knee, 0.0f, 2.0f * knee);
                soft = soft * soft / (4.0f * knee);
                const float keep = std::max(soft, l - threshold) / std::max(l, 1e-5f);
                return c * std::max(keep, 0.0f);
            });
        },
        halvingRegion);
    (void)r.registerGeneralKernel(
        "bloomDownsampleShader", {{"image", Type::Image}},
        [](const KernelArgs&) -> Expected<GeneralRowFunction> {
            return halvingRows([](Vec4 c) { return c; });
        },
        halvingRegion);
    (void)r.registerGeneralKernel(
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
    (void)r.registerColorKernel(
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
            return [gain, tint](const ColorRow& row) {
                for (int i = 0; i < row.count; ++i) {
                    const Vec4 in = load(row.inputs[0] + 4 * i);
                    const Rgb glow =
                        rgbOf(cleaned(load(row.inputs[1] + 4 * i))) * tint * (gain * kernels::saturate(in.w));
                    store(row.out + 4 * i, withRgb(rgbOf(in) + glow, in.w));
                }
            };
        });
}

void registerDiffusion(KernelRegistry& r) {
    (void)r.registerGeneralKernel(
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
    (void)r.registerColorKernel(
        "diffusionCompositeShader", {{"image", Type::Image}, {"glow", Type::Image}, {"scatter", Type::Float}},
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            const float scatter = kernels::saturate(a.get<float>(2));
            return [scatter](const ColorRow& row) {
                for (int i = 0; i < row.count; ++i) {
                    const Vec4 in = load(row.inputs[0] + 4 * i);
                    const Rgb glow = rgbOf(cleaned(load(row.inputs[1] + 4 * i))) * kernels::saturate(in.w);
                    store(row.out + 4 * i, withRgb(kernels::mix(rgbOf(in), glow, scatter), in.w));
                }
            };
        });
}

void registerHalation(KernelRegistry& r) {
    (void)r.registerGeneralKernel(
        "halationExtractShader",
        {{"image", Type::Image}, {"colorIntensity", Type::Float}, {"colorTone", Type::Float}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            // The tint runs from deep red (tone 0) to orange (tone 1), at the
            // luma of the light it replaces.
            const float amount = a.get<float>(1);
            const Rgb hue = kernels::mix(Rgb{1.0f, 0.10f, 0.02f}, Rgb{1.0f, 0.42f, 0.10f}, a.get<float>(2));
            const Rgb tint = hue * (1.0f / kernels::luma(hue));
            return halvingRows([=](Vec4 c) {
                const Rgb rgb = rgbOf(c);
                const float l = kernels::luma(rgb);
                const float bright = kernels::smoothstep(0.35f, 1.0f, l);
                const Rgb glow = kernels::mix(rgb, tint * l, amount) * bright;
                return withRgb(glow, c.w);
            });
        },
        halvingRegion);
    (void)r.registerGeneralKernel(
        "halationDownsampleShader", {{"image", Type::Image}},
        [](const KernelArgs&) -> Expected<GeneralRowFunction> {
            return halvingRows([](Vec4 c) { return c; });
        },
        halvingRegion);
    (void)r.registerGeneralKernel(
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
    (void)r.registerGeneralKernel(
        "halationGlowShader",
        {{"level0", Type::Image}, {"level4", Type::Image}, {"wide", Type::Image}, {"radius", Type::Float}},
        [](const KernelArgs& a) -> Expected<GeneralRowFunction> {
            const float r = a.get<float>(3);
            // Bernstein weights: radius 0 is all tight glow, 1 all wide.
            const float w0 = (1 - r) * (1 - r), w4 = 2 * r * (1 - r), wWide = r * r;
            return [=](const GeneralRow& row) {
                const Sampler& tight = row.samplers[0];
                const Rect fine = tight.extent();
                auto grown = [&](const Sampler& s, float x, float y) {
                    const Rect e = s.extent();
                    const auto sx = static_cast<float>(e.width / fine.width);
                    const auto sy = static_cast<float>(e.height / fine.height);
                    const auto gx = static_cast<float>(e.x + (x - fine.x) * sx);
                    const auto gy = static_cast<float>(e.y + (y - fine.y) * sy);
                    return cleaned(bilinear(s, AxisTap(gx, e.x, e.maxX()), AxisTap(gy, e.y, e.maxY())));
                };
                const auto iy = static_cast<std::int64_t>(std::floor(row.y));
                for (int i = 0; i < row.count; ++i) {
                    const float x = row.x + static_cast<float>(i);
                    const Vec4 glow = cleaned(tight.read(static_cast<std::int64_t>(std::floor(x)), iy)) * w0 +
                                      grown(row.samplers[1], x, row.y) * w4 +
                                      grown(row.samplers[2], x, row.y) * wWide;
                    store(row.out + 4 * i, glow);
                }
            };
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
    (void)r.registerColorKernel(
        "halationCompositeShader", {{"image", Type::Image}, {"glow", Type::Image}, {"intensity", Type::Float}},
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            const float intensity = a.get<float>(2);
            return [=](const ColorRow& row) {
                for (int i = 0; i < row.count; ++i) {
                    const Vec4 in = load(row.inputs[0] + 4 * i);
                    const Rgb glow = rgbOf(cleaned(load(row.inputs[1] + 4 * i)));
                    store(row.out + 4 * i,
                          withRgb(rgbOf(in) + glow * (intensity * kernels::saturate(in.w)), in.w));
                }
            };
        });
}

} // namespace

namespace detail {

void registerPyramidShaders(KernelRegistry& registry) {
    registerBloom(registry);
    registerDiffusion(registry);
    registerHalation(registry);
}

} // namespace detail

} // namespace velisto
