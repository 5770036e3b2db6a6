#pragma once

// Colour spaces of images, buffers and files.
//
// The engine works in one WORKING SPACE: extended linear sRGB (sRGB / Rec. 709
// primaries, D65 white, linear light, values below 0 and above 1 allowed), the
// space of ColorSpaceId::LinearSRGB. Buffers and files carry one of the ids
// below; a render converts its source buffers into the working space and its
// result into the destination's space.
//
// Transfer functions are extended to the whole real line by odd symmetry
// (f(-x) = -f(x)), so out-of-gamut colours survive a round trip. Scale of
// the HDR transfers: linear 1.0 is reference white: 100 cd/m2 for PQ (PQ
// signal 1.0 = 10000 cd/m2 = linear 100), and the 75 % HLG signal for HLG
// (HLG peak = linear 3.77), after ITU-R BT.2408.

#include <array>
#include <string_view>

namespace velisto {

enum class ColorSpaceId {
    SRGB,       // sRGB primaries, sRGB transfer
    LinearSRGB, // sRGB primaries, linear: the working space
    DisplayP3,  // P3 primaries, D65, sRGB transfer
    LinearDisplayP3,
    Rec709,  // BT.709 primaries and transfer (video)
    Rec2020, // BT.2020 primaries, BT.709-style transfer (SDR)
    LinearRec2020,
    Rec2020HLG, // BT.2100 HLG
    Rec2020PQ,  // BT.2100 PQ
};

inline constexpr ColorSpaceId kWorkingColorSpace = ColorSpaceId::LinearSRGB;

std::string_view colorSpaceName(ColorSpaceId id);

enum class Primaries { SRGB, DisplayP3, Rec2020 };
enum class TransferFunction { Linear, SRGB, Rec709, HLG, PQ };

Primaries colorSpacePrimaries(ColorSpaceId id);
TransferFunction colorSpaceTransfer(ColorSpaceId id);

// Row-major 3 x 3 matrix acting on column vectors (r, g, b).
using Matrix3 = std::array<float, 9>;
Matrix3 multiply(const Matrix3& a, const Matrix3& b);
// RGB of `primaries` (D65) to CIE XYZ.
Matrix3 rgbToXyz(Primaries primaries);
// Linear RGB of `from` to linear RGB of `to` (identity when equal).
Matrix3 primariesConversion(Primaries from, Primaries to);

// Encoded signal -> linear light, and back (scalar reference versions).
float decodeTransfer(TransferFunction transfer, float encoded);
float encodeTransfer(TransferFunction transfer, float linear);

// Luma weights of the BT.709 primaries, the working space's luminance.
inline constexpr std::array<float, 3> kRec709Luma = {0.2126f, 0.7152f, 0.0722f};

// Converts premultiplied RGBA rows between two colour spaces. Made once per
// recipe node; convertRow() is const and thread-safe. Transfers are applied
// to unpremultiplied colour; alpha is kept.
class ColorSpaceConverter {
public:
    ColorSpaceConverter(ColorSpaceId from, ColorSpaceId to);
    ColorSpaceId from() const { return m_from; }
    ColorSpaceId to() const { return m_to; }
    bool isIdentity() const { return m_identity; }
    void convertRow(float* rgba, int count) const;

private:
    ColorSpaceId m_from;
    ColorSpaceId m_to;
    TransferFunction m_decode;
    TransferFunction m_encode;
    Matrix3 m_matrix;
    bool m_matrixIsIdentity = true;
    bool m_identity = true;
};

// Fast vectorisable sRGB transfer over a row of `count` unpremultiplied
// values (no alpha), accurate to about 1e-5; extended by odd symmetry.
void srgbDecodeValues(float* values, int count, int stride);
void srgbEncodeValues(float* values, int count, int stride);

// Any transfer over a row of unpremultiplied values, as decodeTransfer()
// and encodeTransfer() of each: sRGB as above; the video transfers in SIMD
// where the machine has it, within 6e-7 of the value (BT.709), 4e-6 (HLG)
// and 1e-5 (PQ) of the scalar functions. Rows with a NaN, or magnitudes
// the kernels do not take (16 or more; PQ's linear 100 and signal 1), run
// the scalar functions.
void decodeTransferValues(TransferFunction transfer, float* values, int count, int stride = 1);
void encodeTransferValues(TransferFunction transfer, float* values, int count, int stride = 1);

} // namespace velisto
