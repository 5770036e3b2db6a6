#include "CoreFolder/Masks/MaskCombination.h"

#include "Platform/ImageCore/KernelRegistry.h"
#include "TuCommon/Logger.h"

#include <mutex>
#include <vector>

namespace velisto {

namespace {

using Mode = ImageLayers::MaskCombinationMode;

const char* kernelName(Mode mode) {
    switch (mode) {
    case Mode::add:
        return "maskAdd";
    case Mode::subtract:
        return "maskSubtract";
    case Mode::intersect:
        return "maskIntersect";
    }
    return "maskAdd";
}

template <class Rule>
void registerRule(const char* name, Rule rule) {
    auto added = KernelRegistry::shared().registerColorKernel(
        name, {{"base", KernelArgType::Image}, {"child", KernelArgType::Image}},
        [rule](const KernelArgs&) -> Expected<ColorRowFunction> {
            return [rule](const ColorRow& row) {
                const float* base = row.inputs[0];
                const float* child = row.inputs[1];
                for (int i = 0; i < row.count; ++i) {
                    const float r = rule(base[4 * i], child[4 * i]);
                    row.out[4 * i + 0] = r;
                    row.out[4 * i + 1] = 0;
                    row.out[4 * i + 2] = 0;
                    row.out[4 * i + 3] = 1;
                }
            };
        });
    if (!added)
        VELISTO_LOG_ERROR("mask kernel ", name, " not registered: ", added.error().detail);
}

void registerKernels() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerRule("maskAdd", [](float a, float m) { return a + m * (1 - a); });
        registerRule("maskSubtract", [](float a, float m) { return a * (1 - m); });
        registerRule("maskIntersect", [](float a, float m) { return a * m; });
    });
}

} // namespace

ImagePtr combineMask(const ImagePtr& base, const ImagePtr& child, Mode mode, const Rect& extent) {
    if (!base || !child)
        return nullptr;
    registerKernels();
    auto combined = KernelRegistry::shared().apply(kernelName(mode), {base, child}, extent);
    if (!combined) {
        VELISTO_LOG_WARNING("mask combination failed: ", combined.error().detail);
        return nullptr;
    }
    return (*combined)->cropped(extent);
}

ImagePtr combineMasks(std::span<const MaskPart> parts, const Rect& extent) {
    ImagePtr accumulated;
    std::vector<ImagePtr> pendingSubtractions;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!it->image)
            continue;
        if (accumulated) {
            if (ImagePtr next = combineMask(accumulated, it->image, it->mode, extent))
                accumulated = std::move(next);
            continue;
        }
        if (it->mode == Mode::subtract) {
            pendingSubtractions.push_back(it->image);
            continue;
        }
        accumulated = it->image;
        for (const ImagePtr& subtraction : pendingSubtractions)
            if (ImagePtr next = combineMask(accumulated, subtraction, Mode::subtract, extent))
                accumulated = std::move(next);
        pendingSubtractions.clear();
    }
    // Generators are infinite; the combined mask covers the layer only.
    return accumulated ? accumulated->cropped(extent) : nullptr;
}

} // namespace velisto
