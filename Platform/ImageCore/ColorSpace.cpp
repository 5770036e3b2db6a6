#include "Platform/ImageCore/ColorSpace.h"

#include "Platform/ImageCore/ColorMath.h"
#include "Platform/ImageCore/FastMath.h"
#include "Platform/ImageCore/detail/PixelStage.h"
#include "Platform/ImageCore/detail/SrgbSimd.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace velisto {

std::string_view colorSpaceName(ColorSpaceId id) {
    switch (id) {
    case ColorSpaceId::SRGB:
        return "sRGB";
    case ColorSpaceId::LinearSRGB:
        return "Linear sRGB";
    case ColorSpaceId::DisplayP3:
        return "Display P3";
    case ColorSpaceId::LinearDisplayP3:
        return "Linear Display P3";
    case ColorSpaceId::Rec709:
        return "Rec. 709";
    case ColorSpaceId::Rec2020:
        return "Rec. 2020";
    case ColorSpaceId::LinearRec2020:
        return "Linear Rec. 2020";
    case ColorSpaceId::Rec2020HLG:
        return "Rec. 2020 HLG";
    case ColorSpaceId::Rec2020PQ:
        return "Rec. 2020 PQ";
    }
    return "sRGB";
}

Primaries colorSpacePrimaries(ColorSpaceId id) {
    switch (id) {
    case ColorSpaceId::SRGB:
    case ColorSpaceId::LinearSRGB:
    case ColorSpaceId::Rec709:
        return Primaries::SRGB;
    case ColorSpaceId::DisplayP3:
    case ColorSpaceId::LinearDisplayP3:
        return Primaries::DisplayP3;
    case ColorSpaceId::Rec2020:
    case ColorSpaceId::LinearRec2020:
    case ColorSpaceId::Rec2020HLG:
    case ColorSpaceId::Rec2020PQ:
        return Primaries::Rec2020;
    }
    return Primaries::SRGB;
}

TransferFunction colorSpaceTransfer(ColorSpaceId id) {
    switch (id) {
    case ColorSpaceId::SRGB:
    case ColorSpaceId::DisplayP3:
        return TransferFunction::SRGB;
    case ColorSpaceId::LinearSRGB:
    case ColorSpaceId::LinearDisplayP3:
    case ColorSpaceId::LinearRec2020:
        return TransferFunction::Linear;
    case ColorSpaceId::Rec709:
    case ColorSpaceId::Rec2020:
        return TransferFunction::Rec709;
    case ColorSpaceId::Rec2020HLG:
        return TransferFunction::HLG;
    case ColorSpaceId::Rec2020PQ:
        return TransferFunction::PQ;
    }
    return TransferFunction::SRGB;
}

Matrix3 multiply(const Matrix3& a, const Matrix3& b) {
    Matrix3 m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r * 3 + c] = a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c];
    return m;
}

