#include "Platform/ImageCore/detail/SrgbSimd.h"
#include "Platform/ImageCore/ColorSpace.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>

// The kernels are compiled once for each vector unit Highway targets and the
// widest the CPU has is chosen at run time. They work in blocks of the
// unit's width and need fused multiply-adds, so only units of 256 bits or
// more with FMA run them (AVX2 in blocks of 8, AVX-512 in blocks of 16); on
// the others every function returns false. Each lane's arithmetic is the
// same on both, so both give the same bits.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "Platform/ImageCore/detail/SrgbSimd.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/cache_control.h>
#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

// ---- Tables, once -----------------------------------------------------------

#ifndef VELISTO_SRGB_SIMD_TABLES
#define VELISTO_SRGB_SIMD_TABLES

namespace velisto::detail::srgb {

// m^p for m in [1, 2) as a polynomial of t = m - 1, constant term first:
// least-squares fits of the relative error, below 2.8e-7 (5 / 12) and
// 1.9e-7 (2.4) evaluated in float.
constexpr float kPowFiveTwelfths[7] = {1.000000119e+00f, 4.166482985e-01f,  -1.211934239e-01f,
                                       6.181722507e-02f, -3.337694332e-02f, 1.379882451e-02f,
                                       -2.854516264e-03f};
constexpr float kPowTwelveFifths[7] = {1.000000000e+00f, 2.399996996e+00f,  1.680060029e+00f,
                                       2.235514671e-01f, -3.200045228e-02f, 7.680957671e-03f,
                                       -1.257572672e-03f};
// The same fits for BT.709's 0.45 and 1 / 0.45: below 2.6e-7 and 1.4e-7.
constexpr float kPowNineTwentieths[7] = {1.000000157e+00f, 4.499823188e-01f,  -1.234269630e-01f,
                                         6.168982421e-02f, -3.296770441e-02f, 1.356132048e-02f,
                                         -2.798910990e-03f};
constexpr float kPowTwentyNinths[7] = {1.000000016e+00f, 2.222220131e+00f,  1.358067077e+00f,
                                       1.002798037e-01f, -1.844135314e-02f, 4.802983892e-03f,
                                       -8.125747597e-04f};

// The piecewise transfers: encoded = scale a^exponent - offset above
// the linear knee, slope a up to it; the decode is the inverse, from the
// encoded knee. `kneeOnLine`: the knee itself takes the line (sRGB) or the
// power segment (BT.709), as the scalar formulas do.
struct Curve {
    double exponent;
    float scale;
    float offset; // scale - 1
    float slope;
    float linearKnee;
    float encodedKnee;
    bool kneeOnLine;
    const float (&encodePower)[7];
    const float (&decodePower)[7];
};
inline constexpr Curve kSrgbCurve{5.0 / 12.0, 1.055f, 0.055f,           12.92f,          0.0031308f,
                                  0.04045f,   true,   kPowFiveTwelfths, kPowTwelveFifths};
inline constexpr Curve kRec709Curve{
    0.45, 1.099f, 0.099f, 4.5f, 0.018f, 0.081f, false, kPowNineTwentieths, kPowTwentyNinths};

// factor * 2^(p e) by the biased exponent E = e + 127 of x, at index E mod
// 16 for E in [115, 130] (x in [2^-12, 16)), or E mod 8 for E in [120, 127]
// (x in [2^-7, 1]): the exponent bits index the table as they stand.
struct ScaleTable {
    alignas(64) float v[16];
};
inline ScaleTable scaleTable(double p, double factor, int firstE, int entries) {
    ScaleTable t{};
    for (int j = 0; j < entries; ++j) {
        const int e = firstE + ((j - firstE) % entries + entries) % entries - 127;
        t.v[j] = static_cast<float>(factor * std::exp2(p * e));
    }
    return t;
}
// The encode's curve is scale x^exponent - offset: the factor goes in the table.
template <const Curve& kCurve>
const ScaleTable& encodeScales() {
    static const ScaleTable table = scaleTable(kCurve.exponent, kCurve.scale, 115, 16);
    return table;
}
template <const Curve& kCurve>
const ScaleTable& decodeScales() {
    static const ScaleTable table = scaleTable(1.0 / kCurve.exponent, 1.0, 115, 16);
    return table;
}
inline const ScaleTable& decodeScalesToOne() {
    static const ScaleTable table = scaleTable(2.4, 1.0, 120, 8);
    return table;
}
// The code scale of the writes folded in: 1.055 max 2^(5e/12).
template <int kMaxCode>
const ScaleTable& codeScales() {
    static const ScaleTable table = scaleTable(5.0 / 12.0, 1.055 * kMaxCode, 115, 16);
    return table;
}

// The widest block the kernels work in: 16 lanes of AVX-512.
constexpr int kMaxBlock = 16;

// The longest chain of opaque steps the block kernel runs.
constexpr int kMaxOpaqueSteps = 8;

// The steps' constants, each broadcast over a block.
struct OpaqueSteps {
    const OpaqueColorStep* steps = nullptr;
    int count = 0;
    alignas(64) float k[kMaxOpaqueSteps][12][kMaxBlock];
};

// A planar row of the last pixels of `row` that fill no whole block, in one
// local block of `size`.
struct TailRow {
    alignas(64) float r[kMaxBlock] = {};
    alignas(64) float g[kMaxBlock] = {};
    alignas(64) float b[kMaxBlock] = {};
    alignas(64) float a[kMaxBlock] = {};
    PlanarRow row(int size) { return {r, g, b, a, size, 0, 0}; }
};

} // namespace velisto::detail::srgb

#endif

// ---- Kernels, once per target -----------------------------------------------

