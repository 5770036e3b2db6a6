#include "Platform/ImageCore/detail/SrgbSimd.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define VELISTO_SRGB_SIMD 1
#endif

namespace velisto::detail {

#ifdef VELISTO_SRGB_SIMD

namespace {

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
ScaleTable scaleTable(double p, double factor, int firstE, int entries) {
    ScaleTable t{};
    for (int j = 0; j < entries; ++j) {
        const int e = firstE + ((j - firstE) % entries + entries) % entries - 127;
        t.v[j] = static_cast<float>(factor * std::exp2(p * e));
    }
    return t;
}
// The encode's curve is 1.055 x^(1/2.4) - 0.055: the factor goes in the table.
const ScaleTable& encodeScales() {
    static const ScaleTable table = scaleTable(5.0 / 12.0, 1.055, 115, 16);
    return table;
}
const ScaleTable& decodeScales() {
    static const ScaleTable table = scaleTable(2.4, 1.0, 115, 16);
    return table;
}
const ScaleTable& decodeScalesToOne() {
    static const ScaleTable table = scaleTable(2.4, 1.0, 120, 8);
    return table;
}

std::atomic<bool> g_enabled{true};

bool machineHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return has && g_enabled.load(std::memory_order_relaxed);
}

#define VELISTO_AVX2 __attribute__((target("avx2,fma")))

// x^p = P(m - 1) * scale(e) for positive x within the table's exponents;
// other lanes give some finite value. The loops are bound by the multiply units, so the
// polynomial is Horner's (fewest multiplies) and constant factors live in
// the tables.
struct Power {
    __m256 c[7];
    __m256 low;
    __m256 high;
};

struct PowerParts {
    __m256 polynomial;
    __m256 scale;
};

VELISTO_AVX2 inline Power makePower(const float (&coefficients)[7], const ScaleTable& scales) {
    Power p;
    for (int i = 0; i < 7; ++i)
        p.c[i] = _mm256_set1_ps(coefficients[i]);
    p.low = _mm256_load_ps(scales.v);
    p.high = _mm256_load_ps(scales.v + 8);
    return p;
}

// kWide: the table of 16 (else of 8) entries.
template <bool kWide>
VELISTO_AVX2 inline PowerParts powerParts(const Power& p, __m256 x) {
    const __m256i bits = _mm256_castps_si256(x);
    const __m256 m = _mm256_castsi256_ps(
        _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(0x7fffff)), _mm256_set1_epi32(0x3f800000)));
    const __m256 t = _mm256_sub_ps(m, _mm256_set1_ps(1.0f));
    __m256 q = p.c[6];
    for (int i = 5; i >= 0; --i)
        q = _mm256_fmadd_ps(q, t, p.c[i]);
    // vpermps reads the low 3 bits of each index: those of E.
    const __m256i e = _mm256_srli_epi32(bits, 23);
    const __m256 low = _mm256_permutevar8x32_ps(p.low, e);
    if constexpr (!kWide)
        return {q, low};
    // Entries 8..15 where bit 3 of E (bit 26 of x, moved to the sign bit) is set.
    const __m256 high = _mm256_permutevar8x32_ps(p.high, e);
    return {q, _mm256_blendv_ps(low, high, _mm256_castsi256_ps(_mm256_slli_epi32(bits, 5)))};
}

// Non-negative linear a < 16 -> encoded.
VELISTO_AVX2 inline __m256 encodePositive(const Power& p, __m256 a) {
    const PowerParts x = powerParts<true>(p, a);
    const __m256 curve = _mm256_fmadd_ps(x.polynomial, x.scale, _mm256_set1_ps(-0.055f));
    const __m256 linear = _mm256_mul_ps(a, _mm256_set1_ps(12.92f));
    return _mm256_blendv_ps(curve, linear, _mm256_cmp_ps(a, _mm256_set1_ps(0.0031308f), _CMP_LE_OQ));
}

// Encoded values v = code / unit (unit 1 for floats) -> linear:
// ((v + 0.055) / 1.055)^2.4, or v / 12.92 up to the knee 0.04045.
struct Decoder {
    Power p;
    __m256 toBase;   // 1 / (1.055 unit)
    __m256 offset;   // 0.055 / 1.055
    __m256 toLinear; // 1 / (12.92 unit)
    __m256 knee;     // 0.04045 unit
    bool wide;       // values up to 16 units, else up to 1 unit
};

