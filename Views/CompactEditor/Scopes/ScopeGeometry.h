#pragma once

// The graticules of the scope views, as pure functions of the view size
// (points). Waveforms: level lines and labels on a 0..1023 scale, with the
// parade's section separators in the middles of its gaps. Vectorscope: a
// square of the smaller side with the picture's chroma limit (108 of 256) as
// the ring radius R, colour targets at fixed view angles (0 points right,
// clockwise since y grows down), a skin-tone line at -123 degrees and a
// centre cross; every stroke and mark has a floor so a small scope stays
// legible.

#include <array>
#include <vector>

namespace velisto {

struct WaveformLevel {
    int level;      // 0..1023
    double opacity; // of the white line
};
// 0, 128, ... 1023; the multiples of 256 and 1023 are major lines. Built once.
const std::vector<WaveformLevel>& waveformLevels();
inline constexpr std::array<int, 5> kWaveformLabels{0, 256, 512, 768, 1023};
inline constexpr double kWaveformGutterWidth = 20;

// H x (1 - level / 1023).
double waveformLevelY(int level, double height);
// The same, kept 5 points inside the column.
double waveformLabelY(int level, double height);
// The parade's two separators (169/512 and 343/512 of the width).
std::array<double, 2> paradeSeparators(double width);

struct VectorscopeTarget {
    const char* name;
    double angleDegrees;
    std::array<double, 3> rgb; // sRGB 0..1
};
// Red, magenta, blue, cyan, green, yellow, in drawing order. Built once.
const std::vector<VectorscopeTarget>& vectorscopeTargets();

struct RingStop {
    double location; // 0..1 clockwise from the right
    std::array<double, 3> rgb;
};
// Blue, cyan, green, yellow, red, magenta, blue: each target's colour at its angle.
const std::vector<RingStop>& vectorscopeRingStops();

inline constexpr double kSkinToneAngleDegrees = -123;

struct ScopePoint {
    double x = 0;
    double y = 0;
};

struct VectorscopeGeometry {
    // The centred square (in the area) the picture and graticule fill.
    double squareX = 0, squareY = 0, side = 0;
    // Inside the square: g the side, the centre and the ring radius.
    double g = 0, cx = 0, cy = 0, ringRadius = 0;
    double targetLineWidth = 0, dash = 0;
    double skinLineWidth = 0, ringLineWidth = 0;
    double dotRadius = 0;
    double crossArm = 0, crossLineWidth = 0;
    double iconSide = 0;
    ScopePoint iconCentre;
    // The point at the ring radius along a view angle.
    ScopePoint onRing(double angleDegrees) const;
};
// All zero for an area without positive sides.
VectorscopeGeometry vectorscopeGeometry(double width, double height);

} // namespace velisto
