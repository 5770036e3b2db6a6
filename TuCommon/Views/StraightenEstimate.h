#pragma once

#include "Platform/ImageCore/PixelBuffer.h"

#include <cstddef>
#include <vector>

namespace velisto {

// The tilt of a picture, as the crop editor's automatic adjustment uses it
// to straighten: the dominant near-horizontal and near-vertical lines (a
// horizon, walls, door frames) are found from gradient orientations, and
// their common angle is the tilt.
//
// Angles follow the image convention, origin top-left and y down: a
// positive tilt means the lines are turned clockwise as the picture is seen
// (a horizon falling to the right), so the picture is levelled by turning it
// counter-clockwise by the tilt.

// A single-channel float image, rows top to bottom, values nominally 0...1.
struct LumaImage {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const LumaImage&) const = default;
};

// The side the analysis works at: large enough for a horizon a pixel wide to
// give a clean line, small enough to cost a few milliseconds.
inline constexpr int kStraightenAnalysisSide = 512;

// The luminance of `buffer` (Rec. 709 weights of its encoded values, clamped
// to 0...1, non-finite values as 0), shrunk by area averaging so that its
// longer side is at most `maxSide`. Both axes shrink by the same factor, so
// angles are kept. Empty for an empty buffer.
LumaImage downscaledLuma(const PixelBuffer& buffer, int maxSide = kStraightenAnalysisSide);

struct StraightenEstimate {
    // The tilt in degrees (see above); 0 when nothing was found.
    double tiltDegrees = 0;
    // How strongly the gradient energy gathers at that angle: its share in a
    // window of +-1 degree over the share a structureless picture would give
    // (about 1 for noise, foliage or gravel; 2 to 3 for a street or a
    // portrait in a room; tens for a plain horizon or a drawing of edges).
    double confidence = 0;
    // Whether the lines are clear enough to straighten by.
    bool found = false;
    bool operator==(const StraightenEstimate&) const = default;
};

// The confidence below which there is no adjustment.
inline constexpr double kMinStraightenConfidence = 2;

// The tilt of the dominant lines of `luma` within +-`rangeDegrees` (at most
// 44): Sobel gradients of the picture blurred by two pixels, weighted by
// their magnitude, vote in a histogram of line angles folded modulo 90
// degrees (a horizontal and a vertical line at the same tilt fall
// together), whose smoothed peak is refined by a parabola through its
// neighbours. Not found (tilt 0) when the picture is
// too small or flat, or the peak is below kMinStraightenConfidence.
StraightenEstimate estimateTilt(const LumaImage& luma, double rangeDegrees = 15);

} // namespace velisto
