/*
 * Reads a wheel style by comparing the string with both written forms of each case; the match is
 * exact, including letter case.
 */
#include "Presets/SavedEdit/GradingCoding.h"

namespace velisto::json {

Expected<ColorGradeStyle> Coding<ColorGradeStyle>::decode(const Json& value) {
    return decodeCase<ColorGradeStyle, std::string>(
        value, "ColorGradeFilter.Style", [](const std::string& raw) -> std::optional<ColorGradeStyle> {
            for (const ColorGradeStyle style : allCases<ColorGradeStyle>()) {
                if (raw == shortLabel(style) || raw == rawValue(style)) {
                    return style;
                }
            }
            // The empty result tells decodeCase that the string names no style.
            return std::nullopt;
        });
}

} // namespace velisto::json