VELISTO_AVX2 inline Decoder makeDecoder(float unit, bool wide) {
    return {makePower(kPowTwelveFifths, wide ? decodeScales() : decodeScalesToOne()),
            _mm256_set1_ps(1.0f / (1.055f * unit)),
            _mm256_set1_ps(0.055f / 1.055f),
            _mm256_set1_ps(1.0f / (12.92f * unit)),
            _mm256_set1_ps(0.04045f * unit),
            wide};
}

// Non-negative v below 16 units (up to 1 unit without the wide table).
VELISTO_AVX2 inline __m256 decodePositive(const Decoder& d, __m256 v) {
    const PowerParts x = d.wide ? powerParts<true>(d.p, _mm256_fmadd_ps(v, d.toBase, d.offset))
                                : powerParts<false>(d.p, _mm256_fmadd_ps(v, d.toBase, d.offset));
    const __m256 curve = _mm256_mul_ps(x.polynomial, x.scale);
    const __m256 linear = _mm256_mul_ps(v, d.toLinear);
    return _mm256_blendv_ps(curve, linear, _mm256_cmp_ps(v, d.knee, _CMP_LE_OQ));
}

template <bool kEncode>
VELISTO_AVX2 void transferBlocks(float* values, int blocks) {
    const Power encoder = makePower(kPowFiveTwelfths, encodeScales());
    const Decoder decoder = makeDecoder(1.0f, true);
    const __m256 sign = _mm256_set1_ps(-0.0f);
    for (int i = 0; i < 8 * blocks; i += 8) {
        const __m256 v = _mm256_loadu_ps(values + i);
        const __m256 a = _mm256_andnot_ps(sign, v);
        const __m256 out = kEncode ? encodePositive(encoder, a) : decodePositive(decoder, a);
        _mm256_storeu_ps(values + i, _mm256_or_ps(out, _mm256_and_ps(v, sign)));
    }
}

// The last count % 8 values go through a zero-padded block of 8, so that
// every value takes the same arithmetic whatever the row length.
template <bool kEncode>
bool transfer(float* values, int count) {
    if (!machineHasAvx2())
        return false;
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

// ---- Packed codes -----------------------------------------------------------

// Colour codes -> linear; alpha code -> code / max, divided so that the
// full code gives exactly 1.
VELISTO_AVX2 inline void storeDecoded(const Decoder& d, __m256 maxCode, __m256i r, __m256i g, __m256i b,
                                      __m256i a, const PlanarRow& row, int i) {
    _mm256_storeu_ps(row.r + i, decodePositive(d, _mm256_cvtepi32_ps(r)));
    _mm256_storeu_ps(row.g + i, decodePositive(d, _mm256_cvtepi32_ps(g)));
    _mm256_storeu_ps(row.b + i, decodePositive(d, _mm256_cvtepi32_ps(b)));
    _mm256_storeu_ps(row.a + i, _mm256_div_ps(_mm256_cvtepi32_ps(a), maxCode));
}

// `ahead`: codes from each block to the line to prefetch (0: none); one
// block of 16-bit pixels is one cache line.
VELISTO_AVX2 void read16Blocks(const std::uint16_t* p, const PlanarRow& row, int blocks,
                               std::ptrdiff_t ahead) {
    const Decoder d = makeDecoder(65535.0f, false);
    const __m256 maxCode = _mm256_set1_ps(65535.0f);
    const __m256i low16 = _mm256_set1_epi32(0xffff);
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    for (int i = 0; i < 8 * blocks; i += 8) {
        if (ahead)
            _mm_prefetch(reinterpret_cast<const char*>(p + 4 * i + ahead), _MM_HINT_T0);
        // Pixels 0..3 and 4..7; each pixel is two dwords, (g << 16 | r) and (a << 16 | b).
        const __m256 v0 =
            _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 4 * i)));
        const __m256 v1 =
            _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 4 * i + 16)));
        // Within each 128-bit lane: pixels 0, 1, 4, 5 | 2, 3, 6, 7; reordered to 0..7.
        const __m256i rg =
            _mm256_permutevar8x32_epi32(_mm256_castps_si256(_mm256_shuffle_ps(v0, v1, 0x88)), order);
        const __m256i ba =
            _mm256_permutevar8x32_epi32(_mm256_castps_si256(_mm256_shuffle_ps(v0, v1, 0xdd)), order);
        storeDecoded(d, maxCode, _mm256_and_si256(rg, low16), _mm256_srli_epi32(rg, 16),
                     _mm256_and_si256(ba, low16), _mm256_srli_epi32(ba, 16), row, i);
    }
}

