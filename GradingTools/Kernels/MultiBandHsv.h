#pragma once

// Eight-band hue, saturation and value shifts: the hue circle is split into
// the bands red, orange, yellow, green, aqua, blue, purple and magenta; each
// band has a shift (x: hue offset in turns, y: saturation factor, z: value
// factor; (0, 1, 1) is neutral), and a hue between two band centres blends the
// shifts of its two neighbours with a smoothstep. One implementation serves
// the eight-band shader filter of the render chain (display-encoded values)
// and the app's own eight-band filter.

#include "GradingTools/Kernels/PixelMath.h"

#include <array>
#include <vector>

namespace velisto::kernels {

struct BandShift {
    float x = 0; // hue offset, turns
    float y = 1; // saturation factor
    float z = 1; // value factor
    bool operator==(const BandShift&) const = default;
};

inline constexpr int kHsvBandCount = 8;
using BandShifts = std::array<BandShift, kHsvBandCount>;

// Band centres: the HSV hue of a reference colour per band (components /
// 255); red is fixed at 0 (and 1).
inline float bandCentreHue(int band) {
    static const std::array<float, kHsvBandCount> centres = [] {
        constexpr float ref[kHsvBandCount - 1][3] = {{249, 115, 6},  {255, 255, 20}, {21, 176, 26},
                                                     {19, 234, 201}, {3, 67, 223},   {126, 30, 156},
                                                     {194, 0, 120}};
        std::array<float, kHsvBandCount> c{};
        c[0] = 0.0f;
        for (int i = 0; i < kHsvBandCount - 1; ++i)
            c[i + 1] = rgbToHsv({ref[i][0] / 255.0f, ref[i][1] / 255.0f, ref[i][2] / 255.0f}).h;
        return c;
    }();
    return centres[static_cast<std::size_t>(band)];
}

// A list of band shifts of any length as the eight the kernel needs: entries
// past the eighth are ignored, missing entries are neutral.
inline BandShifts bandShiftsFrom(const std::vector<BandShift>& list) {
    BandShifts shifts{};
    for (std::size_t i = 0; i < shifts.size() && i < list.size(); ++i)
        shifts[i] = list[i];
    return shifts;
}

// The colour of one pixel under the eight shifts (no clamping: a large
// saturation factor may push a component below 0, as the shifts allow).
inline Rgb multiBandHsv(Rgb c, const BandShifts& shifts) {
    const Hsv hsv = rgbToHsv(c);
    int from = kHsvBandCount - 1;
    for (int i = 1; i < kHsvBandCount; ++i) {
        if (hsv.h < bandCentreHue(i)) {
            from = i - 1;
            break;
        }
    }
    const int to = (from + 1) % kHsvBandCount;
    const float h0 = bandCentreHue(from);
    const float h1 = to == 0 ? 1.0f : bandCentreHue(to);
    const float t = smoothstep(h0, h1, hsv.h);
    const BandShift& s0 = shifts[static_cast<std::size_t>(from)];
    const BandShift& s1 = shifts[static_cast<std::size_t>(to)];
    const float sx = s0.x + (s1.x - s0.x) * t;
    const float sy = s0.y + (s1.y - s0.y) * t;
    const float sz = s0.z + (s1.z - s0.z) * t;
    return hsvToRgb({hsv.h + sx, hsv.s * sy, hsv.v * sz});
}

// The kernel object: neutral shifts pass colours through untouched, so a
// neutral grade stays an exact identity (the HSV round trip would otherwise
// bend values outside 0..1).
struct MultiBandHsvKernel {
    BandShifts shifts{};
    bool identity = true;
    explicit MultiBandHsvKernel(const BandShifts& s) : shifts(s), identity(s == BandShifts{}) {}
    bool isIdentity() const { return identity; }
    Rgb operator()(Rgb c) const { return identity ? c : multiBandHsv(c, shifts); }
};

} // namespace velisto::kernels
