#include "GradingTools/Kernels/MaskRangeFilters.h"

namespace velisto {

ShaderParameters LuminanceRangeMaskFilter::parameters(const Image*) const {
    return {{"low", low},
            {"high", high},
            {"feather", feather},
            {"featherHigh", featherHigh},
            {"invert", invert},
            {"lumEnabled", lumEnabled},
            {"hueEnabled", hueEnabled},
            {"hueCenter", hueCenter},
            {"hueWidth", hueWidth},
            {"hueSoft", hueSoft},
            {"satEnabled", satEnabled},
            {"satLow", satLow},
            {"satHigh", satHigh},
            {"satSoftLow", satSoftLow},
            {"satSoftHigh", satSoftHigh}};
}

ShaderParameters MatteRefineFilter::parameters(const Image*) const {
    return {{"cleanBlack", cleanBlack},
            {"cleanWhite", cleanWhite},
            {"blackPoint", blackPoint},
            {"whitePoint", whitePoint}};
}

} // namespace velisto