namespace {

const colormath::Gamut& gamutOf(Primaries p) {
    switch (p) {
    case Primaries::SRGB:
        break;
    case Primaries::DisplayP3:
        return colormath::kDisplayP3Gamut;
    case Primaries::Rec2020:
        return colormath::kRec2020Gamut;
    }
    return colormath::kRec709Gamut;
}

Matrix3 toFloat(const colormath::Matrix3d& m) {
    Matrix3 out{};
    for (int i = 0; i < 9; ++i)
        out[i] = static_cast<float>(m[i / 3][i % 3]);
    return out;
}

float srgbDecodeScalar(float v) {
    const float a = std::abs(v);
    const float l = a <= 0.04045f ? a / 12.92f : std::pow((a + 0.055f) / 1.055f, 2.4f);
    return std::copysign(l, v);
}
float srgbEncodeScalar(float v) {
    const float a = std::abs(v);
    const float e = a <= 0.0031308f ? a * 12.92f : 1.055f * std::pow(a, 1.0f / 2.4f) - 0.055f;
    return std::copysign(e, v);
}
float rec709Decode(float v) {
    const float a = std::abs(v);
    const float l = a < 0.081f ? a / 4.5f : std::pow((a + 0.099f) / 1.099f, 1.0f / 0.45f);
    return std::copysign(l, v);
}
float rec709Encode(float v) {
    const float a = std::abs(v);
    const float e = a < 0.018f ? a * 4.5f : 1.099f * std::pow(a, 0.45f) - 0.099f;
    return std::copysign(e, v);
}

// BT.2100 HLG, scaled so that the 75 % signal is linear 1.0 (BT.2408).
constexpr float kHlgA = 0.17883277f, kHlgB = 0.28466892f, kHlgC = 0.55991073f;
float hlgInverseOetf(float e) {
    return e <= 0.5f ? e * e / 3.0f : (std::exp((e - kHlgC) / kHlgA) + kHlgB) / 12.0f;
}
const float kHlgReferenceWhite = hlgInverseOetf(0.75f);
float hlgDecode(float v) {
    const float a = std::abs(v);
    return std::copysign(hlgInverseOetf(a) / kHlgReferenceWhite, v);
}
float hlgEncode(float v) {
    const float a = std::abs(v) * kHlgReferenceWhite;
    const float e = a <= 1.0f / 12.0f ? std::sqrt(3.0f * a) : kHlgA * std::log(12.0f * a - kHlgB) + kHlgC;
    return std::copysign(e, v);
}

// SMPTE ST 2084, linear 1.0 = 100 cd/m2. Near the peak p - c1 and
// c2 - c3 p cancel (and the ratio is raised to the 79th power), so both
// directions work with q = p - 1 from expm1: with c1 - 1 = c3 - c2 =
// -0.1640625 exactly, (p - c1) / (c2 - c3 p) = (0.1640625 + q) /
// (0.1640625 - c3 q) and (c1 + c2 p) / (1 + c3 p) = 1 + 0.1640625 q /
// (1 + c3 + c3 q) keep the precision of q. q = -1 at 0.
constexpr float kPqM1 = 2610.0f / 16384.0f, kPqM2 = 2523.0f / 4096.0f * 128.0f,
                kPqC2 = 2413.0f / 4096.0f * 32.0f, kPqC3 = 2392.0f / 4096.0f * 32.0f, kPqGap = kPqC2 - kPqC3;
float pqDecode(float v) {
    const float q = std::expm1(std::log(std::abs(v)) / kPqM2);
    const float y = std::pow(std::max(kPqGap + q, 0.0f) / (kPqGap - kPqC3 * q), 1.0f / kPqM1);
    return std::copysign(y * 100.0f, v);
}
float pqEncode(float v) {
    const float q = std::expm1(kPqM1 * std::log(std::abs(v) / 100.0f));
    return std::copysign(std::exp(kPqM2 * std::log1p(kPqGap * q / (1.0f + kPqC3 + kPqC3 * q))), v);
}

// A positive-float table indexed by the top bits of the IEEE representation:
// kSteps entries per octave over [2^kMinExp, 2^kMaxExp), linear interpolation
// between entries. Keeps the relative error near 1e-5 for smooth power laws.
template <float (*F)(float), int kMinExp, int kMaxExp>
class OctaveTable {
public:
    static constexpr int kBits = 8;
    static constexpr int kSteps = 1 << kBits;
    OctaveTable() {
        const int n = (kMaxExp - kMinExp) * kSteps + 1;
        m_values.resize(n);
        for (int i = 0; i < n; ++i) {
            const int octave = i / kSteps, step = i % kSteps;
            const float x = std::ldexp(1.0f + static_cast<float>(step) / kSteps, kMinExp + octave);
            m_values[i] = F(x);
        }
    }
    static constexpr float lower() { return static_cast<float>(1.0 / (1ull << -kMinExp)); }
    static constexpr float upper() { return static_cast<float>(1ull << kMaxExp); }
    // x in [lower(), upper()).
    float operator()(float x) const {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
        const std::uint32_t base = static_cast<std::uint32_t>(kMinExp + 127) << 23;
        const std::uint32_t rel = bits - base;
        const std::uint32_t index = rel >> (23 - kBits);
        const float t = static_cast<float>(rel & ((1u << (23 - kBits)) - 1)) * (1.0f / (1u << (23 - kBits)));
        const float v0 = m_values[index];
        return v0 + (m_values[index + 1] - v0) * t;
    }

private:
    std::vector<float> m_values;
};

const OctaveTable<srgbEncodeScalar, -9, 4>& encodeTable() {
    static const OctaveTable<srgbEncodeScalar, -9, 4> table;
    return table;
}
const OctaveTable<srgbDecodeScalar, -5, 4>& decodeTable() {
    static const OctaveTable<srgbDecodeScalar, -5, 4> table;
    return table;
}

} // namespace

