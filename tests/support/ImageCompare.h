#pragma once

// Compares two pixel buffers channel by channel (as their stored values read
// to float: 0..1 for integer formats) and reports the largest difference and
// where it is. Header-only; tests using it link ImageCore.

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/PixelConversion.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace velisto::test {

struct ImageDifference {
    double maxDifference = 0; // infinity when the sizes differ; NaN against a number counts as infinity
    int x = 0;                // buffer column of the largest difference
    int y = 0;                // buffer row (top = 0)
    int channel = 0;
    float expected = 0;
    float actual = 0;
};

inline ImageDifference compareImages(const PixelBuffer& expected, const PixelBuffer& actual) {
    ImageDifference d;
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        d.maxDifference = std::numeric_limits<double>::infinity();
        return d;
    }
    const int w = expected.width();
    std::vector<float> a(static_cast<std::size_t>(w) * 4), b(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < expected.height(); ++y) {
        readBlock(expected, 0, y, w, 1, a.data(), w * 4);
        readBlock(actual, 0, y, w, 1, b.data(), w * 4);
        for (int i = 0; i < w * 4; ++i) {
            double diff = std::abs(static_cast<double>(a[i]) - b[i]);
            if (std::isnan(a[i]) != std::isnan(b[i]))
                diff = std::numeric_limits<double>::infinity();
            else if (std::isnan(diff))
                diff = 0; // NaN in both, or equal infinities
            if (diff > d.maxDifference) {
                d = {diff, i / 4, y, i % 4, a[i], b[i]};
            }
        }
    }
    return d;
}

inline std::ostream& operator<<(std::ostream& os, const ImageDifference& d) {
    return os << "max difference " << d.maxDifference << " at (" << d.x << ", " << d.y << ") channel "
              << d.channel << ": expected " << d.expected << ", actual " << d.actual;
}

} // namespace velisto::test
