#pragma once

// The colour maths the engine and the grading kernels share, in double
// precision: 3 x 3 matrices (Imath's M33d, [row][column], acting on column
// vectors (r, g, b) through apply()), CIE chromaticities, the RGB -> XYZ
// matrix of a gamut from its primaries and white, and von Kries white
// adaptation in the Bradford or CAT02 cone space. Pure and thread-safe.

#include <Imath/ImathMatrix.h>

#include <array>

namespace velisto::colormath {

using Matrix3d = Imath::M33d;
using Vector3d = std::array<double, 3>;

// m applied to the column vector v.
Vector3d apply(const Matrix3d& m, const Vector3d& v);
Matrix3d diagonal(const Vector3d& d);

struct Chromaticity {
    double x = 0;
    double y = 0;
    bool operator==(const Chromaticity&) const = default;
};

// CIE XYZ of a chromaticity at Y = 1.
Vector3d xyzOf(Chromaticity c);

inline constexpr Chromaticity kD65{0.3127, 0.3290};

// The primaries and white of a gamut (red, green, blue, white).
struct Gamut {
    Chromaticity red;
    Chromaticity green;
    Chromaticity blue;
    Chromaticity white;
    bool operator==(const Gamut&) const = default;
};

inline constexpr Gamut kRec709Gamut{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, kD65};
inline constexpr Gamut kDisplayP3Gamut{{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, kD65};
inline constexpr Gamut kRec2020Gamut{{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, kD65};

// Linear RGB of `gamut` to CIE XYZ, Y = 1 at its white (the standard
// derivation, e.g. SMPTE RP 177).
Matrix3d rgbToXyz(const Gamut& gamut);

enum class Adaptation { None, Bradford, Cat02 };

// XYZ of colours seen under white `from` to XYZ under white `to`, by von
// Kries scaling in the cone space of `adaptation`.
Matrix3d whiteAdaptation(Chromaticity from, Chromaticity to, Adaptation adaptation);

// Linear RGB of `from` to linear RGB of `to`, whites adapted by `adaptation`.
Matrix3d gamutConversion(const Gamut& from, const Gamut& to, Adaptation adaptation);

} // namespace velisto::colormath
