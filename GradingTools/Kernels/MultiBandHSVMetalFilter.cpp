#include "GradingTools/Kernels/MultiBandHSVMetalFilter.h"

#include "GradingTools/Kernels/MultiBandHsv.h"

#include <array>

namespace velisto {

ShaderParameters MultiBandHSVMetalFilter::parameters(const Image*) const {
    static constexpr std::array<const char*, kernels::kHsvBandCount> kKeys = {
        "redShift",  "orangeShift", "yellowShift", "greenShift",
        "aquaShift", "blueShift",   "purpleShift", "magentaShift"};
    std::vector<kernels::BandShift> bands;
    for (const auto& wrapper : hsv.inputShift) {
        const auto& v = wrapper.vector;
        kernels::BandShift band;
        if (!v.empty())
            band.x = static_cast<float>(v[0]);
        if (v.size() > 1)
            band.y = static_cast<float>(v[1]);
        if (v.size() > 2)
            band.z = static_cast<float>(v[2]);
        bands.push_back(band);
    }
    const kernels::BandShifts shifts = kernels::bandShiftsFrom(bands);
    ShaderParameters params;
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        params.emplace_back(kKeys[i], Vec3{shifts[i].x, shifts[i].y, shifts[i].z});
    return params;
}

} // namespace velisto
