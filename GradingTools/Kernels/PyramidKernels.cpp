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

Vec4 cleaned(Vec4 v) {
    auto c = [](float f) { return std::max(kernels::sanitized(f), 0.0f); };
    return {c(v.x), c(v.y), c(v.z), kernels::saturate(kernels::sanitized(v.w))};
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

// 3 x 3 tent of a coarser image at a point of it, taps `spread` pixels apart.
Vec4 tentSample(const Sampler& s, float x, float y, float spread) {
    Vec4 sum{};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const float w = static_cast<float>((2 - std::abs(i)) * (2 - std::abs(j))) / 16.0f;
            sum += cleaned(sampleEdge(s, x + i * spread, y + j * spread)) * w;
        }
    return sum;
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
    (void)r.registerColorKernel(
        "halationCompositeShader",
        {{"image", Type::Image},
         {"level0", Type::Image},
         {"level4", Type::Image},
         {"wide", Type::Image},
         {"intensity", Type::Float},
         {"radius", Type::Float}},
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            const float intensity = a.get<float>(4), r = a.get<float>(5);
            // Bernstein weights: radius 0 is all tight glow, 1 all wide.
            const float w0 = (1 - r) * (1 - r), w4 = 2 * r * (1 - r), wWide = r * r;
            return [=](const ColorRow& row) {
                for (int i = 0; i < row.count; ++i) {
                    const Vec4 in = load(row.inputs[0] + 4 * i);
                    const Rgb glow = rgbOf(cleaned(load(row.inputs[1] + 4 * i))) * w0 +
                                     rgbOf(cleaned(load(row.inputs[2] + 4 * i))) * w4 +
                                     rgbOf(cleaned(load(row.inputs[3] + 4 * i))) * wWide;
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
