#pragma once

// The editor's colour-space choice for a medium, with its raw values as the
// LUT library's records and the logs write them (the still-image loader
// logs rawValue; the raw-value reading has no caller in the app yet).

#include <optional>
#include <string_view>

namespace velisto {

enum class ColorSpaceType { rec709, sRGB, p3, rec2020 };
// "rec709", "sRGB", "p3", "rec2020".
std::string_view rawValue(ColorSpaceType type);
// Exact raw values only ("REC709" gives none).
std::optional<ColorSpaceType> colorSpaceTypeFromRaw(std::string_view raw);

} // namespace velisto