HWY_BEFORE_NAMESPACE();
namespace velisto::detail::srgb::HWY_NAMESPACE {

#if HWY_ARCH_X86 && HWY_NATIVE_FMA && HWY_MAX_BYTES >= 32
#define VELISTO_SRGB_KERNELS 1

namespace hn = hwy::HWY_NAMESPACE;

// Blocks of the unit's width: 8 lanes of AVX2, 16 of AVX-512.
using Wide = hn::CappedTag<float, kMaxBlock>;

template <class D>
constexpr int kLanes = static_cast<int>(hn::MaxLanes(D()));

// x^p = P(m - 1) * scale(e) for positive x within the table's exponents;
// other lanes give some finite value. The loops are bound by the multiply
// units, so the polynomial is Horner's (fewest multiplies) and constant
// factors live in the tables, held in registers (one of 16 lanes, or two
// of 8).
template <class D>
struct Power {
    hn::Vec<D> c[7];
    hn::Vec<D> low;
    hn::Vec<D> high;
};

template <class D>
struct PowerParts {
    hn::Vec<D> polynomial;
    hn::Vec<D> scale;
};

template <class D>
HWY_INLINE Power<D> makePower(D d, const float (&coefficients)[7], const ScaleTable& scales) {
    Power<D> p;
    for (int i = 0; i < 7; ++i)
        p.c[i] = hn::Set(d, coefficients[i]);
    p.low = hn::Load(d, scales.v);
    p.high = kLanes<D> == 8 ? hn::Load(d, scales.v + 8) : p.low;
    return p;
}

// kWide: the table of 16 (else of 8) entries.
template <bool kWide, class D>
HWY_INLINE PowerParts<D> powerParts(D d, const Power<D>& p, hn::Vec<D> x) {
    const hn::RebindToUnsigned<D> du;
    const hn::RebindToSigned<D> di;
    const auto bits = hn::BitCast(du, x);
    const auto m = hn::BitCast(d, hn::Or(hn::And(bits, hn::Set(du, 0x7fffffu)), hn::Set(du, 0x3f800000u)));
    const auto t = hn::Sub(m, hn::Set(d, 1.0f));
    auto q = p.c[6];
    for (int i = 5; i >= 0; --i)
        q = hn::MulAdd(q, t, p.c[i]);
    const auto exponent = hn::ShiftRight<23>(bits);
    if constexpr (kLanes<D> >= 16) { // the low 4 (or 3) bits of E pick the entry
        const auto e =
            hn::IndicesFromVec(d, hn::BitCast(di, hn::And(exponent, hn::Set(du, kWide ? 15u : 7u))));
        return {q, hn::TableLookupLanes(p.low, e)};
    } else {
        // The low 3 bits of E pick the entry of each half.
        const auto e = hn::IndicesFromVec(d, hn::BitCast(di, hn::And(exponent, hn::Set(du, 7u))));
        const auto low = hn::TableLookupLanes(p.low, e);
        if constexpr (!kWide)
            return {q, low};
        // Entries 8..15 where bit 3 of E (bit 26 of x, moved to the sign bit) is set.
        const auto high = hn::TableLookupLanes(p.high, e);
        return {q, hn::IfNegativeThenElse(hn::BitCast(d, hn::ShiftLeft<5>(bits)), high, low)};
    }
}

// Whether v lies on the linear segment, below `knee` (or at it).
template <const Curve& kCurve, class D>
HWY_INLINE auto onLine(hn::Vec<D> v, hn::Vec<D> knee) {
    if constexpr (kCurve.kneeOnLine)
        return hn::Le(v, knee);
    else
        return hn::Lt(v, knee);
}

// Non-negative linear a < 16 -> encoded.
template <const Curve& kCurve, class D>
HWY_INLINE hn::Vec<D> encodePositive(D d, const Power<D>& p, hn::Vec<D> a) {
    const PowerParts<D> x = powerParts<true>(d, p, a);
    const auto curve = hn::MulAdd(x.polynomial, x.scale, hn::Set(d, -kCurve.offset));
    const auto linear = hn::Mul(a, hn::Set(d, kCurve.slope));
    return hn::IfThenElse(onLine<kCurve, D>(a, hn::Set(d, kCurve.linearKnee)), linear, curve);
}

// Encoded values v = code / unit (unit 1 for floats) -> linear:
// ((v + offset) / scale)^(1 / exponent), or v / slope up to the knee.
template <class D>
struct Decoder {
    Power<D> p;
    hn::Vec<D> toBase;   // 1 / (scale unit)
    hn::Vec<D> offset;   // offset / scale
    hn::Vec<D> toLinear; // 1 / (slope unit)
    hn::Vec<D> knee;     // encoded knee x unit
    bool wide;           // values up to 16 units, else up to 1 unit (sRGB only)
};

template <const Curve& kCurve, class D>
HWY_INLINE Decoder<D> makeDecoder(D d, float unit, bool wide) {
    return {makePower(d, kCurve.decodePower, wide ? decodeScales<kCurve>() : decodeScalesToOne()),
            hn::Set(d, 1.0f / (kCurve.scale * unit)),
            hn::Set(d, kCurve.offset / kCurve.scale),
            hn::Set(d, 1.0f / (kCurve.slope * unit)),
            hn::Set(d, kCurve.encodedKnee * unit),
            wide};
}

// Non-negative v below 16 units (up to 1 unit without the wide table).
template <const Curve& kCurve, class D>
HWY_INLINE hn::Vec<D> decodePositive(D d, const Decoder<D>& decoder, hn::Vec<D> v) {
    const auto base = hn::MulAdd(v, decoder.toBase, decoder.offset);
    const PowerParts<D> x =
        decoder.wide ? powerParts<true>(d, decoder.p, base) : powerParts<false>(d, decoder.p, base);
    const auto curve = hn::Mul(x.polynomial, x.scale);
    const auto linear = hn::Mul(v, decoder.toLinear);
    return hn::IfThenElse(onLine<kCurve, D>(v, decoder.knee), linear, curve);
}

template <const Curve& kCurve, bool kEncode>
void transferBlocks(float* values, int blocks) {
    const Wide d;
    const Power<Wide> encoder = makePower(d, kCurve.encodePower, encodeScales<kCurve>());
    const Decoder<Wide> decoder = makeDecoder<kCurve>(d, 1.0f, true);
    const auto sign = hn::Set(d, -0.0f);
    for (int i = 0; i < kLanes<Wide> * blocks; i += kLanes<Wide>) {
        const auto v = hn::LoadU(d, values + i);
        const auto a = hn::AndNot(sign, v);
        const auto out =
            kEncode ? encodePositive<kCurve>(d, encoder, a) : decodePositive<kCurve>(d, decoder, a);
        hn::StoreU(hn::Or(out, hn::And(v, sign)), d, values + i);
    }
}

// Runs `blocks(values, n)` over the whole blocks of `count` values; the
// last values that fill no whole block go through a zero-padded block, so
// that every value takes the same arithmetic whatever the row length.
template <class Blocks>
bool inBlocks(float* values, int count, Blocks blocks) {
    constexpr int kBlock = kLanes<Wide>;
    const int whole = count / kBlock;
    blocks(values, whole);
    if (const int rest = count % kBlock) {
        float block[kMaxBlock] = {};
        std::copy(values + kBlock * whole, values + count, block);
        blocks(block, 1);
        std::copy(block, block + rest, values + kBlock * whole);
    }
    return true;
}

template <const Curve& kCurve, bool kEncode>
bool transfer(float* values, int count) {
    return inBlocks(values, count, transferBlocks<kCurve, kEncode>);
}

bool encodeValues(float* values, int count) {
    return transfer<kSrgbCurve, true>(values, count);
}
bool decodeValues(float* values, int count) {
    return transfer<kSrgbCurve, false>(values, count);
}
bool rec709EncodeValues(float* values, int count) {
    return transfer<kRec709Curve, true>(values, count);
}
bool rec709DecodeValues(float* values, int count) {
    return transfer<kRec709Curve, false>(values, count);
}

// ---- HDR transfers ----------------------------------------------------------

// The HDR transfers by Highway's exp and log (errors of 1 and 4 ulp), as
// the scalar formulas of ColorSpace.cpp write them: x^p = e^(p ln x), 0 for
// x = 0. Every lane is taken to be non-negative and finite.
template <class D>
HWY_INLINE hn::Vec<D> power(D d, hn::Vec<D> x, float p) {
    const auto zero = hn::Zero(d);
    return hn::IfThenZeroElse(hn::Le(x, zero), hn::Exp(d, hn::Mul(hn::Set(d, p), hn::Log(d, x))));
}

// SMPTE ST 2084, linear 1.0 = 100 cd/m2.
constexpr float kPqM1 = 2610.0f / 16384.0f, kPqM2 = 2523.0f / 4096.0f * 128.0f, kPqC1 = 3424.0f / 4096.0f,
                kPqC2 = 2413.0f / 4096.0f * 32.0f, kPqC3 = 2392.0f / 4096.0f * 32.0f;

// Both directions work with q = p - 1 from expm1, p the signal raised to
// 1 / m2 (or linear / 100 to m1): near the peak, p - c1 and c2 - c3 p
// cancel, and c1 - 1 = c3 - c2 = -0.1640625 exactly, so
// (c1 + c2 p) / (1 + c3 p) = 1 + 0.1640625 q / (1 + c3 + c3 q) and
// (p - c1) / (c2 - c3 p) = (0.1640625 + q) / (0.1640625 - c3 q) keep the
// precision of q. q = -1 at 0.
constexpr float kPqGap = kPqC2 - kPqC3;

template <class D>
HWY_INLINE hn::Vec<D> powerMinusOne(D d, hn::Vec<D> x, float p) {
    const auto q = hn::Expm1(d, hn::Mul(hn::Set(d, p), hn::Log(d, x)));
    return hn::IfThenElse(hn::Le(x, hn::Zero(d)), hn::Set(d, -1.0f), q);
}

template <class D>
HWY_INLINE hn::Vec<D> pqEncode(D d, hn::Vec<D> a) {
    const auto q = powerMinusOne(d, hn::Mul(a, hn::Set(d, 1.0f / 100.0f)), kPqM1);
    const auto above =
        hn::Div(hn::Mul(hn::Set(d, kPqGap), q), hn::MulAdd(hn::Set(d, kPqC3), q, hn::Set(d, 1.0f + kPqC3)));
    return hn::Exp(d, hn::Mul(hn::Set(d, kPqM2), hn::Log1p(d, above)));
}

template <class D>
HWY_INLINE hn::Vec<D> pqDecode(D d, hn::Vec<D> a) {
    const auto q = powerMinusOne(d, a, 1.0f / kPqM2);
    const auto above = hn::Max(hn::Add(q, hn::Set(d, kPqGap)), hn::Zero(d));
    const auto y =
        power(d, hn::Div(above, hn::NegMulAdd(hn::Set(d, kPqC3), q, hn::Set(d, kPqGap))), 1.0f / kPqM1);
    return hn::Mul(y, hn::Set(d, 100.0f));
}

// BT.2100 HLG, scaled so that the 75 % signal is linear 1.0.
constexpr float kHlgA = 0.17883277f, kHlgB = 0.28466892f, kHlgC = 0.55991073f;

template <class D>
HWY_INLINE hn::Vec<D> hlgEncode(D d, hn::Vec<D> linear, float referenceWhite) {
    const auto a = hn::Mul(linear, hn::Set(d, referenceWhite));
    const auto low = hn::Sqrt(hn::Mul(hn::Set(d, 3.0f), a));
    const auto high =
        hn::MulAdd(hn::Set(d, kHlgA), hn::Log(d, hn::MulSub(hn::Set(d, 12.0f), a, hn::Set(d, kHlgB))),
                   hn::Set(d, kHlgC));
    return hn::IfThenElse(hn::Le(a, hn::Set(d, 1.0f / 12.0f)), low, high);
}

template <class D>
HWY_INLINE hn::Vec<D> hlgDecode(D d, hn::Vec<D> e, float referenceWhite) {
    const auto low = hn::Mul(hn::Mul(e, e), hn::Set(d, 1.0f / 3.0f));
    const auto high =
        hn::Mul(hn::Add(hn::Exp(d, hn::Mul(hn::Sub(e, hn::Set(d, kHlgC)), hn::Set(d, 1.0f / kHlgA))),
                        hn::Set(d, kHlgB)),
                hn::Set(d, 1.0f / 12.0f));
    return hn::Div(hn::IfThenElse(hn::Le(e, hn::Set(d, 0.5f)), low, high), hn::Set(d, referenceWhite));
}

enum class Hdr { PqEncode, PqDecode, HlgEncode, HlgDecode };

// `referenceWhite`: HLG's inverse OETF of the 75 % signal.
template <Hdr kTransfer>
void hdrBlocks(float* values, int blocks, float referenceWhite) {
    const Wide d;
    const auto sign = hn::Set(d, -0.0f);
    for (int i = 0; i < kLanes<Wide> * blocks; i += kLanes<Wide>) {
        const auto v = hn::LoadU(d, values + i);
        const auto a = hn::AndNot(sign, v);
        hn::Vec<Wide> out;
        if constexpr (kTransfer == Hdr::PqEncode)
            out = pqEncode(d, a);
        else if constexpr (kTransfer == Hdr::PqDecode)
            out = pqDecode(d, a);
        else if constexpr (kTransfer == Hdr::HlgEncode)
            out = hlgEncode(d, a, referenceWhite);
        else
            out = hlgDecode(d, a, referenceWhite);
        hn::StoreU(hn::Or(out, hn::And(v, sign)), d, values + i);
    }
}

template <Hdr kTransfer>
bool hdr(float* values, int count, float referenceWhite) {
    return inBlocks(values, count,
                    [referenceWhite](float* v, int n) { hdrBlocks<kTransfer>(v, n, referenceWhite); });
}

bool pqEncodeValues(float* values, int count) {
    return hdr<Hdr::PqEncode>(values, count, 1.0f);
}
bool pqDecodeValues(float* values, int count) {
    return hdr<Hdr::PqDecode>(values, count, 1.0f);
}
bool hlgEncodeValues(float* values, int count, float referenceWhite) {
    return hdr<Hdr::HlgEncode>(values, count, referenceWhite);
}
bool hlgDecodeValues(float* values, int count, float referenceWhite) {
    return hdr<Hdr::HlgDecode>(values, count, referenceWhite);
}

// ---- Packed codes -----------------------------------------------------------

// Colour codes up to kMaxCode -> linear; alpha code -> code / max, divided
// so that the full code gives exactly 1.
template <int kMaxCode>
struct CodeDecoder {
    Wide d;
    Decoder<Wide> decoder;
    hn::Vec<Wide> maxCode;

