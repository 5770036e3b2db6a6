#pragma once

// The eight-band hue, saturation and value filter of the render chain
// (display-encoded values; kernel "multiBandHSVShader", maths in
// MultiBandHsv.h).

#include "GradingTools/Kernels/ShaderFilter.h"
#include "GradingTools/Values/HSLFilterCore.h"

namespace velisto {

class MultiBandHSVMetalFilter final : public ShaderFilter {
public:
    HSLFilterCore hsv; // the neutral bands initially

    std::string_view functionName() const override { return "multiBandHSVShader"; }
    // "redShift", "orangeShift", ... "magentaShift": bands 0..7 of hsv.inputShift
    // as three floats. A stored list shorter than eight bands (older or damaged
    // data) is padded with neutral bands and a short vector with the neutral
    // components; entries past the eighth are ignored.
    ShaderParameters parameters(const Image* input) const override;
    using ShaderFilter::parameters;
};

} // namespace velisto