VELISTO_AVX2 void read8Blocks(const std::uint8_t* p, const PlanarRow& row, int blocks, bool redFirst,
                              std::ptrdiff_t ahead) {
    const Decoder d = makeDecoder(255.0f, false);
    const __m256 maxCode = _mm256_set1_ps(255.0f);
    const __m256i low8 = _mm256_set1_epi32(0xff);
    for (int i = 0; i < 8 * blocks; i += 8) {
        if (ahead && i % 16 == 0) // two blocks a line
            _mm_prefetch(reinterpret_cast<const char*>(p + 4 * i + ahead), _MM_HINT_T0);
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 4 * i));
        const __m256i first = _mm256_and_si256(v, low8);
        const __m256i g = _mm256_and_si256(_mm256_srli_epi32(v, 8), low8);
        const __m256i third = _mm256_and_si256(_mm256_srli_epi32(v, 16), low8);
        const __m256i a = _mm256_srli_epi32(v, 24);
        storeDecoded(d, maxCode, redFirst ? first : third, g, redFirst ? third : first, a, row, i);
    }
}

// Linear colour -> code: clamped to [0, 1] (NaN to 0), encoded, rounded:
// the code scale and the rounding folded into the table and the constants,
// (1.055 max 2^(5e/12)) P(m - 1) + (0.5 - 0.055 max), or 12.92 max a + 0.5.
struct Encoder {
    Power p;
    __m256 curveOffset;
    __m256 linearScale;
};

template <int kMaxCode>
const ScaleTable& codeScales() {
    static const ScaleTable table = scaleTable(5.0 / 12.0, 1.055 * kMaxCode, 115, 16);
    return table;
}

template <int kMaxCode>
VELISTO_AVX2 inline Encoder makeEncoder() {
    return {makePower(kPowFiveTwelfths, codeScales<kMaxCode>()), _mm256_set1_ps(0.5f - 0.055f * kMaxCode),
            _mm256_set1_ps(12.92f * kMaxCode)};
}

VELISTO_AVX2 inline __m256i encodeCode(const Encoder& e, const float* values, int i) {
    // min(1, v) keeps NaN and values below 0. Both take the linear piece
    // (the unordered compare) and give a negative code (NaN the integer
    // indefinite), raised to 0 below. The encode of 1 is within 3e-7 of 1,
    // so no code passes the full code.
    const __m256 a = _mm256_min_ps(_mm256_set1_ps(1.0f), _mm256_loadu_ps(values + i));
    const PowerParts x = powerParts<true>(e.p, a);
    const __m256 curve = _mm256_fmadd_ps(x.polynomial, x.scale, e.curveOffset);
    const __m256 linear = _mm256_fmadd_ps(a, e.linearScale, _mm256_set1_ps(0.5f));
    const __m256 code =
        _mm256_blendv_ps(curve, linear, _mm256_cmp_ps(a, _mm256_set1_ps(0.0031308f), _CMP_NGT_UQ));
    return _mm256_max_epi32(_mm256_cvttps_epi32(code), _mm256_setzero_si256());
}

template <bool kStream>
VELISTO_AVX2 inline void store(void* p, __m256i v) {
    if constexpr (kStream)
        _mm256_stream_si256(static_cast<__m256i*>(p), v);
    else
        _mm256_storeu_si256(static_cast<__m256i*>(p), v);
}

template <bool kStream>
VELISTO_AVX2 void write16Blocks(std::uint16_t* p, const PlanarRow& row, int blocks) {
    const Encoder e = makeEncoder<65535>();
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xffffu << 16));
    for (int i = 0; i < 8 * blocks; i += 8) {
        const __m256i rg =
            _mm256_or_si256(encodeCode(e, row.r, i), _mm256_slli_epi32(encodeCode(e, row.g, i), 16));
        const __m256i ba = _mm256_or_si256(encodeCode(e, row.b, i), alpha);
        // Within each lane: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7.
        const __m256i low = _mm256_unpacklo_epi32(rg, ba);
        const __m256i high = _mm256_unpackhi_epi32(rg, ba);
        store<kStream>(p + 4 * i, _mm256_permute2x128_si256(low, high, 0x20));
        store<kStream>(p + 4 * i + 16, _mm256_permute2x128_si256(low, high, 0x31));
    }
}

