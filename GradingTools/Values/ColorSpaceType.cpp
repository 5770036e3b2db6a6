#include "GradingTools/Values/ColorSpaceType.h"

#include <array>
#include <utility>

namespace velisto {

namespace {

constexpr std::array<std::pair<ColorSpaceType, std::string_view>, 4> kColorSpaceTypes{{
    {ColorSpaceType::rec709, "rec709"},
    {ColorSpaceType::sRGB, "sRGB"},
    {ColorSpaceType::p3, "p3"},
    {ColorSpaceType::rec2020, "rec2020"},
}};

} // namespace

std::string_view rawValue(ColorSpaceType type) {
    return kColorSpaceTypes[static_cast<std::size_t>(type)].second;
}

std::optional<ColorSpaceType> colorSpaceTypeFromRaw(std::string_view raw) {
    for (const auto& [type, text] : kColorSpaceTypes) {
        if (text == raw)
            return type;
    }
    return std::nullopt;
}

} // namespace velisto