Matrix3 rgbToXyz(Primaries primaries) {
    return toFloat(colormath::rgbToXyz(gamutOf(primaries)));
}

Matrix3 primariesConversion(Primaries from, Primaries to) {
    if (from == to)
        return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    return toFloat(colormath::gamutConversion(gamutOf(from), gamutOf(to), colormath::Adaptation::None));
}

float decodeTransfer(TransferFunction transfer, float encoded) {
    switch (transfer) {
    case TransferFunction::Linear:
        return encoded;
    case TransferFunction::SRGB:
        return srgbDecodeScalar(encoded);
    case TransferFunction::Rec709:
        return rec709Decode(encoded);
    case TransferFunction::HLG:
        return hlgDecode(encoded);
    case TransferFunction::PQ:
        return pqDecode(encoded);
    }
    return encoded;
}

float encodeTransfer(TransferFunction transfer, float linear) {
    switch (transfer) {
    case TransferFunction::Linear:
        return linear;
    case TransferFunction::SRGB:
        return srgbEncodeScalar(linear);
    case TransferFunction::Rec709:
        return rec709Encode(linear);
    case TransferFunction::HLG:
        return hlgEncode(linear);
    case TransferFunction::PQ:
        return pqEncode(linear);
    }
    return linear;
}

namespace {

// The sRGB transfer of contiguous values by the fast polynomials (both
// branches computed, the linear segment picked: GCC vectorises it). Only
// for rows without values of magnitude 16 or more, or NaNs.
VELISTO_VECTOR_CLONES void srgbEncodeContiguous(float* __restrict values, int count) {
    for (int i = 0; i < count; ++i) {
        const float v = values[i];
        const float a = std::abs(v);
        const float curve = 1.055f * fastExp2(fastLog2(a) * (1.0f / 2.4f)) - 0.055f;
        values[i] = std::copysign(a <= 0.0031308f ? a * 12.92f : curve, v);
    }
}

VELISTO_VECTOR_CLONES void srgbDecodeContiguous(float* __restrict values, int count) {
    for (int i = 0; i < count; ++i) {
        const float v = values[i];
        const float a = std::abs(v);
        const float curve = fastExp2(2.4f * fastLog2((a + 0.055f) * (1.0f / 1.055f)));
        values[i] = std::copysign(a <= 0.04045f ? a * (1.0f / 12.92f) : curve, v);
    }
}

// Values at or past `upper` and NaNs take the scalar path.
VELISTO_VECTOR_CLONES bool needsScalarPath(const float* values, int count, float upper) {
    int outside = 0;
    for (int i = 0; i < count; ++i)
        outside |= !(std::abs(values[i]) < upper);
    return outside != 0;
}

} // namespace

