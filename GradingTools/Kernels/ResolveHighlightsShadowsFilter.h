#pragma once

// Highlights and shadows weighted by the bundled tonal masks
// (ResolveHL/ResolveHLMasks.dat, see GradingTables.h). Works on
// display-encoded values: each pixel's colour is scaled by
// 2^(1.2 shadows m_s(t) + highlights m_h(t)) at its display tone t, so
// black stays black when shadows lift and white comes down when highlights
// fall.

#include "GradingTools/Kernels/PassShaderLibrary.h"

namespace velisto {

class ResolveHighlightsShadowsFilter final : public PassLibraryShaderFilter {
public:
    float shadows = 0;
    float highlights = 0;

    std::string_view functionName() const override { return "resolveHighlightsShadowsShader"; }
    // "shadows", "highlights", and "maskTable" when the table is loaded.
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
    // Both exactly 0 (the table is not touched), or the table absent.
    bool isNeutral() const override;
};

} // namespace velisto
