#include "GradingTools/Kernels/PassShaderLibrary.h"

#include "Platform/ImageCore/KernelRegistry.h"

#include <mutex>

namespace velisto {

void registerPassShaderLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        KernelRegistry& registry = KernelRegistry::shared();
        detail::registerColorSpaceTransformShader(registry);
    });
}

} // namespace velisto
