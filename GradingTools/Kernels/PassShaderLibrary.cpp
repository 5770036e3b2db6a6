#include "GradingTools/Kernels/PassShaderLibrary.h"

#include "Platform/ImageCore/KernelRegistry.h"

#include <mutex>

namespace velisto {

void registerPassShaderLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        KernelRegistry& registry = KernelRegistry::shared();
        detail::registerColorSpaceTransformShader(registry);
        detail::registerPyramidShaders(registry);
        detail::registerColorSliceShader(registry);
        detail::registerResolveCurvesShader(registry);
        detail::registerResolveHighlightsShadowsShader(registry);
        detail::registerPrimariesMixerShaders(registry);
    });
}

} // namespace velisto
