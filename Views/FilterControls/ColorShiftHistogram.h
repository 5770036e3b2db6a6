#pragma once

// The colour-band strip of the HSL panel as pure functions: the band table,
// the circular nearest-band rule, the bars a strip of a given size draws
// from a hue histogram, the band a touch picks and the accessibility steps.
// No Qt, no state.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velisto {

// The eight HSL bands, in band order: names (localisation keys) and centre
// hues as fractions of the colour circle.
inline constexpr std::array<std::string_view, 8> hslBandNames{"Red",  "Orange", "Yellow", "Green",
                                                              "Aqua", "Blue",   "Purple", "Magenta"};
inline constexpr std::array<double, 8> hslBandHues{0,          0.07476667, 0.16666667, 0.33866667,
                                                   0.47433333, 0.61816667, 0.7936,     0.89693333};
// The centre hue of band `index` (its low three bits).
double hslBandHue(int index);

// |a - b| around the circle: at most 0.5.
double circularHueDistance(double a, double b);
// The band whose centre is nearest to `hue`; ties keep the lower index; 0
// for no bands.
int nearestBand(double hue, std::span<const double> bandHues);

struct HistogramBar {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double hue = 0;
    bool highlighted = false; // its nearest band is the selection
    bool operator==(const HistogramBar&) const = default;
};

// floor(W / 3), limited to 1..180.
int histogramBarCount(double width);
// The largest bin, or 0.0001 when that is not above 0.0001 (or no bins).
double histogramScale(std::span<const float> bins);
// The bars of a strip W x H: bar j takes the largest of its share of the
// bins (0 for none), at least 1.5 high, reaching the bottom edge.
std::vector<HistogramBar> histogramBars(std::span<const float> bins, std::span<const double> bandHues,
                                        int selection, double width, double height);

// The band a touch at `x` picks, when it differs from `selection`; none for
// a strip of no width or the same band.
std::optional<int> pickBand(double x, double width, std::span<const double> bandHues, int selection);

// The adjustable action's steps, kept inside 0 .. bandCount - 1.
int incrementedBand(int selection, int bandCount);
int decrementedBand(int selection);

} // namespace velisto
