#pragma once

// The colour-grade wheel of the editor (display-encoded values): the picture
// multiplied by a colour (r, g, b), blended over the untouched picture
// through a soft tonal mask, then mixed with the untouched picture by an
// intensity (not for the global wheel, which tints everything).
//
// The masks are tone curves through sorted control points, interpolated by a
// monotone cubic (Fritsch & Carlson, "Monotone piecewise cubic
// interpolation", 1980), flat beyond the end points, so a mask never
// overshoots:
//   highlights, of the Rec. 601 luma: 0 up to 0.25, rising steeply to 0.45 at
//     0.35 and on to 0.65 at 0.5 and above;
//   shadows, of the luma: 1 up to 0.26, falling to 0.05 at 0.53 and back to
//     0.15 at 0.8 and above;
//   midtones, of each colour channel: a bell, 0 at 0 and 1, 1 at 0.5, 0.5 at
//     0.25 and 0.75; the blend then acts per channel.

#include "GradingTools/Kernels/PixelMath.h"

#include <array>

namespace velisto::kernels {

enum class ColorGradeWheel { Highlights, Shadow, Midtones, Global };

struct CurvePoint {
    float x = 0;
    float y = 0;
};

// Five sorted points with monotone cubic tangents.
class MonotoneCurve {
public:
    explicit MonotoneCurve(const std::array<CurvePoint, 5>& points) : m_p(points) {
        std::array<float, 4> slope{};
        for (int i = 0; i < 4; ++i)
            slope[i] = (m_p[i + 1].y - m_p[i].y) / (m_p[i + 1].x - m_p[i].x);
        m_t[0] = slope[0];
        m_t[4] = slope[3];
        for (int i = 1; i < 4; ++i)
            m_t[i] = slope[i - 1] * slope[i] <= 0 ? 0.0f : 0.5f * (slope[i - 1] + slope[i]);
        for (int i = 0; i < 4; ++i) {
            if (slope[i] == 0) {
                m_t[i] = m_t[i + 1] = 0;
                continue;
            }
            const float a = m_t[i] / slope[i], b = m_t[i + 1] / slope[i];
            const float h = a * a + b * b;
            if (h > 9.0f) {
                const float k = 3.0f / std::sqrt(h);
                m_t[i] = k * a * slope[i];
                m_t[i + 1] = k * b * slope[i];
            }
        }
    }
    float operator()(float x) const {
        if (!(x > m_p[0].x))
            return m_p[0].y;
        if (x >= m_p[4].x)
            return m_p[4].y;
        int i = 0;
        while (i < 3 && x >= m_p[i + 1].x)
            ++i;
        const float h = m_p[i + 1].x - m_p[i].x;
        const float t = (x - m_p[i].x) / h;
        const float t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * m_p[i].y + (t3 - 2 * t2 + t) * h * m_t[i] +
               (-2 * t3 + 3 * t2) * m_p[i + 1].y + (t3 - t2) * h * m_t[i + 1];
    }

private:
    std::array<CurvePoint, 5> m_p;
    std::array<float, 5> m_t{};
};

inline const MonotoneCurve& colorGradeMaskCurve(ColorGradeWheel wheel) {
    static const MonotoneCurve highlights(
        {{{0, 0}, {0.25f, 0}, {0.3f, 0.15f}, {0.35f, 0.45f}, {0.5f, 0.65f}}});
    static const MonotoneCurve shadow(
        {{{0.1f, 1}, {0.26f, 1}, {0.37f, 0.5f}, {0.53f, 0.05f}, {0.8f, 0.15f}}});
    static const MonotoneCurve midtones({{{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 0}}});
    switch (wheel) {
    case ColorGradeWheel::Highlights:
        return highlights;
    case ColorGradeWheel::Shadow:
        return shadow;
    default:
        return midtones;
    }
}

struct ColorGradeWheelKernel {
    ColorGradeWheel wheel = ColorGradeWheel::Global;
    Rgb colour{1, 1, 1};
    float intensity = 1;
    ColorGradeWheelKernel(ColorGradeWheel w, Rgb c, float i) : wheel(w), colour(c), intensity(i) {}
    bool isIdentity() const {
        return colour == Rgb{1, 1, 1} || (wheel != ColorGradeWheel::Global && intensity <= 0);
    }
    Rgb operator()(Rgb c) const {
        const Rgb tinted = c * colour;
        if (wheel == ColorGradeWheel::Global)
            return tinted;
        const float k = saturate(intensity);
        Rgb mask;
        if (wheel == ColorGradeWheel::Midtones) {
            const MonotoneCurve& curve = colorGradeMaskCurve(wheel);
            mask = {curve(c.r), curve(c.g), curve(c.b)};
        } else {
            mask = splat(colorGradeMaskCurve(wheel)(luma(c, kRec601Luma)));
        }
        return mix(c, tinted, mask * k);
    }
};

} // namespace velisto::kernels
