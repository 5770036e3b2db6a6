#include "CoreFolder/VideoFilters/MultiBandHSVFilter.h"

#include "GradingTools/Kernels/MultiBandHsv.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <string>

namespace velisto::imagefilters {

namespace {

constexpr std::array<const char*, 8> kDisplayNames = {
    "Red Shift (HSL)",  "Orange Shift (HSL)", "Yellow Shift (HSL)", "Green Shift (HSL)",
    "Aqua Shift (HSL)", "Blue Shift (HSL)",   "Purple Shift (HSL)", "Magenta Shift (HSL)"};

FilterDescription makeDescription() {
    FilterDescription d{"MultiBandHSV", "MultiBandHSV", {"CustomFilters"}, {}};
    d.inputs.push_back({"inputImage", FilterValueType::Image, "Image", std::nullopt, {}, {}, {}, {}});
    for (std::size_t i = 0; i < kMultiBandHSVKeys.size(); ++i)
        d.inputs.push_back({std::string(kMultiBandHSVKeys[i]),
                            FilterValueType::Vec3,
                            kDisplayNames[i],
                            FilterValue(Vec3{0, 1, 1}),
                            {},
                            {},
                            {},
                            {}});
    return d;
}

Expected<void> registerKernel() {
    static const Expected<void> result = [] {
        KernelSignature signature{{"image", KernelArgType::Image}};
        for (std::string_view key : kMultiBandHSVKeys)
            signature.push_back({std::string(key), KernelArgType::Vec3});
        return KernelRegistry::shared().registerColorKernel(
            "multiBandHSVKernel", std::move(signature),
            [](const KernelArgs& args) -> Expected<ColorRowFunction> {
                kernels::BandShifts shifts{};
                for (std::size_t i = 0; i < shifts.size(); ++i) {
                    const Vec3 v = args.get<Vec3>(i + 1);
                    shifts[i] = {v.x, v.y, v.z};
                }
                const kernels::MultiBandHsvKernel kernel(shifts);
                return [kernel](const ColorRow& row) {
                    const float* in = row.inputs[0];
                    for (int i = 0; i < row.count; ++i) {
                        const float* p = in + 4 * i;
                        const float a = p[3];
                        kernels::Rgb c{p[0], p[1], p[2]};
                        if (a > 0 && a < 1)
                            c = {c.r / a, c.g / a, c.b / a};
                        const kernels::Rgb shifted = kernel(c);
                        float* out = row.out + 4 * i;
                        out[0] = shifted.r;
                        out[1] = shifted.g;
                        out[2] = shifted.b;
                        out[3] = 1.0f;
                    }
                };
            });
    }();
    return result;
}

} // namespace

MultiBandHSVFilter::MultiBandHSVFilter() : Filter(makeDescription()) {}

Expected<ImagePtr> MultiBandHSVFilter::output() const {
    const ImagePtr input = inputImage();
    if (!input)
        return ImagePtr{};
    if (auto registered = registerKernel(); !registered)
        return std::unexpected(registered.error());
    std::vector<KernelArg> args{input};
    for (std::string_view key : kMultiBandHSVKeys)
        args.emplace_back(m_inputs.vec3(key, Vec3{0, 1, 1}));
    return KernelRegistry::shared().apply("multiBandHSVKernel", std::move(args), input->extent());
}

} // namespace velisto::imagefilters
