/*
 * Resolves integer gamma and colour space codes into curves, matrices and a highlight shoulder.
 * Each curve is written once as a template over the number type T and a maths policy M, and two
 * switches pick the curve for a code. decode() and encode() take the exact policy one value at a
 * time, while the row functions index a table of loops, one per code, built with the fast policy.
 * Matrices go from published primaries through CIE XYZ, with a white adaptation in between.
 * toneMap() stands apart and knows nothing of codes.
 */
#include "GradingTools/Kernels/ColorSpaceTransformMath.h"

#include "GradingTools/Kernels/FastMath.h"
#include "Platform/ImageCore/VectorClones.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velisto::cst {

namespace {

// ---- Gamuts (the makers' published chromaticities) ------------------------

using colormath::kD65;
constexpr Chromaticity kAcesWhite{0.32168, 0.33767};
constexpr Chromaticity kDciWhite{0.314, 0.351};

constexpr Primaries kRec709 = colormath::kRec709Gamut;
constexpr Primaries kRec2020 = colormath::kRec2020Gamut;
constexpr Primaries kP3D65 = colormath::kDisplayP3Gamut;

// Code 14 (XYZ) has no primaries and lands in the default branch together with invalid codes. The
// callers then fall back to D65 and an identity matrix, so an invalid code acts like XYZ here;
// only isValidColorSpace() tells the two apart.
std::optional<Primaries> publishedPrimaries(int code) {
    switch (code) {
    case 0: // ACES AP0 (SMPTE ST 2065-1)
        return Primaries{{0.7347, 0.2653}, {0.0, 1.0}, {0.0001, -0.0770}, kAcesWhite};
    case 1: // ACES AP1 (S-2014-004)
        return Primaries{{0.713, 0.293}, {0.165, 0.830}, {0.128, 0.044}, kAcesWhite};
    case 2: // Apple Log's gamut: BT.2020 primaries (Apple Log Profile White Paper)
        return kRec2020;
    case 3: // ARRI ALEXA Wide Gamut 3
        return Primaries{{0.6840, 0.3130}, {0.2210, 0.8480}, {0.0861, -0.1020}, kD65};
    case 4: // ARRI Wide Gamut 4
        return Primaries{{0.7347, 0.2653}, {0.1424, 0.8576}, {0.0991, -0.0308}, kD65};
    case 5: // DaVinci Wide Gamut
        return Primaries{{0.8000, 0.3130}, {0.1682, 0.9877}, {0.0790, -0.1155}, kD65};
    case 6: // Fujifilm F-Gamut equals BT.2020
        return kRec2020;
    case 7: // REDWideGamutRGB
        return Primaries{{0.780308, 0.304253}, {0.121595, 1.493994}, {0.095612, -0.084589}, kD65};
    case 8: // Sony S-Gamut3.Cine
        return Primaries{{0.766, 0.275}, {0.225, 0.800}, {0.089, -0.087}, kD65};
    // Codes 9, 10 and 11 share the same three primaries and differ only in white, so converting
    // among them is purely a matter of white adaptation.
    case 9:
        return Primaries{kP3D65.red, kP3D65.green, kP3D65.blue, kDciWhite};
    case 10:
        return Primaries{kP3D65.red, kP3D65.green, kP3D65.blue, kAcesWhite};
    case 11:
        return kP3D65;
    case 12:
        return kRec2020;
    case 13:
        return kRec709;
    case 15: // Apple Wide Gamut of Apple Log 2
        return Primaries{{0.7250, 0.3010}, {0.2210, 0.8140}, {0.0680, -0.0760}, kD65};
    case 16: // DJI D-Gamut
        return Primaries{{0.71, 0.31}, {0.21, 0.88}, {0.09, -0.08}, kD65};
    default:
        return std::nullopt;
    }
}

// ---- Transfer functions -----------------------------------------------------
// Each family keeps its published constants; decode is the exact inverse of encode.
// The curves take their powers and logarithms from a policy M: Exact (the
// standard library, for decode() and encode()) or Fast (FastMath.h, for the
// rows of the kernel).

struct Exact {
    // Templates rather than double functions, so that float curves use the float overloads and
    // double curves keep full precision.
    template <class T>
    static T pow(T x, T e) {
        return std::pow(x, e);
    }
    template <class T>
    static T exp2(T x) {
        return std::pow(T(2), x);
    }
    template <class T>
    static T exp10(T x) {
        return std::pow(T(10), x);
    }
    template <class T>
    static T log2(T x) {
        return std::log2(x);
    }
    template <class T>
    static T log10(T x) {
        return std::log10(x);
    }
};

// Float only, so the curves are instantiated with this policy for T = float alone.
struct Fast {
    static float pow(float x, float e) { return kernels::fastPow(x, e); }
    static float exp2(float x) { return kernels::fastExp2(x); }
    // 10^x = 2^(x log2 10), so one fast exponential serves both bases; log10 below scales by log10
    // 2 in the same way.
    static float exp10(float x) { return kernels::fastExp2(x * 3.3219280948873623f); }
    static float log2(float x) { return kernels::fastLog2(x); }
    static float log10(float x) { return kernels::fastLog2(x) * 0.30102999566398120f; }
};

template <class T, class M>
[[gnu::always_inline]] inline T oddPow(T x, T e) {
    // std::pow of a negative base with a fractional exponent is NaN, so the power is taken of the
    // magnitude and the sign put back: -0.5 at exponent 2.2 gives -0.218.
    return std::copysign(M::pow(std::fabs(x), e), x);
}

// y = c log10(a x + b) + d above `cut`, a straight line below it (ARRI LogC3,
// F-Log, F-Log2 and the designed I-Log share this form).
struct CineonStyleLog {
    // The constants are filled by position in the brace initialisers below, so their order is part
    // of the contract. logCut has to stay after them, because its default initialiser reads a, b,
    // c, d and cut.
    double a, b, c, d, e, f, cut;
    // The encoded value at the cut, where decode switches.
    double logCut = c * std::log10(a * cut + b) + d;
    template <class T, class M>
    [[gnu::always_inline]] T encode(T x) const {
        return x >= T(cut) ? T(c) * M::log10(T(a) * x + T(b)) + T(d) : T(e) * x + T(f);
    }
    template <class T, class M>
    [[gnu::always_inline]] T decode(T y) const {
        // The switch is at the encoded value of the cut as the log part gives it, so a value made
        // by the log branch of encode is undone by the log branch here. For I-Log the cut is 0 and
        // logCut is 0.25 log10(0.05) + 0.40 = 0.0747.
        return y >= T(logCut) ? (M::exp10((y - T(d)) / T(c)) - T(b)) / T(a) : (y - T(f)) / T(e);
    }
};

// ARRI LogC3 at EI 800, with the linear toe that meets the log part in value
// and slope at the cut (ARRI's published e and f to 7 digits).
CineonStyleLog makeLogC3() {
    const double a = 1.0 / 0.18, b = 0.0522722750, c = 0.2471896383, d = 0.3855369987;
    // Chosen so that a * cut + b is exactly 1/9, which puts the cut at about 0.01059.
    const double cut = (1.0 / 9.0 - b) / a;
    // The derivative of c log10(a x + b) at the cut, about 5.3677. f then shifts the line until it
    // meets the log part there, about 0.0928.
    const double e = c * a / ((a * cut + b) * std::log(10.0));
    const double f = c * std::log10(a * cut + b) + d - e * cut;
    return {a, b, c, d, e, f, cut};
}
const CineonStyleLog kLogC3 = makeLogC3();
// Fujifilm F-Log and F-Log2 data sheets.
const CineonStyleLog kFLog{0.555556, 0.009468, 0.344676, 0.790453, 8.735631, 0.092864, 0.00089};
const CineonStyleLog kFLog2{5.555556, 0.064829, 0.245281, 0.384316, 8.799461, 0.092864, 0.000889};
// Insta360 publishes no formula for I-Log. This curve of the same family
// puts black at 0.075, mid grey at 0.405 and 1.0 about 8 stops above grey,
// with a toe of matching slope below black.
CineonStyleLog makeILog() {
    const double a = 1.0 / 0.18, b = 0.05, c = 0.25, d = 0.40;
    // The same slope formula as LogC3 with the cut at 0, where a x + b is just b: about 12.06. f
    // is therefore the encoded value of black.
    const double e = c * a / (b * std::log(10.0));
    return {a, b, c, d, e, c * std::log10(b) + d, 0.0};
}
const CineonStyleLog kILog = makeILog();

template <class T, class M>
[[gnu::always_inline]] inline T encodeLogC4(T x) {
    // With these constants t is about -0.01806, and the log part is exactly 0 there; s is the
    // reciprocal of the log part's slope at t. Linear 0 encodes to c, about 0.0929, since log2(64)
    // - 6 is 0.
    const double a = (std::pow(2.0, 18.0) - 16.0) / 117.45, b = (1023.0 - 95.0) / 1023.0, c = 95.0 / 1023.0;
    const double s = (7.0 * std::log(2.0) * std::pow(2.0, 7.0 - 14.0 * c / b)) / (a * b);
    const double t = (std::pow(2.0, 14.0 * (-c / b) + 6.0) - 64.0) / a;
    return x >= T(t) ? (M::log2(T(a) * x + T(64)) - T(6)) / T(14) * T(b) + T(c) : (x - T(t)) / T(s);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeLogC4(T y) {
    // These must stay identical to the constants in encodeLogC4. Because encode reaches 0 at t,
    // the sign of y alone tells which piece made it.
    const double a = (std::pow(2.0, 18.0) - 16.0) / 117.45, b = (1023.0 - 95.0) / 1023.0, c = 95.0 / 1023.0;
    const double s = (7.0 * std::log(2.0) * std::pow(2.0, 7.0 - 14.0 * c / b)) / (a * b);
    const double t = (std::pow(2.0, 14.0 * (-c / b) + 6.0) - 64.0) / a;
    return y >= T(0) ? (M::exp2(T(14) * (y - T(c)) / T(b) + T(6)) - T(64)) / T(a) : y * T(s) + T(t);
}

// ACEScc (S-2014-003) and ACEScct (S-2016-001).
template <class T, class M>
[[gnu::always_inline]] inline T encodeAcesCc(T x) {
    // The logarithm has no value here, so zero and all negatives share one floor, -6.28 / 17.52 =
    // -0.3584, which decodes to 0. Negative values therefore do not survive a round trip through
    // this curve.
    if (x <= T(0))
        return T((-16.0 + 9.72) / 17.52);
    // Below 2^-15 half of x is added to 2^-16, which flattens the curve towards the floor. At x =
    // 2^-15 the sum is 2^-15 itself, so this piece meets the plain logarithm.
    if (x < T(std::pow(2.0, -15.0)))
        return (M::log2(T(std::pow(2.0, -16.0)) + x * T(0.5)) + T(9.72)) / T(17.52);
    return (M::log2(x) + T(9.72)) / T(17.52);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeAcesCc(T y) {
    // The encoded value of 2^-15, about -0.3014. Subtracting 2^-16 and doubling undoes the blend
    // of encode's middle piece.
    if (y < T((9.72 - 15.0) / 17.52))
        return (M::exp2(y * T(17.52) - T(9.72)) - T(std::pow(2.0, -16.0))) * T(2);
    return M::exp2(y * T(17.52) - T(9.72));
}
constexpr double kCctA = 10.5402377416545, kCctB = 0.0729055341958355, kCctLinCut = 0.0078125;
template <class T, class M>
[[gnu::always_inline]] inline T encodeAcesCct(T x) {
    return x <= T(kCctLinCut) ? T(kCctA) * x + T(kCctB) : (M::log2(x) + T(9.72)) / T(17.52);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeAcesCct(T y) {
    return y <= T(kCctA * kCctLinCut + kCctB) ? (y - T(kCctB)) / T(kCctA) : M::exp2(y * T(17.52) - T(9.72));
}

// Apple Log Profile White Paper; below R0 the curve holds at 0.
constexpr double kAppleR0 = -0.05641088, kAppleRt = 0.01, kAppleC = 47.28711236, kAppleBeta = 0.00964052,
                 kAppleGamma = 0.08550479, kAppleDelta = 0.69336945;
template <class T, class M>
[[gnu::always_inline]] inline T encodeAppleLog(T x) {
    if (x >= T(kAppleRt))
        return T(kAppleGamma) * M::log2(x + T(kAppleBeta)) + T(kAppleDelta);
    // A parabola with its vertex at R0, so the curve arrives at 0 with zero slope. Linear 0 lies
    // on this piece and encodes to about 0.1505.
    if (x >= T(kAppleR0))
        return T(kAppleC) * (x - T(kAppleR0)) * (x - T(kAppleR0));
    return T(0);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeAppleLog(T y) {
    // The parabola's value at Rt, about 0.2086. It is derived from the same constants as encode,
    // so changing one of them moves both switches together.
    const T pt = T(kAppleC * (kAppleRt - kAppleR0) * (kAppleRt - kAppleR0));
    if (y >= pt)
        return M::exp2((y - T(kAppleDelta)) / T(kAppleGamma)) - T(kAppleBeta);
    // The test keeps a negative number out of the square root. Encoded values below 0 all give R0,
    // which is thus the lowest linear value this curve can return.
    if (y >= T(0))
        return std::sqrt(y / T(kAppleC)) + T(kAppleR0);
    return T(kAppleR0);
}

// DaVinci Intermediate (Blackmagic Design, DaVinci Wide Gamut Intermediate).
constexpr double kDiA = 0.0075, kDiB = 7.0, kDiC = 0.07329248, kDiM = 10.44426855, kDiLinCut = 0.00262409;
template <class T, class M>
[[gnu::always_inline]] inline T encodeDaVinci(T x) {
    // Mid grey shows the log piece: log2(0.18 + 0.0075) + 7 = 4.585, times 0.07329 gives 0.336.
    // The line has no offset, so 0 stays 0 and negatives pass through it.
    return x <= T(kDiLinCut) ? x * T(kDiM) : (M::log2(x + T(kDiA)) + T(kDiB)) * T(kDiC);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeDaVinci(T y) {
    // The switch is the line's value at the linear cut, 0.00262409 * 10.44426855 = 0.0274.
    return y <= T(kDiLinCut * kDiM) ? y / T(kDiM) : M::exp2(y / T(kDiC) - T(kDiB)) - T(kDiA);
}

// BT.709 OETF, constants to the precision that makes its two pieces meet.
constexpr double kBt709Alpha = 1.09929682680944, kBt709Beta = 0.018053968510807;
template <class T, class M>
[[gnu::always_inline]] inline T encodeBt709(T x) {
    const T a = std::fabs(x);
    // Works on the magnitude, and copysign then mirrors the curve for negative input. 0.18 encodes
    // to about 0.409 and -0.18 to -0.409.
    const T v = a < T(kBt709Beta) ? T(4.5) * a : T(kBt709Alpha) * M::pow(a, T(0.45)) - T(kBt709Alpha - 1);
    return std::copysign(v, x);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeBt709(T v) {
    const T a = std::fabs(v);
    const T x =
        a < T(4.5 * kBt709Beta) ? a / T(4.5) : M::pow((a + T(kBt709Alpha - 1)) / T(kBt709Alpha), T(1 / 0.45));
    return std::copysign(x, v);
}

template <class T, class M>
[[gnu::always_inline]] inline T encodeSrgb(T x) {
    const T a = std::fabs(x);
    const T v = a <= T(0.0031308) ? a * T(12.92) : T(1.055) * M::pow(a, T(1 / 2.4)) - T(0.055);
    return std::copysign(v, x);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeSrgb(T v) {
    const T a = std::fabs(v);
    const T x = a <= T(0.04045) ? a / T(12.92) : M::pow((a + T(0.055)) / T(1.055), T(2.4));
    return std::copysign(x, v);
}

// RED Log3G10 (IPP2, version 3): the linear segment below -0.01 has the
// slope of the log part at that point.
constexpr double kRedA = 0.224282, kRedB = 155.975327, kRedC = 0.01;
template <class T, class M>
[[gnu::always_inline]] inline T encodeLog3G10(T x) {
    // The shift puts encoded 0 at linear -0.01, where the log part is log10(1) = 0. Decode can
    // therefore choose its piece by the sign of y. Linear 0 encodes to about 0.0916.
    const T shifted = x + T(kRedC);
    if (shifted < T(0))
        return shifted * T(kRedA * kRedB / std::log(10.0));
    return T(kRedA) * M::log10(shifted * T(kRedB) + T(1));
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeLog3G10(T y) {
    if (y < T(0))
        return y / T(kRedA * kRedB / std::log(10.0)) - T(kRedC);
    return (M::exp10(y / T(kRedA)) - T(1)) / T(kRedB) - T(kRedC);
}

// Sony S-Log3 (Technical Summary for S-Gamut3.Cine/S-Log3).
template <class T, class M>
[[gnu::always_inline]] inline T encodeSLog3(T x) {
    // The formula works in 10-bit code values and divides by 1023 at the end. At 0.18 the
    // logarithm is 0, leaving 420 / 1023 = 0.4106; black is 95 / 1023 = 0.0929.
    if (x >= T(0.01125))
        return (T(420) + M::log10((x + T(0.01)) / T(0.18 + 0.01)) * T(261.5)) / T(1023);
    return (x * T((171.2102946929 - 95.0) / 0.01125) + T(95)) / T(1023);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeSLog3(T y) {
    // 171.21 is the code value at the linear cut 0.01125, so this threshold (0.1674) and the slope
    // of the toe must change together with encode.
    if (y >= T(171.2102946929 / 1023.0))
        return M::exp10((y * T(1023) - T(420)) / T(261.5)) * T(0.18 + 0.01) - T(0.01);
    return (y * T(1023) - T(95)) * T(0.01125 / (171.2102946929 - 95.0));
}

// DJI D-Log (D-Log and D-Gamut white paper). The paper's decode switches at
// 0.14 while its encode reaches 0.1409 at its cut; decode switches where
// encode does, so that the pair inverts exactly.
constexpr double kDjiCut = 0.0078;
template <class T, class M>
[[gnu::always_inline]] inline T encodeDLog(T x) {
    return x <= T(kDjiCut) ? T(6.025) * x + T(0.0929)
                           : M::log10(x * T(0.9892) + T(0.0108)) * T(0.256663) + T(0.584555);
}
template <class T, class M>
[[gnu::always_inline]] inline T decodeDLog(T y) {
    // The threshold is computed from encode's own line, 6.025 * 0.0078 + 0.0929 = 0.139895, so the
    // two functions cannot drift apart when a constant changes.
    return y <= T(6.025 * kDjiCut + 0.0929)
               ? (y - T(0.0929)) / T(6.025)
               : (M::exp10((y - T(0.584555)) / T(0.256663)) - T(0.0108)) / T(0.9892);
}

} // namespace

// ---- Public -------------------------------------------------------------------

Chromaticity whitePoint(int colorSpace) {
    const auto p = publishedPrimaries(colorSpace);
    return p ? p->white : kD65;
}

Matrix3d rgbToXyz(int colorSpace) {
    const auto p = publishedPrimaries(colorSpace);
    return p ? colormath::rgbToXyz(*p) : Matrix3d();
}

Matrix3d gamutConversion(int from, int to, Adaptation adaptation) {
    // Equal codes give an exact identity; multiplying a matrix by its own inverse would leave
    // rounding residue.
    if (from == to)
        return Matrix3d();
    const Matrix3d adapt = colormath::whiteAdaptation(whitePoint(from), whitePoint(to), adaptation);
    // Reads from right to left: source RGB to XYZ, source white to target white, XYZ to target
    // RGB. The adaptation sits in the middle because it acts on XYZ values.
    return rgbToXyz(to).inverse() * adapt * rgbToXyz(from);
}

// When gamma is a compile-time constant, as in FastDecode, inlining lets the switch fold away and
// leave only the curve. Code 11 has no case on purpose and shares the pass-through with invalid
// codes.
template <class T, class M>
[[gnu::always_inline]] inline T decodeWith(int gamma, T v) {
    switch (gamma) {
    case 0:
        return decodeAcesCc<T, M>(v);
    case 1:
        return decodeAcesCct<T, M>(v);
    case 2:
        return decodeAppleLog<T, M>(v);
    case 3:
        return kLogC3.decode<T, M>(v);
    case 4:
        return decodeLogC4<T, M>(v);
    case 5:
        return decodeDaVinci<T, M>(v);
    case 6:
        return kFLog.decode<T, M>(v);
    case 7:
        return kFLog2.decode<T, M>(v);
    case 8:
        return oddPow<T, M>(v, T(2.2));
    case 9:
        return oddPow<T, M>(v, T(2.4));
    case 10:
        return oddPow<T, M>(v, T(2.6));
    case 12:
        return decodeBt709<T, M>(v);
    case 13:
        return decodeLog3G10<T, M>(v);
    case 14:
        return decodeSLog3<T, M>(v);
    case 15:
        return decodeSrgb<T, M>(v);
    case 16:
        return decodeDLog<T, M>(v);
    case 17:
        return kILog.decode<T, M>(v);
    default:
        return v; // linear and invalid codes
    }
}

// Has to mirror decodeWith case by case: a code handled in only one of them would no longer
// round-trip. The display powers use reciprocal exponents, divided in double before they are
// narrowed to T.
template <class T, class M>
[[gnu::always_inline]] inline T encodeWith(int gamma, T x) {
    switch (gamma) {
    case 0:
        return encodeAcesCc<T, M>(x);
    case 1:
        return encodeAcesCct<T, M>(x);
    case 2:
        return encodeAppleLog<T, M>(x);
    case 3:
        return kLogC3.encode<T, M>(x);
    case 4:
        return encodeLogC4<T, M>(x);
    case 5:
        return encodeDaVinci<T, M>(x);
    case 6:
        return kFLog.encode<T, M>(x);
    case 7:
        return kFLog2.encode<T, M>(x);
    case 8:
        return oddPow<T, M>(x, T(1 / 2.2));
    case 9:
        return oddPow<T, M>(x, T(1 / 2.4));
    case 10:
        return oddPow<T, M>(x, T(1 / 2.6));
    case 12:
        return encodeBt709<T, M>(x);
    case 13:
        return encodeLog3G10<T, M>(x);
    case 14:
        return encodeSLog3<T, M>(x);
    case 15:
        return encodeSrgb<T, M>(x);
    case 16:
        return encodeDLog<T, M>(x);
    case 17:
        return kILog.encode<T, M>(x);
    default:
        return x;
    }
}

template <class T>
T decode(int gamma, T v) {
    return decodeWith<T, Exact>(gamma, v);
}
template <class T>
T encode(int gamma, T x) {
    return encodeWith<T, Exact>(gamma, x);
}

// The template bodies live in this file, so other files can link only against the instantiations
// named here. Another number type needs its own lines.
template float decode<float>(int, float);
template double decode<double>(int, double);
template float encode<float>(int, float);
template double encode<double>(int, double);

namespace {

// Wraps a code as a type, so that curveRow can be instantiated once per curve.
template <int Gamma>
struct FastDecode {
    [[gnu::always_inline]] static float apply(float v) { return decodeWith<float, Fast>(Gamma, v); }
};
template <int Gamma>
struct FastEncode {
    [[gnu::always_inline]] static float apply(float x) { return encodeWith<float, Fast>(Gamma, x); }
};

// The curve is fixed by the template argument, so the loop carries no choice of code per value. An
// n of 0 or less does nothing.
template <class Curve>
VELISTO_VECTOR_CLONES void curveRow(float* values, int n) {
    for (int i = 0; i < n; ++i)
        values[i] = Curve::apply(values[i]);
}

using CurveRow = void (*)(float*, int);
// Expands the codes 0 to kGammaCount - 1 in order, which makes the table index equal to the gamma
// code.
template <template <int> class Curve, std::size_t... Gamma>
constexpr std::array<CurveRow, sizeof...(Gamma)> curveRows(std::index_sequence<Gamma...>) {
    return {&curveRow<Curve<static_cast<int>(Gamma)>>...};
}
// A new gamma code needs a larger kGammaCount and a case in both switches. With the count alone
// raised, its row would pass values through as linear.
const auto kDecodeRows = curveRows<FastDecode>(std::make_index_sequence<kGammaCount>());
const auto kEncodeRows = curveRows<FastEncode>(std::make_index_sequence<kGammaCount>());

} // namespace

void decodeRow(int gamma, float* values, int n) {
    // The validity test also guards the table index. Linear and invalid codes leave the row
    // untouched, which matches what decode() returns for them.
    if (isValidGamma(gamma) && gamma != kLinearGamma)
        kDecodeRows[static_cast<std::size_t>(gamma)](values, n);
}
void encodeRow(int gamma, float* values, int n) {
    if (isValidGamma(gamma) && gamma != kLinearGamma)
        kEncodeRows[static_cast<std::size_t>(gamma)](values, n);
}

// Example with 1000 nits in and 100 out: the peaks are 10 and 1, the knee 0.5 and the range 0.5.
// For x = 1, t is 1 and end is 19, giving 0.5 + 0.5 * (1 + 1/361) / 2 = 0.7507.
float toneMap(float x, float maxInputNits, float maxOutputNits) {
    const float peakIn = maxInputNits / 100.0f;
    const float peakOut = maxOutputNits / 100.0f;
    const float knee = 0.5f * peakOut;
    // The comparisons are written negated so that a NaN value or peak also returns x unchanged.
    // Past this line peakOut is positive, so range cannot be 0, and end is greater than 1.
    if (!(x > knee) || !(peakIn > peakOut) || !(peakOut > 0))
        return x;
    // The shoulder would go on rising beyond the input peak, so the output peak is held from here
    // on.
    if (x >= peakIn)
        return peakOut;
    const float range = peakOut - knee;
    const float t = (x - knee) / range;
    const float end = (peakIn - knee) / range;
    // At t = end the fraction reduces to 1, and the result is knee + range = peakOut.
    return knee + range * t * (1.0f + t / (end * end)) / (1.0f + t);
}

} // namespace velisto::cst
