#include "Platform/ImageCore/detail/SrgbSimd.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

// The kernels are compiled once for each vector unit Highway targets and the
// widest the CPU has is chosen at run time. They work in blocks of eight
// lanes and need fused multiply-adds, so only units of 256 bits or more with
// FMA run them (AVX2, AVX-512); on the others every function returns false.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "Platform/ImageCore/detail/SrgbSimd.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/cache_control.h>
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

// factor * 2^(p e) by the biased exponent E = e + 127 of x, at index E mod
// 16 for E in [115, 130] (x in [2^-12, 16)), or E mod 8 for E in [120, 127]
// (x in [2^-7, 1]): the exponent bits index the table as they stand.
struct ScaleTable {
    alignas(32) float v[16];
};
inline ScaleTable scaleTable(double p, double factor, int firstE, int entries) {
    ScaleTable t{};
    for (int j = 0; j < entries; ++j) {
        const int e = firstE + ((j - firstE) % entries + entries) % entries - 127;
        t.v[j] = static_cast<float>(factor * std::exp2(p * e));
    }
    return t;
}
// The encode's curve is 1.055 x^(1/2.4) - 0.055: the factor goes in the table.
inline const ScaleTable& encodeScales() {
    static const ScaleTable table = scaleTable(5.0 / 12.0, 1.055, 115, 16);
    return table;
}
inline const ScaleTable& decodeScales() {
    static const ScaleTable table = scaleTable(2.4, 1.0, 115, 16);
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

// A planar row of the last count % 8 pixels of `row`, in local blocks of 8.
struct TailRow {
    alignas(32) float r[8] = {};
    alignas(32) float g[8] = {};
    alignas(32) float b[8] = {};
    alignas(32) float a[8] = {};
    PlanarRow row() { return {r, g, b, a, 8, 0, 0}; }
};

} // namespace velisto::detail::srgb

#endif

// ---- Kernels, once per target -----------------------------------------------

