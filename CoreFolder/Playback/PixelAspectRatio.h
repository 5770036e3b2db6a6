#pragma once

// The aspect of a pixel or frame as width x height, with the conversions an
// aspect needs. Two values are equal (and hash alike) when their ratios
// h / w are equal, so 2 x 1 equals 4 x 2.
// Nothing in the app uses it yet; it is the video subsystem's stand-alone
// aspect value, kept with its tests.

#include "TuCommon/ViewGeometry.h"

#include <cstddef>
#include <string>

namespace velisto {

struct PixelAspectRatio {
    double width = 1;
    double height = 1;

    static PixelAspectRatio square() { return {1, 1}; }

    double ratio() const { return height / width; }
    double heightForWidth(double value) const { return value * height / width; }
    double widthForHeight(double value) const { return value * width / height; }
    ViewSize sizeForWidth(double value) const { return {value, heightForWidth(value)}; }
    ViewSize sizeForHeight(double value) const { return {widthForHeight(value), value}; }
    PixelAspectRatio swapped() const { return {height, width}; }
    // The largest size of this aspect inside `bounds`, not rounded.
    ViewSize fitSize(ViewSize bounds) const;
    // fitSize centred in `rect`, at its origin.
    ViewRect fitRect(ViewRect rect) const;
    // fitSize centred in a rectangle of `rect`'s size at the origin.
    ViewRect fitRectInBoundsOf(ViewRect rect) const;
    // In smallest terms, by Euclid's algorithm on floating-point numbers
    // (1920 x 1080 gives 16 x 9, 1.5 x 1 gives 3 x 2). A zero or non-finite
    // side has no smallest terms: the value is returned unchanged.
    PixelAspectRatio reduced() const;
    // "16.0:9.0": the shortest decimal text of each side that reads back.
    std::string ratioText() const;
    // The bit patterns of both sides as unsigned decimals, "<w>, <h>".
    std::string id() const;

    bool operator==(const PixelAspectRatio& other) const { return ratio() == other.ratio(); }
};

struct PixelAspectRatioHash {
    std::size_t operator()(const PixelAspectRatio& value) const;
};

} // namespace velisto
