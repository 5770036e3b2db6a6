#pragma once

// Registration of the built-in filters, by family, and the helpers the
// families share (internal).

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/detail/Nodes.h"

#include <optional>
#include <string>

namespace velisto::detail {

void registerBuiltinFilters(FilterRegistry& registry);
void registerColorFilters(FilterRegistry& registry);
void registerToneFilters(FilterRegistry& registry);
void registerCompositingFilters(FilterRegistry& registry);
void registerGeneratorFilters(FilterRegistry& registry);
void registerBlurFilters(FilterRegistry& registry);
void registerGeometryFilters(FilterRegistry& registry);
void registerColorCubeFilter(FilterRegistry& registry);

FilterInputSpec imageInput(std::string key = "inputImage", std::string displayName = "Image");
FilterInputSpec numberInput(std::string key, double defaultValue,
                            std::optional<double> sliderMin = std::nullopt,
                            std::optional<double> sliderMax = std::nullopt, std::string displayName = {});
FilterInputSpec valueInput(std::string key, FilterValueType type, std::optional<FilterValue> defaultValue,
                           std::string displayName = {});

// Registers a FunctionFilter made from `description` and `function`.
void addFunctionFilter(FilterRegistry& registry, FilterDescription description,
                       FunctionFilter::Function function);

// Gaussian blur of standard deviation `sigma` pixels (BlurFilter.cpp).
ImagePtr gaussianBlur(const ImagePtr& image, double sigma);

// A per-pixel node (fused in renders).
ImagePtr perPixel(std::string name, std::vector<ImagePtr> inputs, Rect extent, ColorRowFunction function);
// A per-pixel node over one input working on planar rows (PixelStage.h);
// `opaqueStep`, when given, is what `function` does to opaque pixels.
ImagePtr perPixelPlanar(std::string name, const ImagePtr& input, PlanarRowFunction function,
                        std::optional<OpaqueColorStep> opaqueStep = std::nullopt);

// Row helpers on premultiplied RGBA.
inline void unpremultiplyPixel(float* p) {
    const float a = p[3];
    if (a > 0 && a != 1) {
        const float k = 1 / a;
        p[0] *= k;
        p[1] *= k;
        p[2] *= k;
    }
}
inline void premultiplyPixel(float* p) {
    const float a = p[3];
    if (a != 1) {
        const float k = a > 0 ? a : 0;
        p[0] *= k;
        p[1] *= k;
        p[2] *= k;
    }
}

inline float luminance709(const float* p) {
    return kRec709Luma[0] * p[0] + kRec709Luma[1] * p[1] + kRec709Luma[2] * p[2];
}

} // namespace velisto::detail
