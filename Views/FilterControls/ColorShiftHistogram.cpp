/*
 * Works out the colour strip in two directions: from histogram and size to bars, and from a touch
 * position to a band. Both go through nearestBand(), so the highlighted bars and the touch follow
 * the same borders between bands.
 */
#include "Views/FilterControls/ColorShiftHistogram.h"

#include <algorithm>
#include <cmath>

namespace velisto {

double hslBandHue(int index) {
    // The mask wraps an index outside the table: 8 gives band 0 and -1 gives band 7.
    return hslBandHues[static_cast<std::size_t>(index & 7)];
}

double circularHueDistance(double a, double b) {
    const double d = std::abs(a - b);
    // Needs both hues within 0..1. For 0.95 and 0.05 the direct way is 0.9 and the way across 0 is
    // 0.1, so 0.1 is returned.
    return std::min(d, 1 - d);
}

int nearestBand(double hue, std::span<const double> bandHues) {
    int nearest = 0;
    for (std::size_t i = 1; i < bandHues.size(); ++i)
        if (circularHueDistance(bandHues[i], hue) < circularHueDistance(bandHues[nearest], hue))
            nearest = static_cast<int>(i);
    return nearest;
}

int histogramBarCount(double width) {
    const double count = std::floor(width / 3);
    // The finite check comes first because std::clamp lets a NaN through, and converting one to
    // int is undefined. An infinite width gives 1 bar as well, while a width of 300 gives 100.
    return static_cast<int>(std::clamp(std::isfinite(count) ? count : 1.0, 1.0, 180.0));
}

double histogramScale(std::span<const float> bins) {
    double largest = 0;
    for (float bin : bins)
        largest = std::max(largest, static_cast<double>(bin));
    // The lower limit keeps histogramBars() from dividing by zero when the histogram is blank.
    return largest > 0.0001 ? largest : 0.0001;
}

std::vector<HistogramBar> histogramBars(std::span<const float> bins, std::span<const double> bandHues,
                                        int selection, double width, double height) {
    const int n = histogramBarCount(width);
    const double scale = histogramScale(bins);
    const double slot = width / n;
    const std::size_t count = bins.size();
    std::vector<HistogramBar> bars;
    bars.reserve(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        // Integer bounds share out the bins with no gap or overlap: 10 bins over 4 bars give 0-2,
        // 2-5, 5-7 and 7-10, each end excluded. With fewer bins than bars some ranges are empty,
        // and those bars keep magnitude 0.
        const std::size_t from = count * static_cast<std::size_t>(j) / static_cast<std::size_t>(n);
        const std::size_t to = count * static_cast<std::size_t>(j + 1) / static_cast<std::size_t>(n);
        double magnitude = 0;
        for (std::size_t i = from; i < to; ++i)
            magnitude = std::max(magnitude, static_cast<double>(bins[i]));
        HistogramBar bar;
        bar.hue = (j + 0.5) / n;
        // The largest bin ends 4 below the top edge: at height 44 it gives 40, and a bin half as
        // large gives 20.
        bar.height = std::max((height - 4) * magnitude / scale, 1.5);
        bar.x = j * slot;
        bar.y = height - bar.height;
        // Leaves a gap of 1 between bars, unless the slot is narrower than 2.
        bar.width = std::max(slot - 1, 1.0);
        bar.highlighted = nearestBand(bar.hue, bandHues) == selection;
        bars.push_back(bar);
    }
    return bars;
}

std::optional<int> pickBand(double x, double width, std::span<const double> bandHues, int selection) {
    // Written as a negation so that a NaN width also returns here, before the division.
    if (!(width > 0))
        return std::nullopt;
    // A drag past an end counts as that end. With hslBandHues both ends pick band 0, since hue 1
    // is at circular distance 0 from hue 0.
    const int band = nearestBand(std::clamp(x / width, 0.0, 1.0), bandHues);
    if (band == selection)
        return std::nullopt;
    return band;
}

int incrementedBand(int selection, int bandCount) {
    return std::min(bandCount - 1, selection + 1);
}

int decrementedBand(int selection) {
    return std::max(0, selection - 1);
}

} // namespace velisto
