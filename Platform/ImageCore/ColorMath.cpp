#include "Platform/ImageCore/ColorMath.h"

namespace velisto::colormath {

namespace {

// The cone responses, as published (Lam 1985; CIECAM02).
const Matrix3d kBradford(0.8951, 0.2664, -0.1614, -0.7502, 1.7135, 0.0367, 0.0389, -0.0685, 1.0296);
const Matrix3d kCat02(0.7328, 0.4296, -0.1624, -0.7036, 1.6975, 0.0061, 0.0030, 0.0136, 0.9834);

} // namespace

Vector3d apply(const Matrix3d& m, const Vector3d& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Matrix3d diagonal(const Vector3d& d) {
    return Matrix3d(d[0], 0, 0, 0, d[1], 0, 0, 0, d[2]);
}

Vector3d xyzOf(Chromaticity c) {
    return {c.x / c.y, 1.0, (1.0 - c.x - c.y) / c.y};
}

Matrix3d rgbToXyz(const Gamut& gamut) {
    const Vector3d r = xyzOf(gamut.red), g = xyzOf(gamut.green), b = xyzOf(gamut.blue);
    const Matrix3d columns(r[0], g[0], b[0], r[1], g[1], b[1], r[2], g[2], b[2]);
    // Imath's products read the left factor's rows against the right's
    // columns, as written here: columns * diagonal scales each column.
    return columns * diagonal(apply(columns.inverse(), xyzOf(gamut.white)));
}

Matrix3d whiteAdaptation(Chromaticity from, Chromaticity to, Adaptation adaptation) {
    if (adaptation == Adaptation::None || from == to)
        return Matrix3d();
    const Matrix3d& cone = adaptation == Adaptation::Bradford ? kBradford : kCat02;
    const Vector3d source = apply(cone, xyzOf(from));
    const Vector3d target = apply(cone, xyzOf(to));
    return cone.inverse() * diagonal({target[0] / source[0], target[1] / source[1], target[2] / source[2]}) *
           cone;
}

Matrix3d gamutConversion(const Gamut& from, const Gamut& to, Adaptation adaptation) {
    if (from == to)
        return Matrix3d();
    return rgbToXyz(to).inverse() * whiteAdaptation(from.white, to.white, adaptation) * rgbToXyz(from);
}

} // namespace velisto::colormath
