#pragma once

// Small helpers for describing and chaining the app's named filters.

#include "CoreFolder/VideoFilters/AppFilters.h"
#include "Platform/ImageCore/FilterRegistry.h"

#include <optional>
#include <string>

namespace velisto::filterbuilding {

inline FilterInputSpec imageSpec(std::string key = "inputImage", std::string displayName = "Image") {
    FilterInputSpec spec;
    spec.key = std::move(key);
    spec.type = FilterValueType::Image;
    spec.displayName = std::move(displayName);
    return spec;
}

inline FilterInputSpec numberSpec(std::string key, std::string displayName, double defaultValue,
                                  std::optional<double> minimum = std::nullopt,
                                  std::optional<double> sliderMinimum = std::nullopt,
                                  std::optional<double> sliderMaximum = std::nullopt) {
    FilterInputSpec spec;
    spec.key = std::move(key);
    spec.type = FilterValueType::Number;
    spec.displayName = std::move(displayName);
    spec.defaultValue = defaultValue;
    spec.minimum = minimum;
    spec.sliderMinimum = sliderMinimum;
    spec.sliderMaximum = sliderMaximum;
    return spec;
}

inline FilterInputSpec colorSpec(std::string key, std::string displayName, Color defaultValue) {
    FilterInputSpec spec;
    spec.key = std::move(key);
    spec.type = FilterValueType::Color;
    spec.displayName = std::move(displayName);
    spec.defaultValue = defaultValue;
    return spec;
}

inline FilterInputSpec stringSpec(std::string key, std::string displayName) {
    FilterInputSpec spec;
    spec.key = std::move(key);
    spec.type = FilterValueType::String;
    spec.displayName = std::move(displayName);
    return spec;
}

inline FilterInputSpec valueSpec(std::string key, FilterValueType type, std::string displayName) {
    FilterInputSpec spec;
    spec.key = std::move(key);
    spec.type = type;
    spec.displayName = std::move(displayName);
    return spec;
}

inline FilterPtr functionFilter(std::string name, std::string displayName,
                                std::vector<FilterInputSpec> inputs, FunctionFilter::Function function) {
    FilterDescription description;
    description.name = std::move(name);
    description.displayName = std::move(displayName);
    description.categories = {std::string(kCustomFiltersCategory)};
    description.inputs = std::move(inputs);
    auto filter = std::make_shared<FunctionFilter>(std::move(description), std::move(function));
    filter->setDefaults();
    return filter;
}

// A registered filter applied to `inputs`; null when it is missing or fails.
inline ImagePtr applyNamed(std::string_view name, const FilterInputs& inputs) {
    auto out = FilterRegistry::shared().apply(name, inputs);
    return out ? *out : nullptr;
}

} // namespace velisto::filterbuilding
