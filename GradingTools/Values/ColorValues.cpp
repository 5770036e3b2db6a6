#include "GradingTools/Values/ColorValues.h"

#include "TuCommon/Json/JsonKit.h"
#include "TuCommon/Localization.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <cmath>

namespace velisto {
namespace {

constexpr EnumEntry<ColorSeparationDisplayMode, int> displayModeEntries[] = {
    {ColorSeparationDisplayMode::maskOff, 0},
    {ColorSeparationDisplayMode::saturationMask, 1},
    {ColorSeparationDisplayMode::luminanceMask, 2},
    {ColorSeparationDisplayMode::targetColor, 3},
};
static_assert(inDeclarationOrder(displayModeEntries));

constexpr double neutralBand[3] = {0, 1, 1};

} // namespace

HSV RGB::toHSV() const {
    const double maxValue = std::max({r, g, b});
    const double minValue = std::min({r, g, b});
    const double delta = maxValue - minValue;
    if (!(delta > 0.00001)) {
        return {0, 0, maxValue};
    }
    if (!(maxValue > 0)) {
        return {-1, 0, maxValue};
    }
    double hue = 0;
    if (r == maxValue) {
        hue = (g - b) / delta;
    } else if (g == maxValue) {
        hue = (b - r) / delta + 2;
    } else {
        hue = (r - g) / delta + 4;
    }
    hue *= 60;
    if (hue < 0) {
        hue += 360;
    }
    return {hue, delta / maxValue, maxValue};
}

bool RGB::isNearlyWhite() const {
    const double dr = r - 1;
    const double dg = g - 1;
    const double db = b - 1;
    return std::sqrt(dr * dr + dg * dg + db * db) < 0.01;
}

RGB HSV::toRGB() const {
    if (s == 0) {
        return {v, v, v};
    }
    const double sector = h >= 360 ? 0 : h / 60;
    const double i = std::floor(sector);
    const double f = sector - i;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i)) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

// The three keys in field order, all required.
constexpr auto rgbKeys =
    std::tuple{json::key("r", &RGB::r), json::key("g", &RGB::g), json::key("b", &RGB::b)};

Json toJson(const RGB& colour) {
    Json object = Json::object();
    json::writeKeys(object, colour, rgbKeys);
    return object;
}

template <>
Expected<RGB> fromJson<RGB>(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    RGB colour;
    if (auto read = json::readKeys(value, colour, rgbKeys); !read) {
        return std::unexpected(std::move(read.error()));
    }
    return colour;
}

Json toJson(const CIVectorCodableWrapper& value) {
    return json::encode(value.vector);
}

template <>
Expected<CIVectorCodableWrapper> fromJson<CIVectorCodableWrapper>(const Json& value) {
    VELISTO_JSON_TRY(numbers, json::decode<std::vector<double>>(value));
    if (numbers.size() == 3) {
        return CIVectorCodableWrapper{std::move(numbers)};
    }
    VELISTO_LOG_WARNING("Colour band stored with ", numbers.size(),
                        " numbers instead of 3; kept what fits, missing components neutral");
    std::vector<double> band(std::begin(neutralBand), std::end(neutralBand));
    std::copy_n(numbers.begin(), std::min<std::size_t>(numbers.size(), 3), band.begin());
    return CIVectorCodableWrapper{std::move(band)};
}

std::span<const EnumEntry<ColorSeparationDisplayMode, int>>
EnumTraits<ColorSeparationDisplayMode>::entries() {
    return displayModeEntries;
}

std::string title(ColorSeparationDisplayMode mode) {
    static constexpr std::string_view keys[] = {"Mask Off", "Display Sat Mask", "Display Lum Mask",
                                                "Display Target Color"};
    return localized(keys[caseIndex(mode)]);
}

} // namespace velisto
