#pragma once

// The kernels of the multi-pass and table-driven grading filters (bloom,
// diffusion, halation, colour slice, curves, mask-table highlights and
// shadows, primaries wheels, RGB mixer, colour space transform), registered
// in the engine's KernelRegistry under their function names, once per
// process on first use. They join the filter shader library of
// FilterShaderLibrary.h; the filters below register them before they build
// an output, so they never depend on the order of first use.

#include "GradingTools/Kernels/ShaderFilter.h"

namespace velisto {

class KernelRegistry;

void registerPassShaderLibrary();

// A shader filter whose kernel lives in this part of the library.
class PassLibraryShaderFilter : public ShaderFilter {
public:
    ImagePtr apply(const ImagePtr& input) const override {
        registerPassShaderLibrary();
        return ShaderFilter::apply(input);
    }
};

namespace detail {
// One per source file of the kernels; called by registerPassShaderLibrary().
void registerColorSpaceTransformShader(KernelRegistry& registry);
void registerPyramidShaders(KernelRegistry& registry);
void registerColorSliceShader(KernelRegistry& registry);
void registerResolveCurvesShader(KernelRegistry& registry);
void registerResolveHighlightsShadowsShader(KernelRegistry& registry);
void registerPrimariesMixerShaders(KernelRegistry& registry);
} // namespace detail

} // namespace velisto