    // Written out, so that it is built for the unit as the kernels are.
    CodeDecoder()
        : decoder(makeDecoder<kSrgbCurve>(d, static_cast<float>(kMaxCode), false)),
          maxCode(hn::Set(d, static_cast<float>(kMaxCode))) {}

    template <class VU>
    HWY_INLINE hn::Vec<Wide> linear(VU code) const {
        const hn::RebindToSigned<Wide> di;
        return decodePositive<kSrgbCurve>(d, decoder, hn::ConvertTo(d, hn::BitCast(di, code)));
    }

    template <class VU>
    HWY_INLINE void store(VU r, VU g, VU b, VU a, const PlanarRow& row, int i) const {
        const hn::RebindToSigned<Wide> di;
        hn::StoreU(linear(r), d, row.r + i);
        hn::StoreU(linear(g), d, row.g + i);
        hn::StoreU(linear(b), d, row.b + i);
        hn::StoreU(hn::Div(hn::ConvertTo(d, hn::BitCast(di, a)), maxCode), d, row.a + i);
    }
};

// A block of 16-bit pixels as words (g << 16 | r) and (a << 16 | b).
template <class DU>
HWY_INLINE std::pair<hn::Vec<DU>, hn::Vec<DU>> load16(DU du, const std::uint16_t* p) {
    // Each pixel is two words in memory, in that order.
    const auto v0 = hn::LoadU(du, reinterpret_cast<const std::uint32_t*>(p));
    const auto v1 = hn::LoadU(du, reinterpret_cast<const std::uint32_t*>(p + 2 * kLanes<DU>));
    return {hn::ConcatEven(du, v1, v0), hn::ConcatOdd(du, v1, v0)};
}

// `ahead`: codes from each block to the lines to prefetch (0: none); eight
// 16-bit pixels are one cache line.
void read16Blocks(const std::uint16_t* p, const PlanarRow& row, int blocks, std::ptrdiff_t ahead) {
    const CodeDecoder<65535> codes;
    const hn::RebindToUnsigned<Wide> du;
    constexpr int kBlock = kLanes<Wide>;
    const auto low16 = hn::Set(du, 0xffffu);
    for (int i = 0; i < kBlock * blocks; i += kBlock) {
        if (ahead)
            for (int line = 0; line < kBlock; line += 8)
                hwy::Prefetch(p + 4 * (i + line) + ahead);
        const auto [rg, ba] = load16(du, p + 4 * i);
        codes.store(hn::And(rg, low16), hn::ShiftRight<16>(rg), hn::And(ba, low16), hn::ShiftRight<16>(ba),
                    row, i);
    }
}

void read8Blocks(const std::uint8_t* p, const PlanarRow& row, int blocks, bool redFirst,
                 std::ptrdiff_t ahead) {
    const CodeDecoder<255> codes;
    const hn::RebindToUnsigned<Wide> du;
    constexpr int kBlock = kLanes<Wide>;
    const auto low8 = hn::Set(du, 0xffu);
    for (int i = 0; i < kBlock * blocks; i += kBlock) {
        if (ahead && i % 16 == 0) // sixteen pixels a line
            hwy::Prefetch(p + 4 * i + ahead);
        const auto v = hn::LoadU(du, reinterpret_cast<const std::uint32_t*>(p + 4 * i));
        const auto first = hn::And(v, low8);
        const auto g = hn::And(hn::ShiftRight<8>(v), low8);
        const auto third = hn::And(hn::ShiftRight<16>(v), low8);
        const auto a = hn::ShiftRight<24>(v);
        codes.store(redFirst ? first : third, g, redFirst ? third : first, a, row, i);
    }
}

// Linear colour -> code: clamped to [0, 1] (NaN to 0), encoded, rounded:
// the code scale and the rounding folded into the table and the constants,
// (1.055 max 2^(5e/12)) P(m - 1) + (0.5 - 0.055 max), or 12.92 max a + 0.5.
template <class D>
struct Encoder {
    Power<D> p;
    hn::Vec<D> curveOffset;
    hn::Vec<D> linearScale;
};

template <int kMaxCode, class D>
HWY_INLINE Encoder<D> makeEncoder(D d) {
    return {makePower(d, kPowFiveTwelfths, codeScales<kMaxCode>()), hn::Set(d, 0.5f - 0.055f * kMaxCode),
            hn::Set(d, 12.92f * kMaxCode)};
}

// The code, plus the bias 0x4b000000 in its top bits: the writes shift the
// bias out of the words or cover it with the full alpha code, so no lane
// pays for removing it.
template <class D>
HWY_INLINE hn::Vec<hn::RebindToUnsigned<D>> biasedCode(D d, const Encoder<D>& e, hn::Vec<D> v) {
    // Min(1, v) keeps NaN, and Max(., 0) then makes it 0 (as any value
    // below 0): those take the linear piece and the code 0. The encode of 1
    // is within 3e-7 of 1, so no code passes the full code.
    const auto a = hn::Max(hn::Min(hn::Set(d, 1.0f), v), hn::Zero(d));
    const PowerParts<D> x = powerParts<true>(d, e.p, a);
    const auto curve = hn::MulAdd(x.polynomial, x.scale, e.curveOffset);
    const auto linear = hn::MulAdd(a, e.linearScale, hn::Set(d, 0.5f));
    const auto code = hn::IfThenElse(hn::Le(a, hn::Set(d, 0.0031308f)), linear, curve);
    // The code in [0.5, max + 0.5) truncated: its floor is an integer below
    // 2^23, so floor + 2^23 holds it in the low mantissa bits.
    return hn::BitCast(hn::RebindToUnsigned<D>(), hn::Add(hn::Floor(code), hn::Set(d, 8388608.0f)));
}

template <class D>
HWY_INLINE hn::Vec<hn::RebindToUnsigned<D>> biasedCode(D d, const Encoder<D>& e, const float* values, int i) {
    return biasedCode(d, e, hn::LoadU(d, values + i));
}

template <bool kStream, class DU>
HWY_INLINE void store(DU du, hn::Vec<DU> v, std::uint32_t* p) {
    if constexpr (kStream)
        hn::Stream(v, du, p);
    else
        hn::StoreU(v, du, p);
}

// One block of opaque linear colour as 16-bit codes at `p`.
template <bool kStream>
HWY_INLINE void write16Block(const Encoder<Wide>& e, hn::Vec<Wide> r, hn::Vec<Wide> g, hn::Vec<Wide> b,
                             std::uint16_t* p) {
    const Wide d;
    const hn::RebindToUnsigned<Wide> du;
    constexpr int kBlock = kLanes<Wide>;
    const auto low16 = hn::Set(du, 0xffffu);
    const auto rg = hn::Or(hn::And(biasedCode(d, e, r), low16), hn::ShiftLeft<16>(biasedCode(d, e, g)));
    const auto ba = hn::Or(biasedCode(d, e, b), hn::Set(du, 0xffffu << 16));
    // Each 128-bit block of `low` holds pixels 4k, 4k + 1, of `high`
    // 4k + 2, 4k + 3; the halves of the two in turn hold them all.
    const auto low = hn::InterleaveLower(du, rg, ba);
    const auto high = hn::InterleaveUpper(du, rg, ba);
    auto first = hn::ConcatLowerLower(du, high, low);
    auto second = hn::ConcatUpperUpper(du, high, low);
    if constexpr (kBlock == 16) { // blocks 0, 2 | 1, 3 of each half into order
        alignas(64) static constexpr std::int32_t kOrder[16] = {0, 1, 2, 3, 8,  9,  10, 11,
                                                                4, 5, 6, 7, 12, 13, 14, 15};
        const auto order = hn::SetTableIndices(du, kOrder);
        first = hn::TableLookupLanes(first, order);
        second = hn::TableLookupLanes(second, order);
    }
    auto* words = reinterpret_cast<std::uint32_t*>(p);
    store<kStream>(du, first, words);
    store<kStream>(du, second, words + kBlock);
}

template <bool kStream>
void write16Blocks(std::uint16_t* p, const PlanarRow& row, int blocks) {
    const Wide d;
    constexpr int kBlock = kLanes<Wide>;
    const Encoder<Wide> e = makeEncoder<65535>(d);
    for (int i = 0; i < kBlock * blocks; i += kBlock)
        write16Block<kStream>(e, hn::LoadU(d, row.r + i), hn::LoadU(d, row.g + i), hn::LoadU(d, row.b + i),
                              p + 4 * i);
}

template <bool kStream>
void write8Blocks(std::uint8_t* p, const PlanarRow& row, int blocks, bool redFirst) {
    const Wide d;
    const hn::RebindToUnsigned<Wide> du;
    constexpr int kBlock = kLanes<Wide>;
    const Encoder<Wide> e = makeEncoder<255>(d);
    const auto alpha = hn::Set(du, 0xffu << 24);
    const float* first = redFirst ? row.r : row.b;
    const float* third = redFirst ? row.b : row.r;
    for (int i = 0; i < kBlock * blocks; i += kBlock) {
        auto v = hn::Or(biasedCode(d, e, first, i), hn::ShiftLeft<8>(biasedCode(d, e, row.g, i)));
        v = hn::Or(v, hn::ShiftLeft<16>(biasedCode(d, e, third, i)));
        store<kStream>(du, hn::Or(v, alpha), reinterpret_cast<std::uint32_t*>(p + 4 * i));
    }
}

// Runs `blocks(pixels, planar, n)` over the whole blocks of kBlock pixels of
// four codes of T, then over the rest padded to a block.
template <int kBlock, class T, class Blocks>
void readInBlocks(const T* p, const PlanarRow& row, Blocks blocks) {
    const int whole = row.count / kBlock;
    blocks(p, row, whole);
    if (const int rest = row.count % kBlock) {
        T codes[4 * kMaxBlock] = {};
        std::copy(p + 4 * kBlock * whole, p + 4 * kBlock * whole + 4 * rest, codes);
        TailRow tail;
        blocks(codes, tail.row(kBlock), 1);
        const int at = kBlock * whole;
        std::copy(tail.r, tail.r + rest, row.r + at);
        std::copy(tail.g, tail.g + rest, row.g + at);
        std::copy(tail.b, tail.b + rest, row.b + at);
        std::copy(tail.a, tail.a + rest, row.a + at);
    }
}

// `tailBlocks` writes the padded block into local memory: no streaming there.
template <int kBlock, class T, class Blocks, class TailBlocks>
void writeInBlocks(T* p, const PlanarRow& row, Blocks blocks, TailBlocks tailBlocks) {
    const int whole = row.count / kBlock;
    blocks(p, row, whole);
    if (const int rest = row.count % kBlock) {
        const int at = kBlock * whole;
        TailRow tail;
        std::copy(row.r + at, row.r + row.count, tail.r);
        std::copy(row.g + at, row.g + row.count, tail.g);
        std::copy(row.b + at, row.b + row.count, tail.b);
        std::copy(row.a + at, row.a + row.count, tail.a);
        alignas(64) T codes[4 * kMaxBlock];
        tailBlocks(codes, tail.row(kBlock), 1);
        std::copy(codes, codes + 4 * rest, p + 4 * kBlock * whole);
    }
}

// The padded tail block prefetches nothing (its codes are a local copy).
bool read16(const std::uint16_t* rgba, const PlanarRow& row, std::ptrdiff_t prefetchAhead) {
    readInBlocks<kLanes<Wide>>(rgba, row,
                               [rgba, prefetchAhead](const std::uint16_t* p, const PlanarRow& r, int n) {
                                   read16Blocks(p, r, n, p == rgba ? prefetchAhead : 0);
                               });
    return true;
}

bool read8(const std::uint8_t* pixels, const PlanarRow& row, bool redFirst, std::ptrdiff_t prefetchAhead) {
    readInBlocks<kLanes<Wide>>(
        pixels, row, [pixels, redFirst, prefetchAhead](const std::uint8_t* p, const PlanarRow& r, int n) {
            read8Blocks(p, r, n, redFirst, p == pixels ? prefetchAhead : 0);
        });
    return true;
}

// Streaming stores need addresses aligned to the vector; the flush orders
// them before the stores that tell other threads the rows are done.
bool write16(std::uint16_t* rgba, const PlanarRow& row, bool streaming) {
    const auto cached = [](std::uint16_t* p, const PlanarRow& r, int n) { write16Blocks<false>(p, r, n); };
    if (streaming && reinterpret_cast<std::uintptr_t>(rgba) % (4 * kLanes<Wide>) == 0) {
        writeInBlocks<kLanes<Wide>>(
            rgba, row, [](std::uint16_t* p, const PlanarRow& r, int n) { write16Blocks<true>(p, r, n); },
            cached);
        hwy::FlushStream();
    } else {
        writeInBlocks<kLanes<Wide>>(rgba, row, cached, cached);
    }
    return true;
}

bool write8(std::uint8_t* pixels, const PlanarRow& row, bool redFirst, bool streaming) {
    const auto cached = [redFirst](std::uint8_t* p, const PlanarRow& r, int n) {
        write8Blocks<false>(p, r, n, redFirst);
    };
    if (streaming && reinterpret_cast<std::uintptr_t>(pixels) % (4 * kLanes<Wide>) == 0) {
        writeInBlocks<kLanes<Wide>>(
            pixels, row,
            [redFirst](std::uint8_t* p, const PlanarRow& r, int n) { write8Blocks<true>(p, r, n, redFirst); },
            cached);
        hwy::FlushStream();
    } else {
        writeInBlocks<kLanes<Wide>>(pixels, row, cached, cached);
    }
    return true;
}

// ---- Chains of opaque steps -------------------------------------------------

// A block's colour planes.
struct Block {
    hn::Vec<Wide> r, g, b;
};

// kCount blocks at once: each block's steps are one long chain of
// dependent operations, and the unit needs several to fill its pipes.
template <int kCount>
HWY_INLINE void runOpaqueSteps(const OpaqueSteps& c, Block (&blocks)[kCount]) {
    const Wide d;
    for (int s = 0; s < c.count; ++s) {
        const auto k = [&](int j) { return hn::Load(d, c.k[s][j]); };
        if (c.steps[s].kind == OpaqueColorStep::Kind::Affine) {
            for (Block& p : blocks) {
                const auto x = p.r, y = p.g, z = p.b;
                p.r = hn::MulAdd(k(2), z, hn::MulAdd(k(1), y, hn::MulAdd(k(0), x, k(3))));
                p.g = hn::MulAdd(k(6), z, hn::MulAdd(k(5), y, hn::MulAdd(k(4), x, k(7))));
                p.b = hn::MulAdd(k(10), z, hn::MulAdd(k(9), y, hn::MulAdd(k(8), x, k(11))));
            }
        } else { // vibrance, as vibranceRow() on opaque rows
            const auto one = hn::Set(d, 1.0f);
            const auto zero = hn::Zero(d);
            for (Block& p : blocks) {
                const auto hi = hn::Max(hn::Max(p.r, p.g), p.b);
                const auto lo = hn::Min(hn::Min(p.r, p.g), p.b);
                const auto lit = hn::Gt(hi, zero);
                const auto saturation = hn::Div(hn::Sub(hi, lo), hn::IfThenElse(lit, hi, one));
                const auto clamped = hn::IfThenElseZero(lit, hn::Min(hn::Max(saturation, zero), one));
                const auto gain = hn::MulAdd(k(0), hn::Sub(one, clamped), one);
                const auto l = hn::MulAdd(
                    hn::Set(d, kRec709Luma[2]), p.b,
                    hn::MulAdd(hn::Set(d, kRec709Luma[1]), p.g, hn::Mul(hn::Set(d, kRec709Luma[0]), p.r)));
                p.r = hn::MulAdd(hn::Sub(p.r, l), gain, l);
                p.g = hn::MulAdd(hn::Sub(p.g, l), gain, l);
                p.b = hn::MulAdd(hn::Sub(p.b, l), gain, l);
            }
        }
    }
}

// kCount blocks of pixels from `in` to `out`; with `checkAlpha`, none
// unless every alpha code of them is the full code (returns false then).
template <bool kStream, int kCount>
HWY_INLINE bool chain16Run(const CodeDecoder<65535>& codes, const Encoder<Wide>& e, const std::uint16_t* in,
                           std::uint16_t* out, const OpaqueSteps& steps, bool checkAlpha,
                           std::ptrdiff_t ahead) {
    const hn::RebindToUnsigned<Wide> du;
    constexpr int kBlock = kLanes<Wide>;
    const auto low16 = hn::Set(du, 0xffffu);
    hn::Vec<decltype(du)> rg[kCount], ba[kCount];
    auto alpha = hn::Set(du, ~0u);
    for (int u = 0; u < kCount; ++u) {
        const std::uint16_t* p = in + 4 * kBlock * u;
        if (ahead)
            for (int line = 0; line < kBlock; line += 8)
                hwy::Prefetch(p + 4 * line + ahead);
        std::tie(rg[u], ba[u]) = load16(du, p);
        alpha = hn::And(alpha, ba[u]);
    }
    if (checkAlpha && !hn::AllTrue(du, hn::Eq(hn::ShiftRight<16>(alpha), low16)))
        return false;
    Block blocks[kCount];
    for (int u = 0; u < kCount; ++u)
        blocks[u] = {codes.linear(hn::And(rg[u], low16)), codes.linear(hn::ShiftRight<16>(rg[u])),
                     codes.linear(hn::And(ba[u], low16))};
    runOpaqueSteps(steps, blocks);
    for (int u = 0; u < kCount; ++u)
        write16Block<kStream>(e, blocks[u].r, blocks[u].g, blocks[u].b, out + 4 * kBlock * u);
    return true;
}

// False at the first blocks that are not opaque, with `checkAlpha`.
template <bool kStream>
bool chain16Blocks(const std::uint16_t* in, std::uint16_t* out, int blocks, const OpaqueSteps& steps,
                   bool checkAlpha, std::ptrdiff_t ahead) {
    const CodeDecoder<65535> codes;
    const Encoder<Wide> e = makeEncoder<65535>(codes.d);
    constexpr int kBlock = kLanes<Wide>;
    constexpr int kTogether = 4;
    int i = 0;
    for (; i + kTogether <= blocks; i += kTogether)
        if (!chain16Run<kStream, kTogether>(codes, e, in + 4 * kBlock * i, out + 4 * kBlock * i, steps,
                                            checkAlpha, ahead))
            return false;
    for (; i < blocks; ++i)
        if (!chain16Run<kStream, 1>(codes, e, in + 4 * kBlock * i, out + 4 * kBlock * i, steps, checkAlpha,
                                    ahead))
            return false;
    return true;
}

bool chain16(const std::uint16_t* in, std::uint16_t* out, int count, const OpaqueColorStep* steps,
             int stepCount, bool assumeOpaque, bool streaming, std::ptrdiff_t prefetchAhead) {
    if (stepCount > kMaxOpaqueSteps)
        return false;
    const Wide d;
    constexpr int kBlock = kLanes<Wide>;
    OpaqueSteps c;
    c.steps = steps;
    c.count = stepCount;
    for (int s = 0; s < stepCount; ++s) {
        const bool affine = steps[s].kind == OpaqueColorStep::Kind::Affine;
        for (int j = 0; j < (affine ? 12 : 1); ++j)
            hn::Store(hn::Set(d, affine ? steps[s].m[j] : steps[s].amount), d, c.k[s][j]);
    }
    const bool checkAlpha = !assumeOpaque;
    const int whole = count / kBlock;
    bool done = true;
    if (streaming && reinterpret_cast<std::uintptr_t>(out) % (4 * kBlock) == 0) {
        done = chain16Blocks<true>(in, out, whole, c, checkAlpha, prefetchAhead);
        hwy::FlushStream();
    } else {
        done = chain16Blocks<false>(in, out, whole, c, checkAlpha, prefetchAhead);
    }
    // The last pixels through a block padded with opaque white.
    if (const int rest = count % kBlock; done && rest) {
        const std::ptrdiff_t at = std::ptrdiff_t{4} * kBlock * whole;
        alignas(64) std::uint16_t codes[4 * kMaxBlock];
        std::fill(std::begin(codes), std::end(codes), std::uint16_t{0xffff});
        alignas(64) std::uint16_t written[4 * kMaxBlock];
        std::copy(in + at, in + at + 4 * rest, codes);
        done = chain16Blocks<false>(codes, written, 1, c, checkAlpha, 0);
        if (done)
            std::copy(written, written + 4 * rest, out + at);
    }
    return done;
}

#else // a unit too narrow or without FMA: the callers' portable loops

bool encodeValues(float*, int) {
    return false;
}
bool decodeValues(float*, int) {
    return false;
}
bool rec709EncodeValues(float*, int) {
    return false;
}
bool rec709DecodeValues(float*, int) {
    return false;
}
bool pqEncodeValues(float*, int) {
    return false;
}
bool pqDecodeValues(float*, int) {
    return false;
}
bool hlgEncodeValues(float*, int, float) {
    return false;
}
bool hlgDecodeValues(float*, int, float) {
    return false;
}
bool read16(const std::uint16_t*, const PlanarRow&, std::ptrdiff_t) {
    return false;
}
bool read8(const std::uint8_t*, const PlanarRow&, bool, std::ptrdiff_t) {
    return false;
}
bool write16(std::uint16_t*, const PlanarRow&, bool) {
    return false;
}
bool write8(std::uint8_t*, const PlanarRow&, bool, bool) {
    return false;
}
bool chain16(const std::uint16_t*, std::uint16_t*, int, const OpaqueColorStep*, int, bool, bool,
             std::ptrdiff_t) {
    return false;
}

#endif

} // namespace velisto::detail::srgb::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

