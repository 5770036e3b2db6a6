/*
 * Brightens or darkens each pixel by a gain that depends on its luma, using two tonal masks from
 * one bundled table. The filter half supplies the two amounts and the table; the kernel half
 * copies the table once when it is set up and then interpolates both masks per pixel. A missing
 * table makes the filter neutral.
 */
#include "GradingTools/Kernels/ResolveHighlightsShadowsFilter.h"

#include "GradingTools/Kernels/GradingTables.h"
#include "GradingTools/Kernels/KernelAdapters.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace velisto {

ShaderParameters ResolveHighlightsShadowsFilter::parameters(const Image*) const {
    ShaderParameters parameters{{"shadows", shadows}, {"highlights", highlights}};
    if (const ByteBlock& table = tables::highlightShadowMaskTable())
        parameters.emplace_back("maskTable", table);
    return parameters;
}

bool ResolveHighlightsShadowsFilter::isNeutral() const {
    // Tested first so that idle settings do not touch the table.
    if (shadows == 0 && highlights == 0)
        return true;
    return !tables::highlightShadowMaskTable();
}

namespace detail {

void registerResolveHighlightsShadowsShader(KernelRegistry& registry) {
    using Type = KernelArgType;
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerColorKernel(
        "resolveHighlightsShadowsShader",
        {{"image", Type::Image},
         {"shadows", Type::Float},
         {"highlights", Type::Float},
         {"maskTable", Type::ByteBlock}},
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            const ByteBlock& table = a.get<ByteBlock>(3);
            // Checked before the copy below, which takes its length from the table itself.
            if (!table || table->size() != tables::kMaskTableBytes)
                return makeError("GradingKernels", 11, "The highlights and shadows could not be applied.",
                                 "resolveHighlightsShadowsShader needs the 16384-byte mask table");
            // Shared ownership lets the row function keep the masks after the arguments are gone,
            // without copying them for each copy of the function.
            auto masks = std::make_shared<std::vector<float>>(2 * tables::kMaskSamples);
            std::memcpy(masks->data(), table->data(), table->size());
            const float shadows = a.get<float>(1), highlights = a.get<float>(2);
            return kernels::detail::colourRows([masks, shadows, highlights](kernels::Rgb c) {
                const float t = kernels::saturate(kernels::luma(c)) * (tables::kMaskSamples - 1);
                // Stops one short of the last sample so i + 1 stays inside the mask; at full luma
                // f becomes 1 and the last sample is still reached.
                const int i = std::min(static_cast<int>(t), tables::kMaskSamples - 2);
                const float f = t - i;
                const float* s = masks->data();
                // The shadow mask fills the first half of the table and the highlight mask the
                // second.
                const float* h = s + tables::kMaskSamples;
                const float ms = kernels::mix(s[i], s[i + 1], f), mh = kernels::mix(h[i], h[i + 1], f);
                // One gain for all three channels keeps their ratios. Shadows 1 at mask 1 gives
                // 2^1.2, about 2.3; highlights -1 at mask 1 halves the colour.
                return c * std::exp2(1.2f * shadows * ms + highlights * mh);
            });
        });
}

} // namespace detail

} // namespace velisto
