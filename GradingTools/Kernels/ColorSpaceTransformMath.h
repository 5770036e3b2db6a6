#pragma once

// The colour science of the colour space transform: the transfer functions
// (gammas) and gamuts behind the integer codes of ColorSpaceTransformFilter,
// the matrices between gamuts and the highlight tone mapping.
//
// Codes (the contract with the filter and the value model's shaderIndex):
//   colour spaces  0 ACES AP0, 1 ACES AP1, 2 Apple Wide Gamut RGB, 3 ARRI Wide
//                  Gamut 3, 4 ARRI Wide Gamut 4, 5 DaVinci Wide Gamut,
//                  6 Fujifilm F-Gamut, 7 REDWideGamutRGB, 8 Sony S-Gamut3.Cine,
//                  9 P3-DCI, 10 P3-D60, 11 P3-D65, 12 Rec.2020, 13 Rec.709,
//                  14 CIE XYZ, 15 Apple Wide Gamut 2, 16 DJI D-Gamut
//   gammas         0 ACEScc, 1 ACEScct, 2 Apple Log, 3 ARRI LogC3 (EI 800),
//                  4 ARRI LogC4, 5 DaVinci Intermediate, 6 F-Log, 7 F-Log2,
//                  8 gamma 2.2, 9 gamma 2.4, 10 gamma 2.6, 11 linear,
//                  12 Rec.709 (BT.709 OETF), 13 RED Log3G10, 14 Sony S-Log3,
//                  15 sRGB, 16 DJI D-Log, 17 Insta360 I-Log
//
// Linear values are scene-referred with 1.0 at reference white (100 cd/m2
// when tone mapping speaks of nits). Display gammas (2.2, 2.4, 2.6, sRGB,
// Rec.709) are extended to negative values by odd symmetry so that
// out-of-gamut colours survive a round trip; the camera curves carry their
// own linear toe below black. Every decode(encode(x)) and encode(decode(v))
// is exact up to float rounding, except where a maker's published pair of
// formulas is itself discontinuous (F-Log, F-Log2 and Apple Log jump by less
// than 1e-4 at their cut); there encode is as published and decode is its
// exact inverse.
//
// CIE XYZ (code 14) is XYZ of D65-adapted colour: white (1, 1, 1) of any
// space becomes the XYZ of D65. Gamut matrices adapt white points with CAT02
// (the ACES input transforms' choice) unless told otherwise.
//
// Everything here is pure and thread-safe.

#include "Platform/ImageCore/ColorMath.h"

#include <array>
#include <optional>

namespace velisto::cst {

inline constexpr int kColorSpaceCount = 17;
inline constexpr int kGammaCount = 18;
inline constexpr int kRec709ColorSpace = 13;
inline constexpr int kRec709Gamma = 12;
inline constexpr int kXyzColorSpace = 14;
inline constexpr int kLinearGamma = 11;

inline bool isValidColorSpace(int code) {
    return code >= 0 && code < kColorSpaceCount;
}
inline bool isValidGamma(int code) {
    return code >= 0 && code < kGammaCount;
}

using colormath::Adaptation;
using colormath::Chromaticity;
using colormath::Matrix3d;
// The published primaries and white of a gamut (red, green, blue, white).
using Primaries = colormath::Gamut;

// The white point a colour space's white adapts to and from (D65 for XYZ).
Chromaticity whitePoint(int colorSpace);

// Linear RGB of `colorSpace` to CIE XYZ (Y = 1 at its white); identity for XYZ.
Matrix3d rgbToXyz(int colorSpace);
// Linear RGB of `from` to linear RGB of `to`, whites adapted by `adaptation`.
Matrix3d gamutConversion(int from, int to, Adaptation adaptation = Adaptation::Cat02);

// Encoded signal -> scene linear, and back. An invalid code passes values through.
template <class T>
T decode(int gamma, T encoded);
template <class T>
T encode(int gamma, T linear);

// decode() and encode() of n float values in place, through the fast powers
// and logarithms of FastMath.h: within 1e-5 (relative, or absolute near 0)
// of the exact curves. The render kernel's path.
void decodeRow(int gamma, float* values, int n);
void encodeRow(int gamma, float* values, int n);

// Highlight compression of one linear value from a peak of maxInputNits to a
// peak of maxOutputNits (100 nits = 1.0): the identity up to half the output
// peak, then a rational shoulder with slope 1 at the knee that reaches the
// output peak exactly at the input peak, and holds it beyond. Monotone; the
// identity when the input peak does not exceed the output peak.
float toneMap(float linear, float maxInputNits, float maxOutputNits);

} // namespace velisto::cst