// ---- Dispatch ---------------------------------------------------------------

#if HWY_ONCE

namespace velisto::detail {

namespace srgb {

HWY_EXPORT(encodeValues);
HWY_EXPORT(decodeValues);
HWY_EXPORT(rec709EncodeValues);
HWY_EXPORT(rec709DecodeValues);
HWY_EXPORT(pqEncodeValues);
HWY_EXPORT(pqDecodeValues);
HWY_EXPORT(hlgEncodeValues);
HWY_EXPORT(hlgDecodeValues);
HWY_EXPORT(read16);
HWY_EXPORT(read8);
HWY_EXPORT(write16);
HWY_EXPORT(write8);
HWY_EXPORT(chain16);

std::atomic<bool> g_enabled{true};

bool enabled() {
    return g_enabled.load(std::memory_order_relaxed);
}

} // namespace srgb

void setSrgbSimdEnabled(bool enabled) {
    srgb::g_enabled.store(enabled, std::memory_order_relaxed);
}

bool srgbEncodeSimd(float* values, int count) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::encodeValues)(values, count);
}

bool srgbDecodeSimd(float* values, int count) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::decodeValues)(values, count);
}

bool rec709EncodeSimd(float* values, int count) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::rec709EncodeValues)(values, count);
}

bool rec709DecodeSimd(float* values, int count) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::rec709DecodeValues)(values, count);
}

