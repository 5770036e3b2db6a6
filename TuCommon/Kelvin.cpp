#include "TuCommon/Kelvin.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velisto {

namespace {

double channel(double value) {
    return std::clamp(value, 0.0, 255.0) / 255.0;
}

// Blue over red; a colour without red has an unbounded ratio.
double blueToRed(const KelvinColor& color) {
    if (color.red == 0.0)
        return color.blue == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    return color.blue / color.red;
}

} // namespace

KelvinColor kelvinToRGB(double kelvin) {
    const double t = kelvin / 100.0;
    const double red =
        t < 66 ? 255.0
               : 351.97690566805693 + 0.114206453784165 * (t - 55) - 40.25366309332127 * std::log(t - 55);
    const double green =
        t < 66 ? -155.25485562709179 - 0.44596950469579133 * (t - 2) + 104.49216199393888 * std::log(t - 2)
               : 325.4494125711974 + 0.07943456536662342 * (t - 50) - 28.0852963507957 * std::log(t - 50);
    double blue = 255.0;
    if (t < 66)
        blue = t <= 20 ? 0.0
                       : -254.76935184120902 + 0.8274096064007395 * (t - 10) +
                             115.67994401066147 * std::log(t - 10);
    return KelvinColor{channel(red), channel(green), channel(blue), 1.0};
}

double kelvinForColor(const KelvinColor& color) {
    const double ratio = blueToRed(color);
    double lower = 1000.0;
    double upper = 40000.0;
    if (ratio <= blueToRed(kelvinToRGB(20500.0)))
        upper = 20500.0;
    else
        lower = 20500.0;
    double middle = (lower + upper) / 2.0;
    while (upper - lower > 0.4) {
        middle = (lower + upper) / 2.0;
        if (ratio <= blueToRed(kelvinToRGB(middle)))
            upper = middle;
        else
            lower = middle;
    }
    return std::round(middle);
}

} // namespace velisto