void srgbDecodeValues(float* values, int count, int stride) {
    const auto& table = decodeTable();
    using Table = std::remove_cvref_t<decltype(table)>;
    if (stride == 1 && !needsScalarPath(values, count, Table::upper())) {
        if (!detail::srgbDecodeSimd(values, count))
            srgbDecodeContiguous(values, count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        float& v = values[i * stride];
        const float a = std::abs(v);
        float l;
        if (a <= 0.04045f)
            l = a * (1.0f / 12.92f);
        else if (a < table.upper())
            l = table(a);
        else
            l = srgbDecodeScalar(a);
        v = std::copysign(l, v);
    }
}

void srgbEncodeValues(float* values, int count, int stride) {
    const auto& table = encodeTable();
    using Table = std::remove_cvref_t<decltype(table)>;
    if (stride == 1 && !needsScalarPath(values, count, Table::upper())) {
        if (!detail::srgbEncodeSimd(values, count))
            srgbEncodeContiguous(values, count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        float& v = values[i * stride];
        const float a = std::abs(v);
        float e;
        if (a <= 0.0031308f)
            e = a * 12.92f;
        else if (a < table.upper())
            e = table(a);
        else
            e = srgbEncodeScalar(a);
        v = std::copysign(e, v);
    }
}

namespace {

// The SIMD kernels of the other transfers, for rows within the magnitudes
// they take (no NaN): BT.709 below 16 (its power fit's range), PQ's linear
// up to 10000 cd/m2 and its signal below 1, HLG's below 16.
bool simdTransfer(TransferFunction transfer, bool encode, float* values, int count) {
    switch (transfer) {
    case TransferFunction::Linear:
    case TransferFunction::SRGB:
        return false;
    case TransferFunction::Rec709:
        return !needsScalarPath(values, count, 16.0f) &&
               (encode ? detail::rec709EncodeSimd(values, count) : detail::rec709DecodeSimd(values, count));
    case TransferFunction::PQ:
        return !needsScalarPath(values, count, encode ? 100.0f : 1.0f) &&
               (encode ? detail::pqEncodeSimd(values, count) : detail::pqDecodeSimd(values, count));
    case TransferFunction::HLG:
        return !needsScalarPath(values, count, 16.0f) &&
               (encode ? detail::hlgEncodeSimd(values, count, kHlgReferenceWhite)
                       : detail::hlgDecodeSimd(values, count, kHlgReferenceWhite));
    }
    return false;
}

// Rows by the SIMD kernels where the machine has them and the row suits
// them; everything else value by value.
void transferValues(TransferFunction transfer, bool encode, float* values, int count, int stride) {
    if (transfer == TransferFunction::Linear)
        return;
    if (transfer == TransferFunction::SRGB) {
        encode ? srgbEncodeValues(values, count, stride) : srgbDecodeValues(values, count, stride);
        return;
    }
    if (stride == 1 && simdTransfer(transfer, encode, values, count))
        return;
    for (int i = 0; i < count; ++i) {
        float& v = values[i * stride];
        v = encode ? encodeTransfer(transfer, v) : decodeTransfer(transfer, v);
    }
}

} // namespace

void decodeTransferValues(TransferFunction transfer, float* values, int count, int stride) {
    transferValues(transfer, false, values, count, stride);
}

void encodeTransferValues(TransferFunction transfer, float* values, int count, int stride) {
    transferValues(transfer, true, values, count, stride);
}

ColorSpaceConverter::ColorSpaceConverter(ColorSpaceId from, ColorSpaceId to)
    : m_from(from), m_to(to), m_decode(colorSpaceTransfer(from)), m_encode(colorSpaceTransfer(to)),
      m_matrix(primariesConversion(colorSpacePrimaries(from), colorSpacePrimaries(to))) {
    m_matrixIsIdentity = colorSpacePrimaries(from) == colorSpacePrimaries(to);
    m_identity = from == to || (m_matrixIsIdentity && m_decode == m_encode);
}

namespace {

void applyTransfer(TransferFunction transfer, bool encode, float* rgba, int count) {
    if (transfer == TransferFunction::Linear)
        return;
    // Transfers act on straight colour: divide by alpha where it is partial.
    for (int i = 0; i < count; ++i) {
        float* p = rgba + 4 * i;
        const float a = p[3];
        if (a > 0 && a < 1) {
            const float k = 1.0f / a;
            p[0] *= k;
            p[1] *= k;
            p[2] *= k;
        }
    }
    for (int c = 0; c < 3; ++c)
        transferValues(transfer, encode, rgba + c, count, 4);
    for (int i = 0; i < count; ++i) {
        float* p = rgba + 4 * i;
        const float a = p[3];
        if (a < 1) {
            const float k = std::max(a, 0.0f);
            p[0] *= k;
            p[1] *= k;
            p[2] *= k;
        }
    }
}

} // namespace

void ColorSpaceConverter::convertRow(float* rgba, int count) const {
    if (m_identity)
        return;
    applyTransfer(m_decode, false, rgba, count);
    if (!m_matrixIsIdentity) {
        const Matrix3& m = m_matrix;
        for (int i = 0; i < count; ++i) {
            float* p = rgba + 4 * i;
            const float r = p[0], g = p[1], b = p[2];
            p[0] = m[0] * r + m[1] * g + m[2] * b;
            p[1] = m[3] * r + m[4] * g + m[5] * b;
            p[2] = m[6] * r + m[7] * g + m[8] * b;
        }
    }
    applyTransfer(m_encode, true, rgba, count);
}

} // namespace velisto
