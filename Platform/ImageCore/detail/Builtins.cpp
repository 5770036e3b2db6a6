#include "Platform/ImageCore/detail/Builtins.h"

namespace velisto::detail {

void registerBuiltinFilters(FilterRegistry& registry) {
    registerColorFilters(registry);
    registerToneFilters(registry);
    registerCompositingFilters(registry);
    registerGeneratorFilters(registry);
    registerBlurFilters(registry);
    registerGeometryFilters(registry);
    registerColorCubeFilter(registry);
}

FilterInputSpec imageInput(std::string key, std::string displayName) {
    FilterInputSpec spec;
    spec.key = std::move(key);
    spec.type = FilterValueType::Image;
    spec.displayName = std::move(displayName);
    return spec;
}

FilterInputSpec numberInput(std::string key, double defaultValue, std::optional<double> sliderMin,
                            std::optional<double> sliderMax, std::string displayName) {
    FilterInputSpec spec;
    spec.key = std::move(key);
    spec.type = FilterValueType::Number;
    spec.displayName = std::move(displayName);
    spec.defaultValue = defaultValue;
    spec.sliderMinimum = sliderMin;
    spec.sliderMaximum = sliderMax;
    return spec;
}

FilterInputSpec valueInput(std::string key, FilterValueType type, std::optional<FilterValue> defaultValue,
                           std::string displayName) {
    FilterInputSpec spec;
    spec.key = std::move(key);
    spec.type = type;
    spec.displayName = std::move(displayName);
    spec.defaultValue = std::move(defaultValue);
    return spec;
}

void addFunctionFilter(FilterRegistry& registry, FilterDescription description,
                       FunctionFilter::Function function) {
    std::string name = description.name;
    auto shared = std::make_shared<const FilterDescription>(std::move(description));
    auto fn = std::make_shared<const FunctionFilter::Function>(std::move(function));
    // Built-in names are unique by construction; a clash is a programming error.
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerFilter(std::move(name),
                            [shared, fn] { return std::make_shared<FunctionFilter>(*shared, *fn); });
}

ImagePtr perPixel(std::string name, std::vector<ImagePtr> inputs, Rect extent, ColorRowFunction function) {
    if (extent.isEmpty())
        return Image::empty();
    return std::make_shared<ColorKernelImage>(std::move(name), std::move(inputs), std::move(function),
                                              extent);
}

ImagePtr perPixelPlanar(std::string name, const ImagePtr& input, PlanarRowFunction function,
                        std::optional<OpaqueColorStep> opaqueStep) {
    if (input->isEmpty())
        return Image::empty();
    const Rect extent = input->extent();
    return std::make_shared<ColorKernelImage>(std::move(name), input, std::move(function), extent,
                                              opaqueStep);
}

} // namespace velisto::detail