template <bool kStream>
VELISTO_AVX2 void write8Blocks(std::uint8_t* p, const PlanarRow& row, int blocks, bool redFirst) {
    const Encoder e = makeEncoder<255>();
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xffu << 24));
    const float* first = redFirst ? row.r : row.b;
    const float* third = redFirst ? row.b : row.r;
    for (int i = 0; i < 8 * blocks; i += 8) {
        __m256i v = _mm256_or_si256(encodeCode(e, first, i), _mm256_slli_epi32(encodeCode(e, row.g, i), 8));
        v = _mm256_or_si256(v, _mm256_slli_epi32(encodeCode(e, third, i), 16));
        store<kStream>(p + 4 * i, _mm256_or_si256(v, alpha));
    }
}

// A planar row of the last count % 8 pixels of `row`, in local blocks of 8.
struct TailRow {
    alignas(32) float r[8] = {};
    alignas(32) float g[8] = {};
    alignas(32) float b[8] = {};
    alignas(32) float a[8] = {};
    PlanarRow row() { return {r, g, b, a, 8, 0, 0}; }
};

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
        T codes[32];
        tailBlocks(codes, tail.row(), 1);
        std::copy(codes, codes + 4 * rest, p + 32 * whole);
    }
}

} // namespace

void setSrgbSimdEnabled(bool enabled) {
    g_enabled.store(enabled, std::memory_order_relaxed);
}

bool srgbEncodeSimd(float* values, int count) {
    return transfer<true>(values, count);
}

bool srgbDecodeSimd(float* values, int count) {
    return transfer<false>(values, count);
}

// The padded tail block prefetches nothing (its codes are a local copy).
bool readSrgbCodesSimd(const std::uint16_t* rgba, const PlanarRow& row, std::ptrdiff_t prefetchAhead) {
    if (!machineHasAvx2())
        return false;
    readInBlocks(rgba, row, [rgba, prefetchAhead](const std::uint16_t* p, const PlanarRow& r, int n) {
        read16Blocks(p, r, n, p == rgba ? prefetchAhead : 0);
    });
    return true;
}

bool readSrgbCodesSimd(const std::uint8_t* pixels, const PlanarRow& row, bool redFirst,
                       std::ptrdiff_t prefetchAhead) {
    if (!machineHasAvx2())
        return false;
    readInBlocks(pixels, row,
                 [pixels, redFirst, prefetchAhead](const std::uint8_t* p, const PlanarRow& r, int n) {
                     read8Blocks(p, r, n, redFirst, p == pixels ? prefetchAhead : 0);
                 });
    return true;
}

// Streaming stores need 32-byte aligned addresses; the fence orders them
// before the stores that tell other threads the rows are done.
bool writeSrgbCodesSimd(std::uint16_t* rgba, const PlanarRow& row, bool streaming) {
    if (!machineHasAvx2())
        return false;
    const auto cached = [](std::uint16_t* p, const PlanarRow& r, int n) { write16Blocks<false>(p, r, n); };
    if (streaming && reinterpret_cast<std::uintptr_t>(rgba) % 32 == 0) {
        writeInBlocks(
            rgba, row, [](std::uint16_t* p, const PlanarRow& r, int n) { write16Blocks<true>(p, r, n); },
            cached);
        _mm_sfence();
    } else {
        writeInBlocks(rgba, row, cached, cached);
    }
    return true;
}

bool writeSrgbCodesSimd(std::uint8_t* pixels, const PlanarRow& row, bool redFirst, bool streaming) {
    if (!machineHasAvx2())
        return false;
    const auto cached = [redFirst](std::uint8_t* p, const PlanarRow& r, int n) {
        write8Blocks<false>(p, r, n, redFirst);
    };
    if (streaming && reinterpret_cast<std::uintptr_t>(pixels) % 32 == 0) {
        writeInBlocks(
            pixels, row,
            [redFirst](std::uint8_t* p, const PlanarRow& r, int n) { write8Blocks<true>(p, r, n, redFirst); },
            cached);
        _mm_sfence();
    } else {
        writeInBlocks(pixels, row, cached, cached);
    }
    return true;
}

#else

void setSrgbSimdEnabled(bool) {}

bool srgbEncodeSimd(float*, int) {
    return false;
}
bool srgbDecodeSimd(float*, int) {
    return false;
}
bool readSrgbCodesSimd(const std::uint16_t*, const PlanarRow&, std::ptrdiff_t) {
    return false;
}
bool readSrgbCodesSimd(const std::uint8_t*, const PlanarRow&, bool, std::ptrdiff_t) {
    return false;
}
bool writeSrgbCodesSimd(std::uint16_t*, const PlanarRow&, bool) {
    return false;
}
bool writeSrgbCodesSimd(std::uint8_t*, const PlanarRow&, bool, bool) {
    return false;
}

#endif

} // namespace velisto::detail