bool pqEncodeSimd(float* values, int count) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::pqEncodeValues)(values, count);
}

bool pqDecodeSimd(float* values, int count) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::pqDecodeValues)(values, count);
}

bool hlgEncodeSimd(float* values, int count, float referenceWhite) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::hlgEncodeValues)(values, count, referenceWhite);
}

bool hlgDecodeSimd(float* values, int count, float referenceWhite) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::hlgDecodeValues)(values, count, referenceWhite);
}

bool readSrgbCodesSimd(const std::uint16_t* rgba, const PlanarRow& row, std::ptrdiff_t prefetchAhead) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::read16)(rgba, row, prefetchAhead);
}

bool readSrgbCodesSimd(const std::uint8_t* pixels, const PlanarRow& row, bool redFirst,
                       std::ptrdiff_t prefetchAhead) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::read8)(pixels, row, redFirst, prefetchAhead);
}

bool writeSrgbCodesSimd(std::uint16_t* rgba, const PlanarRow& row, bool streaming) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::write16)(rgba, row, streaming);
}

bool writeSrgbCodesSimd(std::uint8_t* pixels, const PlanarRow& row, bool redFirst, bool streaming) {
    return srgb::enabled() && HWY_DYNAMIC_DISPATCH(srgb::write8)(pixels, row, redFirst, streaming);
}

bool srgbChain16Simd(const std::uint16_t* in, std::uint16_t* out, int count,
                     std::span<const OpaqueColorStep> steps, bool assumeOpaque, bool streaming,
                     std::ptrdiff_t prefetchAhead) {
    return srgb::enabled() &&
           HWY_DYNAMIC_DISPATCH(srgb::chain16)(in, out, count, steps.data(), static_cast<int>(steps.size()),
                                               assumeOpaque, streaming, prefetchAhead);
}

} // namespace velisto::detail

#endif
