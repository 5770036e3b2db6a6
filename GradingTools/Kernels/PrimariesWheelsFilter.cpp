#include "GradingTools/Kernels/PrimariesWheelsFilter.h"

#include "GradingTools/Kernels/KernelAdapters.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <algorithm>
#include <cstring>

namespace velisto {

namespace {

ByteBlock floatsBlock(const std::vector<float>& values) {
    return makeByteBlock(values.data(), values.size() * sizeof(float));
}

bool allEqual(const std::vector<float>& values, float x) {
    return std::all_of(values.begin(), values.end(), [x](float v) { return v == x; });
}

using kernels::Rgb;
using kernels::signedPow;

struct WheelsKernel {
    std::array<float, 16> p{};
    Rgb wheels(Rgb c, Rgb lift, Rgb gamma, Rgb gain, Rgb offset) const {
        auto channel = [&](float x, float l, float gm, float g, float o) {
            const float lifted = g * (x + l * (1.0f - x));
            return signedPow(lifted, std::exp2(-gm)) + o;
        };
        return {channel(c.r, lift.r, gamma.r, gain.r, offset.r),
                channel(c.g, lift.g, gamma.g, gain.g, offset.g),
                channel(c.b, lift.b, gamma.b, gain.b, offset.b)};
    }
    Rgb operator()(Rgb c) const {
        auto wheel = [&](int base, float master, bool multiply) {
            Rgb w{p[base], p[base + 1], p[base + 2]};
            return multiply ? w * master : w + master;
        };
        const Rgb lift = wheel(0, p[12], false), gamma = wheel(3, p[13], false), gain = wheel(6, p[14], true);
        const Rgb offset{p[9], p[10], p[11]};
        Rgb out = wheels(c, lift, gamma, gain, offset);
        const float mix = p[15];
        if (mix < 1.0f) {
            auto mean = [](Rgb v) { return kernels::splat((v.r + v.g + v.b) / 3.0f); };
            const float keep = kernels::luma(wheels(c, mean(lift), mean(gamma), mean(gain), mean(offset)));
            out = out + kernels::splat((1.0f - kernels::saturate(mix)) * (keep - kernels::luma(out)));
        }
        return out;
    }
};

struct MixerKernel {
    kernels::Matrix3 matrix;
    Rgb mono;
    bool preserve = true;
    bool monochrome = false;
    Rgb operator()(Rgb c) const {
        const float before = kernels::luma(c);
        if (monochrome) {
            Rgb w = mono;
            const float sum = w.r + w.g + w.b;
            if (preserve && std::fabs(sum) > 1e-6f)
                w = w * (1.0f / sum);
            return kernels::splat(c.r * w.r + c.g * w.g + c.b * w.b);
        }
        Rgb out = matrix.apply(c);
        const float after = kernels::luma(out);
        if (preserve && std::fabs(after) > 1e-6f && before * after > 0)
            out = out * (before / after);
        return out;
    }
};

std::vector<float> floatsOf(const ByteBlock& block) {
    std::vector<float> values(block ? block->size() / sizeof(float) : 0);
    if (!values.empty())
        std::memcpy(values.data(), block->data(), values.size() * sizeof(float));
    return values;
}

} // namespace

std::array<float, 3> normalizedToThree(const std::vector<float>& values, const std::array<float, 3>& fill) {
    std::array<float, 3> out = fill;
    for (std::size_t i = 0; i < 3 && i < values.size(); ++i)
        out[i] = values[i];
    return out;
}

std::vector<float> PrimariesWheelsFilter::packedParameters() const {
    std::vector<float> p;
    for (const auto& [wheel, fill] : {std::pair{&lift, 0.0f}, {&gamma, 0.0f}, {&gain, 1.0f}})
        for (float v : normalizedToThree(*wheel, {fill, fill, fill}))
            p.push_back(v);
    for (float v : normalizedToThree(offset, {25, 25, 25}))
        p.push_back(static_cast<float>((static_cast<double>(v) - 25.0) * kPrimariesOffsetScale));
    p.insert(p.end(), {masterLift, masterGamma, masterGain, lumMix / 100.0f});
    return p;
}

ShaderParameters PrimariesWheelsFilter::parameters(const Image*) const {
    return {{"p_params", floatsBlock(packedParameters())}};
}

bool PrimariesWheelsFilter::isNeutral() const {
    const bool neutral = allEqual(lift, 0) && allEqual(gamma, 0) && allEqual(gain, 1) &&
                         allEqual(offset, 25) && masterLift == 0 && masterGamma == 0 && masterGain == 1;
    return neutral && !forcesRenderWhenNeutral;
}

std::vector<float> RGBMixerFilter::packedParameters() const {
    std::vector<float> p;
    for (const auto& [row, fill] : {std::pair{&redOutput, std::array<float, 3>{1, 0, 0}},
                                    {&greenOutput, std::array<float, 3>{0, 1, 0}},
                                    {&blueOutput, std::array<float, 3>{0, 0, 1}},
                                    {&monoWeights, kRec709MixWeights}})
        for (float v : normalizedToThree(*row, fill))
            p.push_back(v);
    p.push_back(preservesLuminance ? 1.0f : 0.0f);
    p.push_back(isMonochrome ? 1.0f : 0.0f);
    return p;
}

ShaderParameters RGBMixerFilter::parameters(const Image*) const {
    return {{"p_params", floatsBlock(packedParameters())}};
}

bool RGBMixerFilter::isNeutral() const {
    const bool neutral = !isMonochrome && redOutput == std::vector<float>{1, 0, 0} &&
                         greenOutput == std::vector<float>{0, 1, 0} &&
                         blueOutput == std::vector<float>{0, 0, 1};
    return neutral && !forcesRenderWhenNeutral;
}

namespace detail {

void registerPrimariesMixerShaders(KernelRegistry& registry) {
    using Type = KernelArgType;
    const KernelSignature signature{{"image", Type::Image}, {"p_params", Type::ByteBlock}};
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerColorKernel(
        "primariesWheelsShader", signature, [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            // A short block from elsewhere reads as neutral settings.
            WheelsKernel kernel;
            kernel.p = {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1};
            const auto values = floatsOf(a.get<ByteBlock>(1));
            std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 16), kernel.p.begin());
            return kernels::detail::colourRows(kernel);
        });
    registry.registerColorKernel(
        "rgbMixerShader", signature, [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            std::array<float, 14> p{1,
                                    0,
                                    0,
                                    0,
                                    1,
                                    0,
                                    0,
                                    0,
                                    1,
                                    velisto::kRec709Luma[0],
                                    velisto::kRec709Luma[1],
                                    velisto::kRec709Luma[2],
                                    1,
                                    0};
            const auto values = floatsOf(a.get<ByteBlock>(1));
            std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 14), p.begin());
            MixerKernel kernel;
            std::copy_n(p.begin(), 9, kernel.matrix.m);
            kernel.mono = {p[9], p[10], p[11]};
            kernel.preserve = p[12] != 0;
            kernel.monochrome = p[13] != 0;
            return kernels::detail::colourRows(kernel);
        });
}

} // namespace detail

} // namespace velisto