HWY_BEFORE_NAMESPACE();
namespace velisto::detail::srgb::HWY_NAMESPACE {

#if HWY_ARCH_X86 && HWY_NATIVE_FMA && HWY_MAX_BYTES >= 32
#define VELISTO_SRGB_KERNELS 1

namespace hn = hwy::HWY_NAMESPACE;

const hn::FixedTag<float, 8> df;
const hn::FixedTag<std::int32_t, 8> di;
const hn::FixedTag<std::uint32_t, 8> du;
using VF = hn::Vec<decltype(df)>;
using VU = hn::Vec<decltype(du)>;

// x^p = P(m - 1) * scale(e) for positive x within the table's exponents;
// other lanes give some finite value. The loops are bound by the multiply
// units, so the polynomial is Horner's (fewest multiplies) and constant
// factors live in the tables, held in two registers.
struct Power {
    VF c[7];
    VF low;
    VF high;
};

struct PowerParts {
    VF polynomial;
    VF scale;
};

HWY_INLINE Power makePower(const float (&coefficients)[7], const ScaleTable& scales) {
    Power p;
    for (int i = 0; i < 7; ++i)
        p.c[i] = hn::Set(df, coefficients[i]);
    p.low = hn::Load(df, scales.v);
    p.high = hn::Load(df, scales.v + 8);
    return p;
}

// kWide: the table of 16 (else of 8) entries.
template <bool kWide>
HWY_INLINE PowerParts powerParts(const Power& p, VF x) {
    const VU bits = hn::BitCast(du, x);
    const VF m = hn::BitCast(df, hn::Or(hn::And(bits, hn::Set(du, 0x7fffffu)), hn::Set(du, 0x3f800000u)));
    const VF t = hn::Sub(m, hn::Set(df, 1.0f));
    VF q = p.c[6];
    for (int i = 5; i >= 0; --i)
        q = hn::MulAdd(q, t, p.c[i]);
    // The low 3 bits of E pick the entry.
    const auto e =
        hn::IndicesFromVec(df, hn::BitCast(di, hn::And(hn::ShiftRight<23>(bits), hn::Set(du, 7u))));
    const VF low = hn::TableLookupLanes(p.low, e);
    if constexpr (!kWide)
        return {q, low};
    // Entries 8..15 where bit 3 of E (bit 26 of x, moved to the sign bit) is set.
    const VF high = hn::TableLookupLanes(p.high, e);
    return {q, hn::IfNegativeThenElse(hn::BitCast(df, hn::ShiftLeft<5>(bits)), high, low)};
}

// Non-negative linear a < 16 -> encoded.
HWY_INLINE VF encodePositive(const Power& p, VF a) {
    const PowerParts x = powerParts<true>(p, a);
    const VF curve = hn::MulAdd(x.polynomial, x.scale, hn::Set(df, -0.055f));
    const VF linear = hn::Mul(a, hn::Set(df, 12.92f));
    return hn::IfThenElse(hn::Le(a, hn::Set(df, 0.0031308f)), linear, curve);
}

// Encoded values v = code / unit (unit 1 for floats) -> linear:
// ((v + 0.055) / 1.055)^2.4, or v / 12.92 up to the knee 0.04045.
struct Decoder {
    Power p;
    VF toBase;   // 1 / (1.055 unit)
    VF offset;   // 0.055 / 1.055
    VF toLinear; // 1 / (12.92 unit)
    VF knee;     // 0.04045 unit
    bool wide;   // values up to 16 units, else up to 1 unit
};

HWY_INLINE Decoder makeDecoder(float unit, bool wide) {
    return {makePower(kPowTwelveFifths, wide ? decodeScales() : decodeScalesToOne()),
            hn::Set(df, 1.0f / (1.055f * unit)),
            hn::Set(df, 0.055f / 1.055f),
            hn::Set(df, 1.0f / (12.92f * unit)),
            hn::Set(df, 0.04045f * unit),
            wide};
}

// Non-negative v below 16 units (up to 1 unit without the wide table).
HWY_INLINE VF decodePositive(const Decoder& d, VF v) {
    const VF base = hn::MulAdd(v, d.toBase, d.offset);
    const PowerParts x = d.wide ? powerParts<true>(d.p, base) : powerParts<false>(d.p, base);
    const VF curve = hn::Mul(x.polynomial, x.scale);
    const VF linear = hn::Mul(v, d.toLinear);
    return hn::IfThenElse(hn::Le(v, d.knee), linear, curve);
}

template <bool kEncode>
void transferBlocks(float* values, int blocks) {
    const Power encoder = makePower(kPowFiveTwelfths, encodeScales());
    const Decoder decoder = makeDecoder(1.0f, true);
    const VF sign = hn::Set(df, -0.0f);
    for (int i = 0; i < 8 * blocks; i += 8) {
        const VF v = hn::LoadU(df, values + i);
        const VF a = hn::AndNot(sign, v);
        const VF out = kEncode ? encodePositive(encoder, a) : decodePositive(decoder, a);
        hn::StoreU(hn::Or(out, hn::And(v, sign)), df, values + i);
    }
}

// The last count % 8 values go through a zero-padded block of 8, so that
// every value takes the same arithmetic whatever the row length.
template <bool kEncode>
bool transfer(float* values, int count) {
    const int whole = count / 8;
    transferBlocks<kEncode>(values, whole);
    if (const int rest = count % 8) {
        float block[8] = {};
        std::copy(values + 8 * whole, values + count, block);
        transferBlocks<kEncode>(block, 1);
        std::copy(block, block + rest, values + 8 * whole);
    }
    return true;
}

bool encodeValues(float* values, int count) {
    return transfer<true>(values, count);
}
bool decodeValues(float* values, int count) {
    return transfer<false>(values, count);
}

// ---- Packed codes -----------------------------------------------------------

// Colour codes -> linear; alpha code -> code / max, divided so that the
// full code gives exactly 1.
HWY_INLINE void storeDecoded(const Decoder& d, VF maxCode, VU r, VU g, VU b, VU a, const PlanarRow& row,
                             int i) {
    const auto linear = [&](VU code) { return decodePositive(d, hn::ConvertTo(df, hn::BitCast(di, code))); };
    hn::StoreU(linear(r), df, row.r + i);
    hn::StoreU(linear(g), df, row.g + i);
    hn::StoreU(linear(b), df, row.b + i);
    hn::StoreU(hn::Div(hn::ConvertTo(df, hn::BitCast(di, a)), maxCode), df, row.a + i);
}

// `ahead`: codes from each block to the line to prefetch (0: none); one
// block of 16-bit pixels is one cache line.
void read16Blocks(const std::uint16_t* p, const PlanarRow& row, int blocks, std::ptrdiff_t ahead) {
    const Decoder d = makeDecoder(65535.0f, false);
    const VF maxCode = hn::Set(df, 65535.0f);
    const VU low16 = hn::Set(du, 0xffffu);
    for (int i = 0; i < 8 * blocks; i += 8) {
        if (ahead)
            hwy::Prefetch(p + 4 * i + ahead);
        // Pixels 0..3 and 4..7; each pixel is two words, (g << 16 | r) and (a << 16 | b).
        const VU v0 = hn::LoadU(du, reinterpret_cast<const std::uint32_t*>(p + 4 * i));
        const VU v1 = hn::LoadU(du, reinterpret_cast<const std::uint32_t*>(p + 4 * i + 16));
        const VU rg = hn::ConcatEven(du, v1, v0);
        const VU ba = hn::ConcatOdd(du, v1, v0);
        storeDecoded(d, maxCode, hn::And(rg, low16), hn::ShiftRight<16>(rg), hn::And(ba, low16),
                     hn::ShiftRight<16>(ba), row, i);
    }
}

void read8Blocks(const std::uint8_t* p, const PlanarRow& row, int blocks, bool redFirst,
                 std::ptrdiff_t ahead) {
    const Decoder d = makeDecoder(255.0f, false);
    const VF maxCode = hn::Set(df, 255.0f);
    const VU low8 = hn::Set(du, 0xffu);
    for (int i = 0; i < 8 * blocks; i += 8) {
        if (ahead && i % 16 == 0) // two blocks a line
            hwy::Prefetch(p + 4 * i + ahead);
        const VU v = hn::LoadU(du, reinterpret_cast<const std::uint32_t*>(p + 4 * i));
        const VU first = hn::And(v, low8);
        const VU g = hn::And(hn::ShiftRight<8>(v), low8);
        const VU third = hn::And(hn::ShiftRight<16>(v), low8);
        const VU a = hn::ShiftRight<24>(v);
        storeDecoded(d, maxCode, redFirst ? first : third, g, redFirst ? third : first, a, row, i);
    }
}

// Linear colour -> code: clamped to [0, 1] (NaN to 0), encoded, rounded:
// the code scale and the rounding folded into the table and the constants,
// (1.055 max 2^(5e/12)) P(m - 1) + (0.5 - 0.055 max), or 12.92 max a + 0.5.
struct Encoder {
    Power p;
    VF curveOffset;
    VF linearScale;
};

template <int kMaxCode>
HWY_INLINE Encoder makeEncoder() {
    return {makePower(kPowFiveTwelfths, codeScales<kMaxCode>()), hn::Set(df, 0.5f - 0.055f * kMaxCode),
            hn::Set(df, 12.92f * kMaxCode)};
}

// The code, plus the bias 0x4b000000 in its top bits: the writes shift the
// bias out of the words or cover it with the full alpha code, so no lane
// pays for removing it.
HWY_INLINE VU biasedCode(const Encoder& e, const float* values, int i) {
    // Min(1, v) keeps NaN, and Max(., 0) then makes it 0 (as any value
    // below 0): those take the linear piece and the code 0. The encode of 1
    // is within 3e-7 of 1, so no code passes the full code.
    const VF a = hn::Max(hn::Min(hn::Set(df, 1.0f), hn::LoadU(df, values + i)), hn::Zero(df));
    const PowerParts x = powerParts<true>(e.p, a);
    const VF curve = hn::MulAdd(x.polynomial, x.scale, e.curveOffset);
    const VF linear = hn::MulAdd(a, e.linearScale, hn::Set(df, 0.5f));
    const VF code = hn::IfThenElse(hn::Le(a, hn::Set(df, 0.0031308f)), linear, curve);
    // The code in [0.5, max + 0.5) truncated: its floor is an integer below
    // 2^23, so floor + 2^23 holds it in the low mantissa bits.
    return hn::BitCast(du, hn::Add(hn::Floor(code), hn::Set(df, 8388608.0f)));
}

template <bool kStream>
HWY_INLINE void store(VU v, std::uint32_t* p) {
    if constexpr (kStream)
        hn::Stream(v, du, p);
    else
        hn::StoreU(v, du, p);
}

template <bool kStream>
void write16Blocks(std::uint16_t* p, const PlanarRow& row, int blocks) {
    const Encoder e = makeEncoder<65535>();
    const VU alpha = hn::Set(du, 0xffffu << 16);
    const VU low16 = hn::Set(du, 0xffffu);
    for (int i = 0; i < 8 * blocks; i += 8) {
        const VU rg =
            hn::Or(hn::And(biasedCode(e, row.r, i), low16), hn::ShiftLeft<16>(biasedCode(e, row.g, i)));
        const VU ba = hn::Or(biasedCode(e, row.b, i), alpha);
        // Within each 128-bit block: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7.
        const VU low = hn::InterleaveLower(du, rg, ba);
        const VU high = hn::InterleaveUpper(du, rg, ba);
        auto* words = reinterpret_cast<std::uint32_t*>(p + 4 * i);
        store<kStream>(hn::ConcatLowerLower(du, high, low), words);
        store<kStream>(hn::ConcatUpperUpper(du, high, low), words + 8);
    }
}

template <bool kStream>
void write8Blocks(std::uint8_t* p, const PlanarRow& row, int blocks, bool redFirst) {
    const Encoder e = makeEncoder<255>();
    const VU alpha = hn::Set(du, 0xffu << 24);
    const float* first = redFirst ? row.r : row.b;
    const float* third = redFirst ? row.b : row.r;
    for (int i = 0; i < 8 * blocks; i += 8) {
        VU v = hn::Or(biasedCode(e, first, i), hn::ShiftLeft<8>(biasedCode(e, row.g, i)));
        v = hn::Or(v, hn::ShiftLeft<16>(biasedCode(e, third, i)));
        store<kStream>(hn::Or(v, alpha), reinterpret_cast<std::uint32_t*>(p + 4 * i));
    }
}

// Runs `blocks(pixels, planar, n)` over the whole blocks of 8 pixels of four
// codes of T, then over the rest padded to a block.
template <class T, class Blocks>
void readInBlocks(const T* p, const PlanarRow& row, Blocks blocks) {
    const int whole = row.count / 8;
    blocks(p, row, whole);
    if (const int rest = row.count % 8) {
        T codes[32] = {};
        std::copy(p + 32 * whole, p + 32 * whole + 4 * rest, codes);
        TailRow tail;
        blocks(codes, tail.row(), 1);
        const int at = 8 * whole;
        std::copy(tail.r, tail.r + rest, row.r + at);
        std::copy(tail.g, tail.g + rest, row.g + at);
        std::copy(tail.b, tail.b + rest, row.b + at);
        std::copy(tail.a, tail.a + rest, row.a + at);
    }
}

// `tailBlocks` writes the padded block into local memory: no streaming there.
template <class T, class Blocks, class TailBlocks>
void writeInBlocks(T* p, const PlanarRow& row, Blocks blocks, TailBlocks tailBlocks) {
    const int whole = row.count / 8;
    blocks(p, row, whole);
    if (const int rest = row.count % 8) {
        const int at = 8 * whole;
        TailRow tail;
        std::copy(row.r + at, row.r + row.count, tail.r);
        std::copy(row.g + at, row.g + row.count, tail.g);
        std::copy(row.b + at, row.b + row.count, tail.b);
        std::copy(row.a + at, row.a + row.count, tail.a);
        alignas(32) T codes[32];
        tailBlocks(codes, tail.row(), 1);
        std::copy(codes, codes + 4 * rest, p + 32 * whole);
    }
}

// The padded tail block prefetches nothing (its codes are a local copy).
bool read16(const std::uint16_t* rgba, const PlanarRow& row, std::ptrdiff_t prefetchAhead) {
    readInBlocks(rgba, row, [rgba, prefetchAhead](const std::uint16_t* p, const PlanarRow& r, int n) {
        read16Blocks(p, r, n, p == rgba ? prefetchAhead : 0);
    });
    return true;
}

bool read8(const std::uint8_t* pixels, const PlanarRow& row, bool redFirst, std::ptrdiff_t prefetchAhead) {
    readInBlocks(pixels, row,
                 [pixels, redFirst, prefetchAhead](const std::uint8_t* p, const PlanarRow& r, int n) {
                     read8Blocks(p, r, n, redFirst, p == pixels ? prefetchAhead : 0);
                 });
    return true;
}

// Streaming stores need 32-byte aligned addresses; the flush orders them
// before the stores that tell other threads the rows are done.
bool write16(std::uint16_t* rgba, const PlanarRow& row, bool streaming) {
    const auto cached = [](std::uint16_t* p, const PlanarRow& r, int n) { write16Blocks<false>(p, r, n); };
    if (streaming && reinterpret_cast<std::uintptr_t>(rgba) % 32 == 0) {
        writeInBlocks(
            rgba, row, [](std::uint16_t* p, const PlanarRow& r, int n) { write16Blocks<true>(p, r, n); },
            cached);
        hwy::FlushStream();
    } else {
        writeInBlocks(rgba, row, cached, cached);
    }
    return true;
}

bool write8(std::uint8_t* pixels, const PlanarRow& row, bool redFirst, bool streaming) {
    const auto cached = [redFirst](std::uint8_t* p, const PlanarRow& r, int n) {
        write8Blocks<false>(p, r, n, redFirst);
    };
    if (streaming && reinterpret_cast<std::uintptr_t>(pixels) % 32 == 0) {
        writeInBlocks(
            pixels, row,
            [redFirst](std::uint8_t* p, const PlanarRow& r, int n) { write8Blocks<true>(p, r, n, redFirst); },
            cached);
        hwy::FlushStream();
    } else {
        writeInBlocks(pixels, row, cached, cached);
    }
    return true;
}

#else // a unit too narrow or without FMA: the callers' portable loops

bool encodeValues(float*, int) {
    return false;
}
bool decodeValues(float*, int) {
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

#endif

} // namespace velisto::detail::srgb::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

// ---- Dispatch ---------------------------------------------------------------

#if HWY_ONCE

namespace velisto::detail {

namespace srgb {

HWY_EXPORT(encodeValues);
HWY_EXPORT(decodeValues);
HWY_EXPORT(read16);
HWY_EXPORT(read8);
HWY_EXPORT(write16);
HWY_EXPORT(write8);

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

} // namespace velisto::detail

#endif
