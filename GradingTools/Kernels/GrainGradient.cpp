#include "GradingTools/Kernels/GrainGradient.h"

#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "TuCommon/Logger.h"

namespace velisto {

ImagePtr grainGradientStyle(const std::vector<Color>& colors, double a, float b, float c, double width,
                            double height) {
    if (!(width > 0) || !(height > 0))
        return nullptr;
    registerFilterShaderLibrary();
    auto stops = std::make_shared<std::vector<float>>();
    for (const Color& color : colors) {
        float rgba[4] = {color.red, color.green, color.blue, 1};
        ColorSpaceConverter(color.colorSpace, kWorkingColorSpace).convertRow(rgba, 1);
        stops->insert(stops->end(), {rgba[0], rgba[1], rgba[2], color.alpha});
    }
    const Rect rect{0, 0, width, height};
    auto fill =
        KernelRegistry::shared().apply("grainGradient",
                                       {Vec4{0, 0, static_cast<float>(width), static_cast<float>(height)}, b,
                                        static_cast<float>(a), c, FloatArray(std::move(stops))},
                                       rect);
    if (!fill) {
        VELISTO_LOG_WARNING("The grain gradient could not be made: ", fill.error().detail);
        return nullptr;
    }
    return *fill;
}

} // namespace velisto
