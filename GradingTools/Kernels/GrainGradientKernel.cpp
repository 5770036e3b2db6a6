// The "grainGradient" kernel (GrainGradient.h states its arguments).
#include "GradingTools/Kernels/GrainGradient.h"

#include "Platform/ImageCore/KernelRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velisto::shaderlibrary {
namespace {

// A hash of a grain cell, uniform in [0, 1).
float cellNoise(std::int64_t x, std::int64_t y) {
    auto h = static_cast<std::uint32_t>(x) * 0x9e3779b1u ^ static_cast<std::uint32_t>(y) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

struct GrainGradientParams {
    Vec4 rect;
    float cellSize;
    float strength;
    float softness;
    std::vector<float> stops; // straight RGBA
};

// The straight colour at `t` (0 leading edge, 1 trailing edge).
void stopColour(const std::vector<float>& stops, float t, float out[4]) {
    const std::size_t n = stops.size() / 4;
    if (n == 1) {
        std::copy_n(stops.begin(), 4, out);
        return;
    }
    const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(position), n - 2);
    const float f = position - static_cast<float>(i);
    for (int k = 0; k < 4; ++k)
        out[k] = stops[4 * i + k] * (1 - f) + stops[4 * (i + 1) + k] * f;
}

void grainGradientRow(const GrainGradientParams& p, const ColorRow& row) {
    const float width = std::max(p.rect.z, 1e-6f);
    const float halfHeight = std::max(p.rect.w / 2, 1e-6f);
    const float d = (row.y - (p.rect.y + halfHeight)) / halfHeight;
    const float fade = std::exp(-p.softness * d * d);
    const auto cellY = static_cast<std::int64_t>(std::floor(row.y / p.cellSize));
    for (int i = 0; i < row.count; ++i) {
        float* out = row.out + 4 * i;
        if (p.stops.empty()) {
            std::fill_n(out, 4, 0.0f);
            continue;
        }
        const float x = row.x + static_cast<float>(i);
        float colour[4];
        stopColour(p.stops, (x - p.rect.x) / width, colour);
        const auto cellX = static_cast<std::int64_t>(std::floor(x / p.cellSize));
        const float grain = 1 + p.strength * (cellNoise(cellX, cellY) - 0.5f);
        const float alpha = std::clamp(colour[3] * fade, 0.0f, 1.0f);
        for (int k = 0; k < 3; ++k)
            out[k] = std::max(0.0f, colour[k] * grain) * alpha;
        out[3] = alpha;
    }
}

} // namespace

void registerGrainGradient(KernelRegistry& registry) {
    using Type = KernelArgType;
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerColorKernel(
        "grainGradient",
        {{"rect", Type::Vec4},
         {"b", Type::Float},
         {"a", Type::Float},
         {"c", Type::Float},
         {"colors", Type::FloatArray}},
        [](const KernelArgs& args) -> Expected<ColorRowFunction> {
            GrainGradientParams p;
            p.rect = args.get<Vec4>(0);
            p.cellSize = std::max(1.0f, args.get<float>(1));
            p.strength = args.get<float>(2);
            p.softness = std::max(0.0f, args.get<float>(3));
            if (const FloatArray& colours = args.get<FloatArray>(4))
                p.stops.assign(colours->begin(),
                               colours->begin() + static_cast<std::ptrdiff_t>(colours->size() / 4 * 4));
            return [p = std::move(p)](const ColorRow& row) { grainGradientRow(p, row); };
        });
}

} // namespace velisto::shaderlibrary
