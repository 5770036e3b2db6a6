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

// A component held to 0...1; NaN counts as 0 so no result carries it on.
double unitComponent(double x) {
    return x > 0 ? std::min(x, 1.0) : 0.0;
}

// A hue brought into [0, 360); a non-finite hue counts as 0.
double wrappedHue(double h) {
    if (!std::isfinite(h))
        return 0;
    h = std::fmod(h, 360.0);
    if (h < 0)
        h += 360;
    return h >= 360 ? 0 : h;
}

} // namespace

// Out-of-range components (a colour from a stored file, a curve overshoot)
// are clamped first, so the hue always lands in a real sector.
HSV RGB::toHSV() const {
    const double red = unitComponent(r);
    const double green = unitComponent(g);
    const double blue = unitComponent(b);
    const double maxValue = std::max({red, green, blue});
    const double minValue = std::min({red, green, blue});
    const double delta = maxValue - minValue;
    if (!(delta > 0.00001)) {
        return {0, 0, maxValue};
    }
    double hue = 0;
    if (red == maxValue) {
        hue = (green - blue) / delta;
    } else if (green == maxValue) {
        hue = (blue - red) / delta + 2;
    } else {
        hue = (red - green) / delta + 4;
    }
    return {wrappedHue(hue * 60), delta / maxValue, maxValue};
}

bool RGB::isNearlyWhite() const {
    const double dr = r - 1;
    const double dg = g - 1;
    const double db = b - 1;
    return std::sqrt(dr * dr + dg * dg + db * db) < 0.01;
}

// Hues wrap (−30 is 330, 720 is 0); saturation and value are clamped, so a
// negative hue never falls into the wrong sector and the result stays 0...1.
RGB HSV::toRGB() const {
    const double saturation = unitComponent(s);
    const double value = unitComponent(v);
    if (saturation == 0) {
        return {value, value, value};
    }
    const double sector = wrappedHue(h) / 60;
    const double i = std::floor(sector);
    const double f = sector - i;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    switch (static_cast<int>(i)) {
    case 0:
        return {value, t, p};
    case 1:
        return {q, value, p};
    case 2:
        return {p, value, t};
    case 3:
        return {p, q, value};
    case 4:
        return {t, p, value};
    default:
        return {value, p, q};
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
