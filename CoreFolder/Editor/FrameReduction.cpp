#include "CoreFolder/Editor/FrameReduction.h"

#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/VectorUnits.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/PixelConversion.h"

#include <emmintrin.h>
#include <immintrin.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace velisto {

namespace {

// The vector kernels are written over small types of the operations they
// take, one per vector unit: Lanes128 (SSE2, which every x86-64 CPU has) for
// the kernels that measure one pixel a register, and for the chunks of whole
// pixels (FrameRows::writeWholeChunk()), written once over a register of
// 128-bit lanes with a pixel's source pixels in each, Lanes512 (AVX-512 F and
// BW, four pixels a register), taken where vectorUnits::avx512(), and
// Lanes256 (AVX2, two), where vectorUnits::avx2() but not avx512(). The wide
// types are built for their unit, and the chunk's entry points
// (writeWholeChunkOn()) carry the same target and inline all of it. They are
// intrinsics rather than Highway: the permutes and pairwise adds have no
// counterpart in Highway 1.0.3, whose version of them took a fifth longer.
// No unit takes FMA here (the file is built without contraction), so all
// round alike.
#define VELISTO_AVX512 __attribute__((target("avx2,avx512f,avx512bw")))
#define VELISTO_AVX2 __attribute__((target("avx2")))
// The width-generic templates pass vectors by value before they are inlined
// into an entry point of their unit; all of it has internal linkage, so the
// ABI GCC warns of is never seen.
#pragma GCC diagnostic ignored "-Wpsabi"

// GCC 12's own AVX-512 intrinsics start the vectors of their unused mask
// lanes as undefined (`__m512i __Y = __Y;` in its headers) and then warn of
// them wherever they are inlined. The warning concerns the compiler's header,
// not this code, and is silenced for the members that call those intrinsics.
// (A pragma around the include of <immintrin.h> does not serve: other headers
// bring it in first.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
struct Lanes512 {
    using I = __m512i;
    using F = __m512;
    using Mask32 = __mmask16;
    static constexpr std::size_t kPixels = 4;
    static constexpr std::size_t kFloats = 16;

    // Lane k from p[k].
    VELISTO_AVX512 static I loadLanes(const std::uint8_t* const (&p)[kPixels]) {
        const auto at = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p[k])); };
        return _mm512_inserti32x4(
            _mm512_inserti32x4(_mm512_inserti32x4(_mm512_castsi128_si512(at(0)), at(1), 1), at(2), 2), at(3),
            3);
    }
    VELISTO_AVX512 static I loadWords(const std::uint32_t* p) { return _mm512_loadu_si512(p); }
    VELISTO_AVX512 static I load(const std::int32_t* aligned) { return _mm512_load_si512(aligned); }
    VELISTO_AVX512 static F loadU(const float* p) { return _mm512_loadu_ps(p); }
    VELISTO_AVX512 static F load(const float* aligned) { return _mm512_load_ps(aligned); }
    VELISTO_AVX512 static void store(std::int32_t* aligned, I v) { _mm512_store_si512(aligned, v); }
    VELISTO_AVX512 static void store(float* aligned, F v) { _mm512_store_ps(aligned, v); }
    // The low byte of each 32-bit lane, side by side.
    VELISTO_AVX512 static void storeLowBytes32(I v, std::uint8_t* out) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_cvtepi32_epi8(v));
    }
    // The low word of each 32-bit lane, side by side (32-byte aligned).
    VELISTO_AVX512 static void storeLowWords32(I v, std::uint16_t* out) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(out), _mm512_cvtepi32_epi16(v));
    }
    // Per pixel k, its lane of `first` then its lane of `second`, to
    // out + 16 k (64-byte aligned).
    VELISTO_AVX512 static void storeLanePairs(I first, I second, std::uint16_t* out) {
        _mm512_store_si512(
            out, _mm512_permutex2var_epi64(first, _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11), second));
        _mm512_store_si512(out + 32, _mm512_permutex2var_epi64(
                                         first, _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15), second));
    }

    VELISTO_AVX512 static I zero() { return _mm512_setzero_si512(); }
    VELISTO_AVX512 static I set8(int v) { return _mm512_set1_epi8(static_cast<char>(v)); }
    VELISTO_AVX512 static I set16(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }
    VELISTO_AVX512 static I set32(int v) { return _mm512_set1_epi32(v); }
    VELISTO_AVX512 static F set(float v) { return _mm512_set1_ps(v); }
    VELISTO_AVX512 static I everyLane(__m128i v) { return _mm512_broadcast_i32x4(v); }

    VELISTO_AVX512 static I maxU8(I a, I b) { return _mm512_max_epu8(a, b); }
    VELISTO_AVX512 static I minU8(I a, I b) { return _mm512_min_epu8(a, b); }
    VELISTO_AVX512 static I saturatedSubU8(I a, I b) { return _mm512_subs_epu8(a, b); }
    VELISTO_AVX512 static I shuffleBytes(I v, I indices) { return _mm512_shuffle_epi8(v, indices); }
    // Adjacent unsigned bytes of `a` times signed bytes of `b`, added in pairs.
    VELISTO_AVX512 static I mulAddPairs8(I a, I b) { return _mm512_maddubs_epi16(a, b); }
    VELISTO_AVX512 static I add16(I a, I b) { return _mm512_add_epi16(a, b); }
    VELISTO_AVX512 static I add32(I a, I b) { return _mm512_add_epi32(a, b); }
    VELISTO_AVX512 static I min32(I a, I b) { return _mm512_min_epi32(a, b); }
    VELISTO_AVX512 static I max32(I a, I b) { return _mm512_max_epi32(a, b); }
    VELISTO_AVX512 static I bitAnd(I a, I b) { return _mm512_and_si512(a, b); }
    template <int kBits>
    VELISTO_AVX512 static I shiftRight64(I v) {
        return _mm512_srli_epi64(v, kBits);
    }
    template <int kBits>
    VELISTO_AVX512 static I shiftRight32(I v) {
        return _mm512_srli_epi32(v, kBits);
    }
    VELISTO_AVX512 static I shiftRightBy32(I v, I bits) { return _mm512_srlv_epi32(v, bits); }
    template <int kBytes>
    VELISTO_AVX512 static I shiftRightLaneBytes(I v) {
        return _mm512_bsrli_epi128(v, kBytes);
    }
    // The 32-bit words of each lane in the order 0, 2, 1, 3.
    VELISTO_AVX512 static I middleWordsSwapped(I v) { return _mm512_shuffle_epi32(v, _MM_PERM_DBCA); }
    VELISTO_AVX512 static I interleaveLower8(I a, I b) { return _mm512_unpacklo_epi8(a, b); }
    VELISTO_AVX512 static I interleaveLower16(I a, I b) { return _mm512_unpacklo_epi16(a, b); }
    VELISTO_AVX512 static I interleaveUpper16(I a, I b) { return _mm512_unpackhi_epi16(a, b); }
    // table[indices] for each 32-bit lane, over the register's first words.
    VELISTO_AVX512 static I lookup32(I table, I indices) { return _mm512_permutexvar_epi32(indices, table); }

    // A bit for each byte that is not 0 (bit 16 k + b for byte b of lane k).
    VELISTO_AVX512 static std::uint64_t nonzeroBytes(I v) { return _mm512_test_epi8_mask(v, v); }
    // `bits` or-ed into each 16-bit lane of v whose lane of `test` is not 0.
    VELISTO_AVX512 static I orWhereNonzero16(I v, I test, I bits) {
        return _mm512_mask_mov_epi16(v, _mm512_cmpneq_epi16_mask(test, _mm512_setzero_si512()),
                                     _mm512_or_si512(v, bits));
    }
    VELISTO_AVX512 static Mask32 equal32(I a, I b) { return _mm512_cmpeq_epi32_mask(a, b); }
    VELISTO_AVX512 static Mask32 greater32(I a, I b) { return _mm512_cmpgt_epi32_mask(a, b); }
    VELISTO_AVX512 static I ifThenElse(Mask32 m, I yes, I no) { return _mm512_mask_mov_epi32(no, m, yes); }
    VELISTO_AVX512 static I ifThenElseZero(Mask32 m, I yes) { return _mm512_maskz_mov_epi32(m, yes); }
    // Every fourth 32-bit lane (3, 7, ...) from `alpha`, the rest from v.
    VELISTO_AVX512 static I withAlpha32(I v, I alpha) { return _mm512_mask_mov_epi32(v, 0x8888, alpha); }

    VELISTO_AVX512 static F toFloat(I v) { return _mm512_cvtepi32_ps(v); }
    VELISTO_AVX512 static I nearestInt(F v) { return _mm512_cvtps_epi32(v); }
    VELISTO_AVX512 static I truncate(F v) { return _mm512_cvttps_epi32(v); }
    VELISTO_AVX512 static F add(F a, F b) { return _mm512_add_ps(a, b); }
    VELISTO_AVX512 static F mul(F a, F b) { return _mm512_mul_ps(a, b); }
    VELISTO_AVX512 static F min(F a, F b) { return _mm512_min_ps(a, b); }
    VELISTO_AVX512 static F max(F a, F b) { return _mm512_max_ps(a, b); }
};
#pragma GCC diagnostic pop

struct Lanes256 {
    using I = __m256i;
    using F = __m256;
    using Mask32 = __m256i;
    static constexpr std::size_t kPixels = 2;
    static constexpr std::size_t kFloats = 8;

    VELISTO_AVX2 static I loadLanes(const std::uint8_t* const (&p)[kPixels]) {
        const auto at = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p[k])); };
        return _mm256_inserti128_si256(_mm256_castsi128_si256(at(0)), at(1), 1);
    }
    // Codes run to 255, so of a table of words (lookup32()) the first eight
    // are read.
    VELISTO_AVX2 static I loadWords(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    VELISTO_AVX2 static I load(const std::int32_t* aligned) {
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(aligned));
    }
    VELISTO_AVX2 static F loadU(const float* p) { return _mm256_loadu_ps(p); }
    VELISTO_AVX2 static F load(const float* aligned) { return _mm256_load_ps(aligned); }
    VELISTO_AVX2 static void store(std::int32_t* aligned, I v) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(aligned), v);
    }
    VELISTO_AVX2 static void store(float* aligned, F v) { _mm256_store_ps(aligned, v); }
    VELISTO_AVX2 static void storeLowBytes32(I v, std::uint8_t* out) {
        const I bytes = _mm256_shuffle_epi8(v, _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1,
                                                                -1, -1, -1, -1, 0, 4, 8, 12, -1, -1, -1, -1,
                                                                -1, -1, -1, -1, -1, -1, -1, -1));
        _mm_storel_epi64(
            reinterpret_cast<__m128i*>(out),
            _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1)));
    }
    // (16-byte aligned; the words are within 16 bits, so packing keeps them.)
    VELISTO_AVX2 static void storeLowWords32(I v, std::uint16_t* out) {
        const I words = _mm256_packus_epi32(v, v);
        _mm_store_si128(reinterpret_cast<__m128i*>(out),
                        _mm256_castsi256_si128(_mm256_permute4x64_epi64(words, _MM_SHUFFLE(3, 1, 2, 0))));
    }
    // (32-byte aligned.)
    VELISTO_AVX2 static void storeLanePairs(I first, I second, std::uint16_t* out) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + 16),
                           _mm256_permute2x128_si256(first, second, 0x31));
    }

    VELISTO_AVX2 static I zero() { return _mm256_setzero_si256(); }
    VELISTO_AVX2 static I set8(int v) { return _mm256_set1_epi8(static_cast<char>(v)); }
    VELISTO_AVX2 static I set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    VELISTO_AVX2 static I set32(int v) { return _mm256_set1_epi32(v); }
    VELISTO_AVX2 static F set(float v) { return _mm256_set1_ps(v); }
    VELISTO_AVX2 static I everyLane(__m128i v) { return _mm256_broadcastsi128_si256(v); }

    VELISTO_AVX2 static I maxU8(I a, I b) { return _mm256_max_epu8(a, b); }
    VELISTO_AVX2 static I minU8(I a, I b) { return _mm256_min_epu8(a, b); }
    VELISTO_AVX2 static I saturatedSubU8(I a, I b) { return _mm256_subs_epu8(a, b); }
    VELISTO_AVX2 static I shuffleBytes(I v, I indices) { return _mm256_shuffle_epi8(v, indices); }
    VELISTO_AVX2 static I mulAddPairs8(I a, I b) { return _mm256_maddubs_epi16(a, b); }
    VELISTO_AVX2 static I add16(I a, I b) { return _mm256_add_epi16(a, b); }
    VELISTO_AVX2 static I add32(I a, I b) { return _mm256_add_epi32(a, b); }
    VELISTO_AVX2 static I min32(I a, I b) { return _mm256_min_epi32(a, b); }
    VELISTO_AVX2 static I max32(I a, I b) { return _mm256_max_epi32(a, b); }
    VELISTO_AVX2 static I bitAnd(I a, I b) { return _mm256_and_si256(a, b); }
    template <int kBits>
    VELISTO_AVX2 static I shiftRight64(I v) {
        return _mm256_srli_epi64(v, kBits);
    }
    template <int kBits>
    VELISTO_AVX2 static I shiftRight32(I v) {
        return _mm256_srli_epi32(v, kBits);
    }
    VELISTO_AVX2 static I shiftRightBy32(I v, I bits) { return _mm256_srlv_epi32(v, bits); }
    template <int kBytes>
    VELISTO_AVX2 static I shiftRightLaneBytes(I v) {
        return _mm256_bsrli_epi128(v, kBytes);
    }
    VELISTO_AVX2 static I middleWordsSwapped(I v) { return _mm256_shuffle_epi32(v, _MM_SHUFFLE(3, 1, 2, 0)); }
    VELISTO_AVX2 static I interleaveLower8(I a, I b) { return _mm256_unpacklo_epi8(a, b); }
    VELISTO_AVX2 static I interleaveLower16(I a, I b) { return _mm256_unpacklo_epi16(a, b); }
    VELISTO_AVX2 static I interleaveUpper16(I a, I b) { return _mm256_unpackhi_epi16(a, b); }
    VELISTO_AVX2 static I lookup32(I table, I indices) { return _mm256_permutevar8x32_epi32(table, indices); }

    VELISTO_AVX2 static std::uint64_t nonzeroBytes(I v) {
        return ~static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
    }
    VELISTO_AVX2 static I orWhereNonzero16(I v, I test, I bits) {
        return _mm256_or_si256(v,
                               _mm256_andnot_si256(_mm256_cmpeq_epi16(test, _mm256_setzero_si256()), bits));
    }
    VELISTO_AVX2 static Mask32 equal32(I a, I b) { return _mm256_cmpeq_epi32(a, b); }
    VELISTO_AVX2 static Mask32 greater32(I a, I b) { return _mm256_cmpgt_epi32(a, b); }
    VELISTO_AVX2 static I ifThenElse(Mask32 m, I yes, I no) { return _mm256_blendv_epi8(no, yes, m); }
    VELISTO_AVX2 static I ifThenElseZero(Mask32 m, I yes) { return _mm256_and_si256(m, yes); }
    VELISTO_AVX2 static I withAlpha32(I v, I alpha) { return _mm256_blend_epi32(v, alpha, 0x88); }

    VELISTO_AVX2 static F toFloat(I v) { return _mm256_cvtepi32_ps(v); }
    VELISTO_AVX2 static I nearestInt(F v) { return _mm256_cvtps_epi32(v); }
    VELISTO_AVX2 static I truncate(F v) { return _mm256_cvttps_epi32(v); }
    VELISTO_AVX2 static F add(F a, F b) { return _mm256_add_ps(a, b); }
    VELISTO_AVX2 static F mul(F a, F b) { return _mm256_mul_ps(a, b); }
    VELISTO_AVX2 static F min(F a, F b) { return _mm256_min_ps(a, b); }
    VELISTO_AVX2 static F max(F a, F b) { return _mm256_max_ps(a, b); }
};

// Fewer source pixels than this a task cost more to schedule than to read.
constexpr int kMinTaskPixels = 16384;
constexpr int kMaxTasks = 128;
constexpr int kBandsPerThread = 4;

// What an output pixel reads along one axis: two bilinear taps, each a span
// of `count` adjacent source pixels of one weight (`group` of them: two
// after halving, one without). Pixels outside the source (the engine reads
// transparent black there) are left out of the span. A span may weigh 0;
// whoever reads values that may be infinite skips it.
struct Span {
    int first = 0;
    int count = 0;
    float weight = 0;
};
constexpr int kSpans = 2;

// As the engine's scale transform samples: output centre i + 1/2 maps to
// f = (i + 1/2) / scale - 1/2, blended between floor(f) and floor(f) + 1.
// After halving those are pixels of the 2 x 2 box average, each two source
// pixels at half the weight. The engine counts rows from the bottom, our
// buffers from the top: `flip` turns both ends.
std::vector<Span> axisSpans(int sourceSize, int outputSize, double scale, bool halved, bool flip) {
    std::vector<Span> spans(static_cast<std::size_t>(kSpans) * outputSize);
    const int group = halved ? 2 : 1;
    for (int i = 0; i < outputSize; ++i) {
        const double f = (i + 0.5) / (scale * group) - 0.5;
        const double lower = std::floor(f);
        const double fraction = f - lower;
        for (int side = 0; side < kSpans; ++side) {
            Span& span = spans[static_cast<std::size_t>(kSpans) * (flip ? outputSize - 1 - i : i) + side];
            span.weight = static_cast<float>((side == 0 ? 1 - fraction : fraction) / group);
            const long long start = (static_cast<long long>(lower) + side) * group;
            const long long begin = std::max<long long>(start, 0);
            const long long end = std::min<long long>(start + group, sourceSize);
            if (begin >= end)
                continue;
            span.count = static_cast<int>(end - begin);
            span.first = static_cast<int>(flip ? sourceSize - end : begin);
        }
    }
    return spans;
}

// Linear light of the primaries a colour space has.
ColorSpaceId linearSpaceOf(ColorSpaceId space) {
    switch (colorSpacePrimaries(space)) {
    case Primaries::DisplayP3:
        return ColorSpaceId::LinearDisplayP3;
    case Primaries::Rec2020:
        return ColorSpaceId::LinearRec2020;
    case Primaries::SRGB:
        break;
    }
    return ColorSpaceId::LinearSRGB;
}

bool isOpaqueRow(const std::uint8_t* rgba, int width) {
    for (int x = 0; x < width; ++x)
        if (rgba[4 * x + 3] != 255)
            return false;
    return true;
}

// Reduced rows (premultiplied linear light of the frame's primaries) to
// straight 8-bit sRGB: the change to sRGB primaries, then each colour
// divided by its alpha and rounded to the nearest code of the sRGB curve,
// as the engine's converter and writeBlock() do (codes agree but for values
// within the converter's error of a half step).
class SrgbWriter {
public:
    explicit SrgbWriter(ColorSpaceId frameSpace)
        : m_matrix(primariesConversion(colorSpacePrimaries(frameSpace), Primaries::SRGB)),
          m_convert(colorSpacePrimaries(frameSpace) != Primaries::SRGB) {}

    void write(float* row, std::size_t count, std::uint8_t* raster) const {
        const Codes& table = codes();
        for (std::size_t i = 0; i < count; ++i) {
            float* rgba = row + 4 * i;
            std::uint8_t* out = raster + 4 * i;
            if (m_convert) {
                const Matrix3& m = m_matrix;
                const float r = rgba[0], g = rgba[1], b = rgba[2];
                rgba[0] = m[0] * r + m[1] * g + m[2] * b;
                rgba[1] = m[3] * r + m[4] * g + m[5] * b;
                rgba[2] = m[6] * r + m[7] * g + m[8] * b;
            }
            const float a = rgba[3];
            const float k = a > 0 ? 1 / a : 0;
            for (int c = 0; c < 3; ++c)
                out[c] = code(table, rgba[c] * k);
            out[3] = static_cast<std::uint8_t>((a > 0 ? (a < 1 ? a : 1) : 0) * 255.0f + 0.5f);
        }
    }

    // The code of one linear value of sRGB primaries.
    static std::uint8_t encode(float linear) { return code(codes(), linear); }

    // The codes of a register of values, the k-th to *out[k]: code()'s
    // arithmetic on the vector unit V (Lanes512, Lanes256), its lookups one
    // by one (gathers are slower). Inlined into V's entry points only.
    template <class V>
    [[gnu::always_inline]] static void encode(typename V::F linear, std::uint8_t* const (&out)[V::kFloats]) {
        const Codes& table = codes();
        const typename V::F clamped = V::min(V::max(linear, V::set(0.0f)), V::set(1.0f));
        alignas(64) float values[V::kFloats];
        alignas(64) std::int32_t steps[V::kFloats];
        V::store(values, clamped);
        V::store(steps, V::truncate(V::mul(clamped, V::set(kSteps))));
        for (std::size_t k = 0; k < V::kFloats; ++k) {
            const int start = table.start[steps[k]];
            *out[k] = static_cast<std::uint8_t>(start + (values[k] >= table.threshold[start + 1]));
        }
    }

private:
    // Steps of the table of first codes over [0, 1): the curve climbs at
    // most 12.92 x 255 codes per unit, under one code a step, so a step
    // holds at most one further threshold.
    static constexpr int kSteps = 4096;

    struct Codes {
        std::array<float, 257> threshold{};
        std::array<std::uint8_t, kSteps + 1> start{};
    };

    static const Codes& codes() {
        static const Codes table = [] {
            Codes t;
            // Code k starts where the curve reaches k - 1/2.
            t.threshold[0] = -INFINITY;
            for (int k = 1; k <= 255; ++k) {
                const double e = (k - 0.5) / 255;
                t.threshold[k] =
                    static_cast<float>(e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4));
            }
            t.threshold[256] = INFINITY;
            int code = 0;
            for (int i = 0; i <= kSteps; ++i) {
                while (t.threshold[code + 1] <= static_cast<float>(i) / kSteps)
                    ++code;
                t.start[i] = static_cast<std::uint8_t>(code);
            }
            return t;
        }();
        return table;
    }

    // Without branches: values are clamped to [0, 1] (NaN to 0) first; step
    // kSteps (1 itself) starts at 255, whose threshold is infinite.
    static std::uint8_t code(const Codes& table, float v) {
        const float clamped = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
        const int start = table.start[static_cast<int>(clamped * kSteps)];
        return static_cast<std::uint8_t>(start + (clamped >= table.threshold[start + 1]));
    }

    Matrix3 m_matrix;
    bool m_convert;
};

// The decode tables of a frame colour space, made once per colour space
// (they take longer to make than a reduction takes to run).
struct DecodeTables {
    // Linear values of the 256 codes in fixed point: the sums of a span
    // (at most four pixels) add in integers, whose latency is one cycle,
    // and keep 2^-20 of precision (under 1/100 of an 8-bit step).
    static constexpr float kTableScale = 1 << 20;
    static constexpr float kTableLimit = 64;
    static constexpr int kMaxBoxRange = 32;
    static constexpr double kBoxError = 0.25;
    static constexpr double kSupportError = 0.5;

    std::array<std::int32_t, 256> table{};
    // False where some code decodes beyond kTableLimit: no table path.
    bool hasTable = false;
    // Four times the linear value at each quarter code, in the table's
    // fixed point (index: the sum of four codes).
    std::array<std::int32_t, 4 * 255 + 1> boxSums{};
    // The widest spread of a box's codes the box path takes; 0 (off) for
    // primaries other than sRGB's and where even one code is too much.
    int boxRange = 0;
    // The same for all 16 pixels an output pixel of a halved frame reads,
    // whose weighted mean code then stands for them (FrameRows::writeHalvedRow).
    int supportRange = 0;
    // The sRGB code of each mean code in steps of 1/kMeanSteps.
    static constexpr int kMeanSteps = 16;
    std::array<std::uint8_t, 255 * kMeanSteps + 1> meanCodes{};
    // Whether meanCodes rounds each mean code to the nearest code (as for
    // frames of the sRGB curve), the half above k up where bit k is set here
    // (16 words, for a 512-bit permute).
    bool roundedMeans = false;
    std::array<std::uint32_t, 16> halfUp{};

    static const DecodeTables& of(ColorSpaceId space) {
        constexpr std::size_t kSpaces = static_cast<std::size_t>(ColorSpaceId::Rec2020PQ) + 1;
        static std::array<std::once_flag, kSpaces> made;
        static std::array<DecodeTables, kSpaces> tables;
        const auto index = static_cast<std::size_t>(space);
        std::call_once(made[index], [&] { tables[index] = DecodeTables(space); });
        return tables[index];
    }

    DecodeTables() = default;

private:
    explicit DecodeTables(ColorSpaceId space) {
        const ColorSpaceConverter decode(space, linearSpaceOf(space));
        std::vector<float> levels(4 * table.size());
        for (std::size_t k = 0; k < table.size(); ++k) {
            const float v = static_cast<float>(k) / 255.0f;
            levels[4 * k] = levels[4 * k + 1] = levels[4 * k + 2] = v;
            levels[4 * k + 3] = 1;
        }
        decode.convertRow(levels.data(), static_cast<int>(table.size()));
        for (std::size_t k = 0; k < table.size(); ++k) {
            // Every transfer keeps codes within a few units of linear light.
            if (!(std::abs(levels[4 * k]) <= kTableLimit))
                return;
            table[k] = static_cast<std::int32_t>(std::lround(levels[4 * k] * kTableScale));
        }
        hasTable = true;
        if (colorSpacePrimaries(space) == Primaries::SRGB) {
            prepareBoxSums(decode);
            prepareMeanCodes(decode);
        }
    }

    // The sRGB code (fractional) that the writer gives a linear value.
    static double fractionalCode(double linear) {
        const double e =
            linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(std::max(linear, 0.0), 1 / 2.4) - 0.055;
        return 255 * e;
    }

    // meanCodes, and supportRange: the widest spread of codes for which, at
    // every level, the mean of the decoded codes and the decoded mean code
    // stay within kBoxError of a code whatever the weights. For a convex or
    // concave curve the mean of any codes within a spread is furthest from
    // the truth with all of them at its two ends, so mixtures of two codes
    // in steps of 1/kMeanSteps are what is checked.
    void prepareMeanCodes(const ColorSpaceConverter& decode) {
        std::vector<float> levels(4 * meanCodes.size());
        for (std::size_t q = 0; q < meanCodes.size(); ++q) {
            const float v = static_cast<float>(q) / (kMeanSteps * 255.0f);
            levels[4 * q] = levels[4 * q + 1] = levels[4 * q + 2] = v;
            levels[4 * q + 3] = 1;
        }
        decode.convertRow(levels.data(), static_cast<int>(meanCodes.size()));
        for (std::size_t q = 0; q < meanCodes.size(); ++q) {
            if (!(std::abs(levels[4 * q]) <= kTableLimit))
                return;
            meanCodes[q] = SrgbWriter::encode(levels[4 * q]);
        }
        for (int k = 0; k < 255; ++k)
            if (meanCodes[kMeanSteps * k + kMeanSteps / 2] > k)
                halfUp[k / 32] |= 1u << (k % 32);
        roundedMeans = true;
        for (int q = 0; q < static_cast<int>(meanCodes.size()); ++q) {
            const int k = q / kMeanSteps, j = q % kMeanSteps;
            const bool up = j > kMeanSteps / 2 || (j == kMeanSteps / 2 && (halfUp[k / 32] >> (k % 32) & 1));
            roundedMeans = roundedMeans && meanCodes[q] == k + up;
        }
        const auto fits = [&](int spread) {
            for (int m = 0; m + spread <= 255; ++m)
                for (int k = 1; k < kMeanSteps; ++k) {
                    const double t = static_cast<double>(k) / kMeanSteps;
                    const double exact = ((1 - t) * table[m] + t * table[m + spread]) / kTableScale;
                    const double mean = levels[4 * (kMeanSteps * m + k * spread)];
                    if (!(std::abs(fractionalCode(exact) - fractionalCode(mean)) <= kSupportError))
                        return false;
                }
            return true;
        };
        while (supportRange < kMaxBoxRange && fits(supportRange + 1))
            ++supportRange;
    }

    // The box sums' table and boxRange: the widest spread of codes whose
    // decoded mean stays within kBoxError of the mean of the decoded codes,
    // at every level; 0 (off) when even one code is too much.
    void prepareBoxSums(const ColorSpaceConverter& decode) {
        std::vector<float> levels(4 * boxSums.size());
        for (std::size_t k = 0; k < boxSums.size(); ++k) {
            const float v = static_cast<float>(k) / (4 * 255.0f);
            levels[4 * k] = levels[4 * k + 1] = levels[4 * k + 2] = v;
            levels[4 * k + 3] = 1;
        }
        decode.convertRow(levels.data(), static_cast<int>(boxSums.size()));
        for (std::size_t k = 0; k < boxSums.size(); ++k) {
            if (!(std::abs(levels[4 * k]) <= kTableLimit))
                return;
            boxSums[k] = static_cast<std::int32_t>(std::lround(4 * levels[4 * k] * kTableScale));
        }
        const auto code = [](double linear) { return fractionalCode(linear / kTableScale); };
        // For a convex or concave curve the mean of codes within a spread
        // is furthest from the truth with the codes at its two ends.
        const auto fits = [&](int spread) {
            for (int m = 0; m + spread <= 255; ++m)
                for (int p = 1; p <= 3; ++p) {
                    const double exact =
                        ((4 - p) * static_cast<double>(table[m]) + p * table[m + spread]) / 4;
                    const double mean = boxSums[4 * m + p * spread] / 4.0;
                    if (!(std::abs(code(exact) - code(mean)) <= kBoxError))
                        return false;
                }
            return true;
        };
        while (boxRange < kMaxBoxRange && fits(boxRange + 1))
            ++boxRange;
    }
};

// Where the reduction of a frame of one size to a raster of another reads,
// the same for every frame of a video: made once a thread for each size in
// turn (ReductionGeometry::of()), not for each frame, whose set-up it would
// otherwise be a good part of (its tables are written on the calling thread
// into memory the pool's threads have just used).
struct ReductionGeometry {
    // A whole column's two spans: where they start (in bytes), their
    // weights with the table's scale, and the alpha of one opaque row.
    struct Pair {
        std::size_t offset;
        float left, right, alpha;
    };

    ReductionGeometry(int frameWidth, int frameHeight, MeasureSize size)
        : frameWidth(frameWidth), frameHeight(frameHeight), size(size),
          group(halves(frameWidth, frameHeight, size) ? 2 : 1),
          columns(axisSpans(frameWidth, size.width, static_cast<double>(size.width) / frameWidth, group == 2,
                            false)),
          rows(axisSpans(frameHeight, size.height, static_cast<double>(size.height) / frameHeight, group == 2,
                         true)) {
        // Only the first and last columns can have spans cut by the edges.
        const std::size_t outputs = columns.size() / kSpans;
        const auto whole = [&](std::size_t x) {
            return columns[kSpans * x].count == group && columns[kSpans * x + 1].count == group;
        };
        while (wholeBegin < outputs && !whole(wholeBegin))
            ++wholeBegin;
        wholeEnd = std::max(wholeBegin, outputs);
        while (wholeEnd > wholeBegin && !whole(wholeEnd - 1))
            --wholeEnd;
        pairs.reserve(wholeEnd - wholeBegin);
        meanLefts.reserve(4 * (wholeEnd - wholeBegin));
        meanRights.reserve(4 * (wholeEnd - wholeBegin));
        for (std::size_t x = wholeBegin; x < wholeEnd; ++x) {
            const Span& left = columns[kSpans * x];
            const Span& right = columns[kSpans * x + 1];
            const float g = static_cast<float>(group);
            pairs.push_back(
                {4 * static_cast<std::size_t>(left.first), left.weight * (1.0f / DecodeTables::kTableScale),
                 right.weight * (1.0f / DecodeTables::kTableScale), left.weight * g + right.weight * g});
            for (int c = 0; c < 4; ++c) {
                meanLefts.push_back(pairs.back().left * DecodeTables::kTableScale);
                meanRights.push_back(pairs.back().right * DecodeTables::kTableScale);
            }
        }
    }

    // This thread's geometry for these sizes: the last one made here when
    // the sizes are its own, else a new one that replaces it.
    static std::shared_ptr<const ReductionGeometry> of(int frameWidth, int frameHeight, MeasureSize size) {
        thread_local std::shared_ptr<const ReductionGeometry> last;
        if (!last || last->frameWidth != frameWidth || last->frameHeight != frameHeight ||
            last->size.width != size.width || last->size.height != size.height)
            last = std::make_shared<const ReductionGeometry>(frameWidth, frameHeight, size);
        return last;
    }

    // As renderForMeasurement() scales: halved first when both sides shrink
    // below a quarter.
    static bool halves(int frameWidth, int frameHeight, MeasureSize size) {
        return static_cast<double>(size.width) / frameWidth < 0.25 &&
               static_cast<double>(size.height) / frameHeight < 0.25;
    }

    int frameWidth, frameHeight;
    MeasureSize size;
    // Source pixels along each axis that a pixel the taps read stands for:
    // 2 where the frame is halved first, else 1.
    int group;
    std::vector<Span> columns, rows;
    // Columns [wholeBegin, wholeEnd) have two adjacent spans of `group`
    // pixels (pairs).
    std::size_t wholeBegin = 0;
    std::size_t wholeEnd = 0;
    std::vector<Pair> pairs;
    // Their weights with the table's scale, each four times (a 128-bit lane).
    std::vector<float> meanLefts, meanRights;
};

// Set in a box's measure (FrameRows) where its codes of a channel spread
// wider than the box path takes.
constexpr std::uint16_t kBoxSlow = 0x8000;

// The plain 128-bit unit (SSE2, every x86-64 CPU) of the kernels that
// measure one pixel a register (measureColumns(), wholePixelMeans()).
struct Lanes128 {
    using I = __m128i;
    using F = __m128;

    static I loadU(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void storeU(std::uint16_t* out, I v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v); }
    static void store(std::uint8_t* aligned, I v) { _mm_store_si128(reinterpret_cast<__m128i*>(aligned), v); }
    static void storeU(std::int32_t* out, I v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v); }

    static I zero() { return _mm_setzero_si128(); }
    static I set8(int v) { return _mm_set1_epi8(static_cast<char>(v)); }
    static I set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static F set(float v) { return _mm_set1_ps(v); }

    static I maxU8(I a, I b) { return _mm_max_epu8(a, b); }
    static I minU8(I a, I b) { return _mm_min_epu8(a, b); }
    static I saturatedSubU8(I a, I b) { return _mm_subs_epu8(a, b); }
    static I add16(I a, I b) { return _mm_add_epi16(a, b); }
    static I bitOr(I a, I b) { return _mm_or_si128(a, b); }
    template <int kBits>
    static I shiftRight64(I v) {
        return _mm_srli_epi64(v, kBits);
    }
    template <int kBytes>
    static I shiftRightLaneBytes(I v) {
        return _mm_srli_si128(v, kBytes);
    }
    // The bytes 0 to 7 (8 to 15) as words.
    static I lowerWords(I v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static I upperWords(I v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    // The words 0 to 3 as 32-bit lanes.
    static I lowerWordsWidened(I v) { return _mm_unpacklo_epi16(v, _mm_setzero_si128()); }
    static I interleaveLower64(I a, I b) { return _mm_unpacklo_epi64(a, b); }
    static I interleaveUpper64(I a, I b) { return _mm_unpackhi_epi64(a, b); }
    static I orWhereNonzero16(I v, I test, I bits) {
        return _mm_or_si128(v, _mm_andnot_si128(_mm_cmpeq_epi16(test, _mm_setzero_si128()), bits));
    }

    static F toFloat(I v) { return _mm_cvtepi32_ps(v); }
    static I nearestInt(F v) { return _mm_cvtps_epi32(v); }
    static F add(F a, F b) { return _mm_add_ps(a, b); }
    static F mul(F a, F b) { return _mm_mul_ps(a, b); }
};

// The two boxes of a column (the four pixels from `a` and `b` on, in rows a
// and b): per box and channel the sum of its four codes, with kBoxSlow set
// where they spread wider than `boxRange`. Lanes: left box r g b a, right
// box r g b a.
void measureColumns(const std::uint8_t* a, const std::uint8_t* b, const ReductionGeometry::Pair* pairs,
                    std::size_t count, int boxRange, std::uint16_t* boxes) {
    using V = Lanes128;
    const V::I range = V::set8(boxRange);
    const V::I slow = V::set16(kBoxSlow);
    for (std::size_t i = 0; i < count; ++i) {
        const V::I top = V::loadU(a + pairs[i].offset);
        const V::I bottom = V::loadU(b + pairs[i].offset);
        // Per box (bytes 0-3 and 8-11) the largest and smallest code.
        V::I high = V::maxU8(top, bottom);
        V::I low = V::minU8(top, bottom);
        high = V::maxU8(high, V::shiftRight64<32>(high));
        low = V::minU8(low, V::shiftRight64<32>(low));
        const V::I over = V::saturatedSubU8(V::saturatedSubU8(high, low), range);
        const V::I overs = V::interleaveLower64(V::lowerWords(over), V::upperWords(over));
        const V::I left = V::add16(V::lowerWords(top), V::lowerWords(bottom));
        const V::I right = V::add16(V::upperWords(top), V::upperWords(bottom));
        const V::I sums = V::add16(V::interleaveLower64(left, right), V::interleaveUpper64(left, right));
        V::storeU(boxes + 8 * i, V::orWhereNonzero16(sums, overs, slow));
    }
}

// Of whole pixels of a halved row (FrameRows::writeWholePixels()), from the
// four source rows: the index in meanCodes of each channel's weighted mean
// code, and the colour channels (bits) whose 16 codes spread wider than
// `supportRange`; where a pixel has wide channels, the measures of its upper
// and lower boxes (16 words) for FrameRows::blendBoxes().
void wholePixelMeans(const std::uint8_t* const* rows, const ReductionGeometry::Pair* pairs, std::size_t count,
                     int supportRange, int boxRange, float top, float bottom, std::int32_t (*means)[4],
                     std::uint8_t* wide, std::uint16_t* measures) {
    using V = Lanes128;
    const V::I range = V::set8(supportRange);
    const V::F meanTop = V::set(top * DecodeTables::kMeanSteps);
    const V::F meanBottom = V::set(bottom * DecodeTables::kMeanSteps);
    // Of two rows' pixels, the code sums of the left and right boxes.
    const auto boxes = [](V::I first, V::I second) {
        const auto sum = [](V::I pair) {
            return V::toFloat(V::lowerWordsWidened(V::add16(pair, V::shiftRightLaneBytes<8>(pair))));
        };
        return std::array{sum(V::add16(V::lowerWords(first), V::lowerWords(second))),
                          sum(V::add16(V::upperWords(first), V::upperWords(second)))};
    };
    for (std::size_t i = 0; i < count; ++i) {
        const ReductionGeometry::Pair& pair = pairs[i];
        const V::I a0 = V::loadU(rows[0] + pair.offset), a1 = V::loadU(rows[1] + pair.offset);
        const V::I a2 = V::loadU(rows[2] + pair.offset), a3 = V::loadU(rows[3] + pair.offset);
        // Per channel the spread of the 16 codes: the four pixels of each
        // row folded onto the first.
        V::I high = V::maxU8(V::maxU8(a0, a1), V::maxU8(a2, a3));
        V::I low = V::minU8(V::minU8(a0, a1), V::minU8(a2, a3));
        high = V::maxU8(high, V::shiftRightLaneBytes<8>(high));
        low = V::minU8(low, V::shiftRightLaneBytes<8>(low));
        high = V::maxU8(high, V::shiftRightLaneBytes<4>(high));
        low = V::minU8(low, V::shiftRightLaneBytes<4>(low));
        alignas(16) std::uint8_t over[16];
        V::store(over, V::saturatedSubU8(V::saturatedSubU8(high, low), range));
        wide[i] = static_cast<std::uint8_t>((over[0] != 0) | (over[1] != 0) << 1 | (over[2] != 0) << 2);
        const V::F wl = V::set(pair.left * DecodeTables::kTableScale);
        const V::F wr = V::set(pair.right * DecodeTables::kTableScale);
        const auto [topLeft, topRight] = boxes(a0, a1);
        const auto [bottomLeft, bottomRight] = boxes(a2, a3);
        const V::F mean = V::add(V::mul(meanTop, V::add(V::mul(wl, topLeft), V::mul(wr, topRight))),
                                 V::mul(meanBottom, V::add(V::mul(wl, bottomLeft), V::mul(wr, bottomRight))));
        V::storeU(means[i], V::nearestInt(mean));
        if (wide[i]) {
            measureColumns(rows[0], rows[1], &pair, 1, boxRange, measures + 16 * i);
            measureColumns(rows[2], rows[3], &pair, 1, boxRange, measures + 16 * i + 8);
        }
    }
}

// A span of source rows reduced along x: for each output column the sum,
// over the rows, of the column taps' weighted pixels, premultiplied linear
// RGBA of the frame's own primaries (the change of primaries is linear, so
// it waits for the reduced row). Rows as the engine's buffer source reads
// them. Opaque 8-bit rows (every composed video frame) decode only the
// pixels the taps read, by table, in the same loop; the rest are decoded
// whole through the engine's converter first.
class FrameRows {
    using Pair = ReductionGeometry::Pair;

public:
    FrameRows(const PixelBuffer& frame, BufferImageOptions options, const ReductionGeometry& geometry)
        : m_frame(frame), m_options(options), m_columns(geometry.columns), m_group(geometry.group),
          m_wholeBegin(geometry.wholeBegin), m_wholeEnd(geometry.wholeEnd), m_pairs(geometry.pairs),
          m_meanLefts(geometry.meanLefts), m_meanRights(geometry.meanRights),
          m_decode(frame.colorSpace(), linearSpaceOf(frame.colorSpace())),
          m_tables(DecodeTables::of(frame.colorSpace())) {
        if (frame.format() == PixelFormat::RGBA8 && m_tables.hasTable && m_group == 2)
            m_boxRange = m_tables.boxRange;
    }

    // The rows of `rows` into `out` (4 floats per output column); `line` is
    // room for a decoded row.
    void reduce(Span rows, std::vector<float>& line, float* out) const {
        if (m_frame.format() == PixelFormat::RGBA8 && m_tables.hasTable && rows.count <= 2) {
            const std::uint8_t* first = m_frame.row<std::uint8_t>(rows.first);
            const std::uint8_t* last = m_frame.row<std::uint8_t>(rows.first + rows.count - 1);
            if (m_options.opaque ||
                (isOpaqueRow(first, m_frame.width()) && isOpaqueRow(last, m_frame.width()))) {
                if (rows.count == 2 && m_boxRange > 0)
                    reduceBoxes(first, last, out);
                else if (rows.count == 2)
                    reduceOpaque8<2>({first, last}, out);
                else
                    reduceOpaque8<1>({first, first}, out);
                return;
            }
        }
        const std::size_t outputs = m_columns.size() / kSpans;
        std::fill(out, out + 4 * outputs, 0.0f);
        for (int y = rows.first; y < rows.first + rows.count; ++y) {
            decodeRow(y, line);
            for (std::size_t x = 0; x < outputs; ++x) {
                float sum[4] = {0, 0, 0, 0};
                for (std::size_t s = kSpans * x; s < kSpans * (x + 1); ++s) {
                    const Span& span = m_columns[s];
                    if (span.weight == 0)
                        continue;
                    for (int j = span.first; j < span.first + span.count; ++j)
                        for (int c = 0; c < 4; ++c)
                            sum[c] += span.weight * line[4 * static_cast<std::size_t>(j) + c];
                }
                for (int c = 0; c < 4; ++c)
                    out[4 * x + c] += sum[c];
            }
        }
    }

    // Whether the output row that reads the two spans of source rows `rows`
    // takes writeHalvedRow(): a halved frame of sRGB primaries whose spans
    // are whole and whose rows are opaque 8-bit.
    bool takesHalvedRow(const Span* rows) const {
        if (m_boxRange == 0 || m_tables.supportRange == 0 || rows[0].count != 2 || rows[1].count != 2)
            return false;
        if (m_options.opaque)
            return true;
        for (const Span& span : std::span(rows, kSpans))
            for (int y = span.first; y < span.first + span.count; ++y)
                if (!isOpaqueRow(m_frame.row<std::uint8_t>(y), m_frame.width()))
                    return false;
        return true;
    }

    // An output row straight from its four source rows (see takesHalvedRow()).
    // A channel whose 16 codes (the 4 x 4 pixels an output pixel reads) lie
    // within supportRange of each other takes the code of its weighted mean
    // code (DecodeTables::meanCodes), off by at most kBoxError of a code as
    // the box sums are; otherwise it is blended in linear light from its
    // four boxes (each at its mean code where narrow, as in reduceBoxes()).
    // The few columns at the edges are worked out pixel by pixel.
    void writeHalvedRow(const Span* rows, std::uint8_t* raster) const {
        const std::array<const std::uint8_t*, 4> source = {
            m_frame.row<std::uint8_t>(rows[0].first), m_frame.row<std::uint8_t>(rows[0].first + 1),
            m_frame.row<std::uint8_t>(rows[1].first), m_frame.row<std::uint8_t>(rows[1].first + 1)};
        const float top = rows[0].weight, bottom = rows[1].weight;
        std::size_t x = m_wholeBegin;
        const auto chunks = [&](auto lanes) {
            while (x + decltype(lanes)::kPixels <= m_wholeEnd)
                x = writeWholeChunkOn(lanes, source, x, std::min(x + kChunk, m_wholeEnd), top, bottom,
                                      raster);
        };
        if (vectorUnits::avx512())
            chunks(Lanes512{});
        else if (vectorUnits::avx2())
            chunks(Lanes256{});
        writeWholePixels(source, x, m_wholeEnd, top, bottom, raster);
        const std::size_t outputs = m_columns.size() / kSpans;
        for (std::size_t x = 0; x < m_wholeBegin; ++x)
            writeEdgePixel(source, rows, x, raster + 4 * x);
        for (std::size_t x = m_wholeEnd; x < outputs; ++x)
            writeEdgePixel(source, rows, x, raster + 4 * x);
    }

private:
    // The whole pixels from `begin` to `end`, a chunk at a time: each takes
    // the code of its weighted mean code per channel, or where the channel's
    // 16 codes spread wider than supportRange, the blend of its boxes.
    void writeWholePixels(const std::array<const std::uint8_t*, 4>& rows, std::size_t begin, std::size_t end,
                          float top, float bottom, std::uint8_t* raster) const {
        constexpr int kLastMean = 255 * DecodeTables::kMeanSteps;
        alignas(16) std::int32_t means[kChunk][4];
        std::uint8_t wide[kChunk];
        alignas(16) std::uint16_t measures[16 * kChunk];
        for (std::size_t x = begin; x < end; x += kChunk) {
            const std::size_t count = std::min(kChunk, end - x);
            const Pair* pairs = m_pairs.data() + (x - m_wholeBegin);
            wholePixelMeans(rows.data(), pairs, count, m_tables.supportRange, m_boxRange, top, bottom, means,
                            wide, measures);
            for (std::size_t i = 0; i < count; ++i) {
                std::uint8_t* out = raster + 4 * (x + i);
                for (int c = 0; c < 3; ++c)
                    out[c] = m_tables.meanCodes[std::clamp(means[i][c], 0, kLastMean)];
                out[3] = 255;
                if (wide[i])
                    blendBoxes(rows, pairs[i], measures + 16 * i, top, bottom, wide[i], out);
            }
        }
    }

    // writeWholePixel() for the whole pixels from `begin` to `end`, V::kPixels
    // at a time on the vector unit V (x to x + kPixels - 1 in its 128-bit
    // lanes), the same arithmetic in the same order, so the same codes bit
    // for bit. Each pixel first takes its mean codes; the channels that must
    // blend their boxes instead are listed (without a branch) and blended
    // after, a register at a time across the list. Returns the first pixel
    // left (fewer than kPixels are). Inlined into V's entry point
    // (writeWholeChunkOn()), which builds it for V's unit.
    template <class V>
    [[gnu::always_inline]] std::size_t writeWholeChunk(const std::array<const std::uint8_t*, 4>& rows,
                                                       std::size_t begin, std::size_t end, float top,
                                                       float bottom, std::uint8_t* raster) const {
        using I = typename V::I;
        using F = typename V::F;
        constexpr std::size_t kPixels = V::kPixels;
        // Per pixel measureBoxes() of its upper and lower boxes, and the
        // index in meanCodes of each channel's mean code.
        alignas(64) std::uint16_t measures[kChunk][16];
        alignas(64) std::uint16_t means[kChunk][4];
        // The channels to blend, each as its byte in the chunk's raster.
        std::array<std::uint8_t, 3 * kChunk + 4> blended;
        std::size_t count = 0;
        // In locals, which the raster's bytes cannot alias.
        const std::array<const std::uint8_t*, 4> source = rows;
        const std::size_t first = begin - m_wholeBegin;
        const Pair* const pairs = m_pairs.data() + first;
        const float* const meanLefts = m_meanLefts.data() + 4 * first;
        const float* const meanRights = m_meanRights.data() + 4 * first;
        const I supportRange = V::set8(m_tables.supportRange);
        const I boxRange = V::set8(m_boxRange);
        const F meanTop = V::set(top * DecodeTables::kMeanSteps);
        const F meanBottom = V::set(bottom * DecodeTables::kMeanSteps);
        const I zero = V::zero();
        const bool roundedMeans = m_tables.roundedMeans;
        const I halfUp = V::loadWords(m_tables.halfUp.data());
        std::size_t i = 0;
        for (; begin + i + kPixels <= end; i += kPixels) {
            I a[4];
            for (int r = 0; r < 4; ++r) {
                const std::uint8_t* lanes[kPixels];
                for (std::size_t k = 0; k < kPixels; ++k)
                    lanes[k] = source[r] + pairs[i + k].offset;
                a[r] = V::loadLanes(lanes);
            }
            const BoxRows<V> upper = boxRows<V>(a[0], a[1]), lower = boxRows<V>(a[2], a[3]);
            // The spread of each channel's 16 codes, from the boxes'; the
            // mean code stands for them where byte c of the lane is 0.
            I high = V::maxU8(upper.high, lower.high);
            I low = V::minU8(upper.low, lower.low);
            high = V::maxU8(high, V::template shiftRightLaneBytes<8>(high));
            low = V::minU8(low, V::template shiftRightLaneBytes<8>(low));
            const std::uint64_t wide =
                V::nonzeroBytes(V::saturatedSubU8(V::saturatedSubU8(high, low), supportRange));
            // Each pixel's wide channels (bits 0 to 2 of its 16) appended to
            // the list.
            for (std::size_t k = 0; k < kPixels; ++k)
                listChannels(wide >> (16 * k) & 0x7, i + k, blended.data(), count);
            // measureBoxes(): the sums, kBoxSlow set where a box is wide;
            // stored a pixel (upper, then lower) at a time.
            V::storeLanePairs(withWideBoxes<V>(upper, boxRange), withWideBoxes<V>(lower, boxRange),
                              measures[i]);

            // The weighted mean code (writeWholePixel()).
            const F boxes[4] = {V::toFloat(V::interleaveLower16(upper.sums, zero)),
                                V::toFloat(V::interleaveUpper16(upper.sums, zero)),
                                V::toFloat(V::interleaveLower16(lower.sums, zero)),
                                V::toFloat(V::interleaveUpper16(lower.sums, zero))};
            const F mean = blend<V>(meanTop, meanBottom, V::loadU(meanLefts + 4 * i),
                                    V::loadU(meanRights + 4 * i), boxes);
            constexpr int kLastMean = 255 * DecodeTables::kMeanSteps;
            const I index = V::min32(V::max32(V::nearestInt(mean), zero), V::set32(kLastMean));
            if (roundedMeans) {
                // meanCodes[index] without the lookup: the index's code,
                // one more above the half, and at the half as halfUp says.
                static_assert(DecodeTables::kMeanSteps == 16);
                const I code = V::template shiftRight32<4>(index);
                const I step = V::bitAnd(index, V::set32(DecodeTables::kMeanSteps - 1));
                const I half =
                    V::bitAnd(V::shiftRightBy32(V::lookup32(halfUp, V::template shiftRight32<5>(code)),
                                                V::bitAnd(code, V::set32(31))),
                              V::set32(1));
                const I middle = V::set32(DecodeTables::kMeanSteps / 2);
                const I up = V::ifThenElse(V::greater32(step, middle), V::set32(1),
                                           V::ifThenElseZero(V::equal32(step, middle), half));
                V::storeLowBytes32(V::withAlpha32(V::add32(code, up), V::set32(255)),
                                   raster + 4 * (begin + i));
            } else {
                V::storeLowWords32(index, means[i]);
            }
        }
        // Else the mean codes looked up.
        if (!roundedMeans)
            writeMeanCodes(means, i, raster + 4 * begin);

        // The listed channels' boxes in linear light (blendBoxes()), then
        // blended and encoded a register at a time.
        alignas(64) std::int32_t linear[4][kListRoom];
        alignas(64) float lefts[kListRoom], rights[kListRoom];
        listBoxes(source, pairs, measures, blended.data(), count, linear, lefts, rights);
        const F t = V::set(top), b = V::set(bottom);
        std::uint8_t* const chunk = raster + 4 * begin;
        for (std::size_t k = 0; k < count; k += V::kFloats) {
            F boxes[4];
            for (int box = 0; box < 4; ++box)
                boxes[box] = V::toFloat(V::load(linear[box] + k));
            // Past the list, codes go to a spare byte.
            std::uint8_t spare;
            std::uint8_t* out[V::kFloats];
            for (std::size_t j = 0; j < V::kFloats; ++j)
                out[j] = k + j < count ? chunk + blended[k + j] : &spare;
            SrgbWriter::encode<V>(blend<V>(t, b, V::load(lefts + k), V::load(rights + k), boxes), out);
        }
        return begin + i;
    }

    // The entry points of writeWholeChunk(), one per vector unit.
    VELISTO_AVX512 __attribute__((flatten)) std::size_t
    writeWholeChunkOn(Lanes512, const std::array<const std::uint8_t*, 4>& rows, std::size_t begin,
                      std::size_t end, float top, float bottom, std::uint8_t* raster) const {
        return writeWholeChunk<Lanes512>(rows, begin, end, top, bottom, raster);
    }
    VELISTO_AVX2 __attribute__((flatten)) std::size_t
    writeWholeChunkOn(Lanes256, const std::array<const std::uint8_t*, 4>& rows, std::size_t begin,
                      std::size_t end, float top, float bottom, std::uint8_t* raster) const {
        return writeWholeChunk<Lanes256>(rows, begin, end, top, bottom, raster);
    }

    // The boxes of two rows, four pixels each in each 128-bit lane: per box
    // (bytes 0 to 3 and 8 to 11 of the lane) the highest and lowest codes of
    // each channel, and the sums of its codes (16 bits, r g b a of the left
    // box, then of the right).
    template <class V>
    struct BoxRows {
        typename V::I high, low, sums;
    };
    template <class V>
    [[gnu::always_inline]] static BoxRows<V> boxRows(typename V::I first, typename V::I second) {
        using I = typename V::I;
        I high = V::maxU8(first, second);
        I low = V::minU8(first, second);
        high = V::maxU8(high, V::template shiftRight64<32>(high));
        low = V::minU8(low, V::template shiftRight64<32>(low));
        // Each channel's two codes of a row side by side, added in pairs.
        const I byChannel = V::everyLane(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
        const I ones = V::set8(1);
        const I sums = V::add16(V::mulAddPairs8(V::shuffleBytes(first, byChannel), ones),
                                V::mulAddPairs8(V::shuffleBytes(second, byChannel), ones));
        return {high, low, sums};
    }

    // The sums with kBoxSlow set where a box's codes spread wider than
    // m_boxRange (as measureBoxes()).
    template <class V>
    [[gnu::always_inline]] static typename V::I withWideBoxes(const BoxRows<V>& boxes,
                                                              typename V::I boxRange) {
        const typename V::I over = V::saturatedSubU8(V::saturatedSubU8(boxes.high, boxes.low), boxRange);
        return V::orWhereNonzero16(boxes.sums, V::interleaveLower8(V::middleWordsSwapped(over), V::zero()),
                                   V::set16(kBoxSlow));
    }

    // top (left box 0 + right box 1) + bottom (left box 2 + right box 3),
    // in the order writeWholePixel() and blendBoxes() take.
    template <class V>
    [[gnu::always_inline]] static typename V::F blend(typename V::F top, typename V::F bottom,
                                                      typename V::F left, typename V::F right,
                                                      const typename V::F (&boxes)[4]) {
        return V::add(V::mul(top, V::add(V::mul(left, boxes[0]), V::mul(right, boxes[1]))),
                      V::mul(bottom, V::add(V::mul(left, boxes[2]), V::mul(right, boxes[3]))));
    }

    // The wide channels `channels` (bits) of the chunk's pixel `pixel`
    // appended to its list, each as its byte in the chunk's raster: four
    // bytes written, whatever the count.
    static void listChannels(unsigned channels, std::size_t pixel, std::uint8_t* list, std::size_t& count) {
        const std::uint32_t listed = kListed[channels] + static_cast<std::uint32_t>(4 * pixel) * 0x01010101u;
        std::memcpy(list + count, &listed, sizeof listed);
        count += kListedCount[channels];
    }

    // The mean codes of the chunk's first `count` pixels looked up from
    // their indices in meanCodes (a loop of its own: the indices are read
    // back from memory rather than picked out of registers).
    void writeMeanCodes(const std::uint16_t (*means)[4], std::size_t count, std::uint8_t* chunk) const {
        const std::uint8_t* const meanCodes = m_tables.meanCodes.data();
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t pixel = std::uint32_t{meanCodes[means[k][0]]} |
                                        std::uint32_t{meanCodes[means[k][1]]} << 8 |
                                        std::uint32_t{meanCodes[means[k][2]]} << 16 | 0xff000000u;
            std::memcpy(chunk + 4 * k, &pixel, sizeof pixel);
        }
    }

    // The listed channels' four boxes in linear light (boxLinear()) and
    // their pixels' column weights, the list padded with zeros to a
    // multiple of sixteen (kListRoom).
    template <std::size_t kRoom>
    void listBoxes(const std::array<const std::uint8_t*, 4>& rows, const Pair* pairs,
                   const std::uint16_t (*measures)[16], const std::uint8_t* list, std::size_t count,
                   std::int32_t (&linear)[4][kRoom], float (&lefts)[kRoom], float (&rights)[kRoom]) const {
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t pixel = list[k] / 4, c = list[k] % 4;
            const Pair& pair = pairs[pixel];
            for (int box = 0; box < 4; ++box)
                linear[box][k] = boxLinear(rows, pair, measures[pixel], box, static_cast<int>(c));
            lefts[k] = pair.left;
            rights[k] = pair.right;
        }
        for (std::size_t k = count; k % 16 != 0; ++k) {
            for (auto& box : linear)
                box[k] = 0;
            lefts[k] = rights[k] = 0;
        }
    }

    // Channel c of box `box` (0, 1: left and right above; 2, 3 below) of a
    // whole pixel in linear light, the table's fixed point: at its mean code
    // where measureBoxes() found it narrow, else pixel by pixel.
    std::int32_t boxLinear(const std::array<const std::uint8_t*, 4>& rows, const Pair& pair,
                           const std::uint16_t* measures, int box, int c) const {
        const std::uint16_t sum = measures[4 * box + c];
        if (sum < kBoxSlow) [[likely]]
            return m_tables.boxSums[sum];
        const std::uint8_t* a = rows[box & 2] + pair.offset + 8 * (box & 1) + c;
        const std::uint8_t* b = rows[(box & 2) + 1] + pair.offset + 8 * (box & 1) + c;
        const std::int32_t* table = m_tables.table.data();
        return table[a[0]] + table[a[4]] + table[b[0]] + table[b[4]];
    }

    // The channels `channels` (bits) of a whole pixel blended in linear light
    // from its four boxes, each at its mean code where its codes lie within
    // m_boxRange (as in reduceBoxes()), else pixel by pixel.
    // `measures`: of its upper boxes, then lower (boxLinear()).
    void blendBoxes(const std::array<const std::uint8_t*, 4>& rows, const Pair& pair,
                    const std::uint16_t* measures, float top, float bottom, int channels,
                    std::uint8_t* out) const {
        for (int c = 0; c < 3; ++c) {
            if (!(channels >> c & 1))
                continue;
            const auto box = [&](int b) { return static_cast<float>(boxLinear(rows, pair, measures, b, c)); };
            out[c] = SrgbWriter::encode(top * (pair.left * box(0) + pair.right * box(1)) +
                                        bottom * (pair.left * box(2) + pair.right * box(3)));
        }
    }

    // Output column x of the row, its spans cut by the frame's edges.
    void writeEdgePixel(const std::array<const std::uint8_t*, 4>& rows, const Span* rowSpans, std::size_t x,
                        std::uint8_t* out) const {
        const std::int32_t* table = m_tables.table.data();
        float rgb[3] = {0, 0, 0};
        float alpha = 0;
        for (int r = 0; r < kSpans; ++r)
            for (std::size_t s = kSpans * x; s < kSpans * (x + 1); ++s) {
                const Span& column = m_columns[s];
                std::int32_t sums[3] = {0, 0, 0};
                for (int row = 2 * r; row < 2 * r + 2; ++row)
                    for (int j = column.first; j < column.first + column.count; ++j)
                        for (int c = 0; c < 3; ++c)
                            sums[c] += table[rows[row][4 * static_cast<std::size_t>(j) + c]];
                const float w = rowSpans[r].weight * column.weight;
                for (int c = 0; c < 3; ++c)
                    rgb[c] += w * (static_cast<float>(sums[c]) / DecodeTables::kTableScale);
                alpha += w * static_cast<float>(2 * column.count);
            }
        const float k = alpha > 0 ? 1 / alpha : 0;
        for (int c = 0; c < 3; ++c)
            out[c] = SrgbWriter::encode(rgb[c] * k);
        out[3] = static_cast<std::uint8_t>((alpha > 0 ? (alpha < 1 ? alpha : 1) : 0) * 255.0f + 0.5f);
    }

    // kRows rows (1 or 2) at once: each span's pixels summed, in integers,
    // before its one weight multiplies them. The columns whose spans are
    // whole (all but a few at the ends) take the loop of fixed counts.
    template <int kRows>
    void reduceOpaque8(const std::array<const std::uint8_t*, 2>& rows, float* out) const {
        const std::size_t outputs = m_columns.size() / kSpans;
        if (m_group == 2)
            reducePairs<kRows, 2>(rows, out);
        else
            reducePairs<kRows, 1>(rows, out);
        reduceColumns<kRows, 0>(rows, 0, m_wholeBegin, out);
        reduceColumns<kRows, 0>(rows, m_wholeEnd, outputs, out);
    }

    // Halved opaque 8-bit rows of sRGB primaries, where most 2 x 2 boxes
    // hold nearly one colour: a box whose four codes of a channel lie within
    // m_boxRange of each other is decoded once, at the mean of its codes
    // (DecodeTables::boxSums), instead of four times. The curve is so nearly straight
    // over that range that the mean of the four decoded values and the
    // decoded mean agree within DecodeTables::kBoxError of a code, and
    // a blend of boxes (positive weights, no change of primaries) keeps that
    // bound, so the raster stays within one step of the engine's. Other
    // boxes are decoded pixel by pixel.
    //
    // The two boxes of each column are measured first (measureColumns(): per
    // box and channel the sum of its four codes, kBoxSlow set where they
    // spread wider than m_boxRange), a chunk of columns at a time.
    void reduceBoxes(const std::uint8_t* a, const std::uint8_t* b, float* out) const {
        const std::int32_t* table = m_tables.table.data();
        const std::int32_t* sums = m_tables.boxSums.data();
        alignas(16) std::uint16_t measures[kChunk * 8];
        for (std::size_t x = m_wholeBegin; x < m_wholeEnd; ++x) {
            const std::size_t at = (x - m_wholeBegin) % kChunk;
            if (at == 0)
                measureColumns(a, b, m_pairs.data() + (x - m_wholeBegin), std::min(kChunk, m_wholeEnd - x),
                               m_boxRange, measures);
            const Pair& pair = m_pairs[x - m_wholeBegin];
            const std::uint16_t* boxes = measures + 8 * at;
            // One channel of a box summed in linear light (the table's fixed
            // point): at the box's mean code, or each pixel decoded.
            const auto linear = [&](std::uint16_t sum, std::size_t at) {
                if (sum < kBoxSlow) [[likely]]
                    return static_cast<float>(sums[sum]);
                return static_cast<float>(table[a[at]] + table[a[at + 4]] + table[b[at]] + table[b[at + 4]]);
            };
            float* o = out + 4 * x;
            for (int c = 0; c < 3; ++c)
                o[c] = pair.left * linear(boxes[c], pair.offset + c) +
                       pair.right * linear(boxes[4 + c], pair.offset + 8 + c);
            o[3] = 2 * pair.alpha;
        }
        const std::size_t outputs = m_columns.size() / kSpans;
        reduceColumns<2, 0>({a, b}, 0, m_wholeBegin, out);
        reduceColumns<2, 0>({a, b}, m_wholeEnd, outputs, out);
    }

    // The whole columns: their two spans are adjacent, 2 x kGroup pixels
    // read by one or two 8-byte loads a row, each channel's code picked
    // from the word. Written out, not looped over spans, so that the sums
    // stay in registers.
    template <int kRows, int kGroup>
    void reducePairs(const std::array<const std::uint8_t*, 2>& rows, float* out) const {
        const std::int32_t* table = m_tables.table.data();
        const auto code = [table](std::uint64_t word, int shift) { return table[(word >> shift) & 0xff]; };
        for (std::size_t x = m_wholeBegin; x < m_wholeEnd; ++x) {
            const Pair& pair = m_pairs[x - m_wholeBegin];
            float* o = out + 4 * x;
            std::int32_t lr = 0, lg = 0, lb = 0, rr = 0, rg = 0, rb = 0;
            for (int row = 0; row < kRows; ++row) {
                const std::uint8_t* p = rows[row] + pair.offset;
                std::uint64_t first, second;
                std::memcpy(&first, p, sizeof first);
                if constexpr (kGroup == 2) {
                    std::memcpy(&second, p + 8, sizeof second);
                    lr += code(first, 0) + code(first, 32);
                    lg += code(first, 8) + code(first, 40);
                    lb += code(first, 16) + code(first, 48);
                    rr += code(second, 0) + code(second, 32);
                    rg += code(second, 8) + code(second, 40);
                    rb += code(second, 16) + code(second, 48);
                } else {
                    lr += code(first, 0);
                    lg += code(first, 8);
                    lb += code(first, 16);
                    rr += code(first, 32);
                    rg += code(first, 40);
                    rb += code(first, 48);
                }
            }
            o[0] = pair.left * static_cast<float>(lr) + pair.right * static_cast<float>(rr);
            o[1] = pair.left * static_cast<float>(lg) + pair.right * static_cast<float>(rg);
            o[2] = pair.left * static_cast<float>(lb) + pair.right * static_cast<float>(rb);
            o[3] = kRows * pair.alpha;
        }
    }

    // kCount pixels a span, or each span's own count for 0.
    template <int kRows, int kCount>
    void reduceColumns(const std::array<const std::uint8_t*, 2>& rows, std::size_t begin, std::size_t end,
                       float* out) const {
        const std::int32_t* table = m_tables.table.data();
        for (std::size_t x = begin; x < end; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (std::size_t s = kSpans * x; s < kSpans * (x + 1); ++s) {
                const Span span = m_columns[s];
                const int count = kCount ? kCount : span.count;
                std::int32_t sr = 0, sg = 0, sb = 0;
                for (int row = 0; row < kRows; ++row)
                    for (int j = 0; j < count; ++j) {
                        std::uint32_t pixel;
                        std::memcpy(&pixel, rows[row] + 4 * static_cast<std::size_t>(span.first + j),
                                    sizeof pixel);
                        sr += table[pixel & 0xff];
                        sg += table[(pixel >> 8) & 0xff];
                        sb += table[(pixel >> 16) & 0xff];
                    }
                const float w = span.weight * (1.0f / DecodeTables::kTableScale);
                r += w * static_cast<float>(sr);
                g += w * static_cast<float>(sg);
                b += w * static_cast<float>(sb);
                a += span.weight * static_cast<float>(kRows * count);
            }
            out[4 * x] = r;
            out[4 * x + 1] = g;
            out[4 * x + 2] = b;
            out[4 * x + 3] = a;
        }
    }

    void decodeRow(int y, std::vector<float>& line) const {
        const int width = m_frame.width();
        line.resize(4 * static_cast<std::size_t>(width));
        readBlock(m_frame, 0, y, width, 1, line.data(), 0);
        for (std::size_t i = 0; i < line.size(); i += 4) {
            float* p = &line[i];
            if (m_options.opaque)
                p[3] = 1;
            else if (!m_options.alphaPremultiplied)
                for (int c = 0; c < 3; ++c)
                    p[c] *= p[3];
        }
        m_decode.convertRow(line.data(), width);
    }

    const PixelBuffer& m_frame;
    BufferImageOptions m_options;
    // Of the geometry (ReductionGeometry).
    const std::vector<Span>& m_columns;
    int m_group;
    std::size_t m_wholeBegin;
    std::size_t m_wholeEnd;
    const std::vector<Pair>& m_pairs;
    const std::vector<float>& m_meanLefts;
    const std::vector<float>& m_meanRights;
    ColorSpaceConverter m_decode;
    const DecodeTables& m_tables;
    // The box path's spread (FrameRows), 0 where it is off.
    int m_boxRange = 0;
    // Whole pixels writeWholeChunk() takes at once.
    static constexpr std::size_t kChunk = 64;
    // Room for a chunk's list of channels to blend, padded (listBoxes()): a
    // whole number of sixteen lanes, so that each row of the boxes' array
    // starts on a 64-byte line, as the aligned vector loads of its rows need.
    static constexpr std::size_t kListRoom = (3 * kChunk + 15) / 16 * 16;
    static_assert(kListRoom >= 3 * kChunk && kListRoom % 16 == 0);
    // For each set of channels (bits), those in it (a byte each, from the
    // lowest), and how many there are.
    static constexpr std::array<std::uint32_t, 8> kListed = [] {
        std::array<std::uint32_t, 8> listed{};
        for (unsigned set = 0; set < 8; ++set)
            for (unsigned c = 0, at = 0; c < 3; ++c)
                if (set >> c & 1)
                    listed[set] |= c << (8 * at++);
        return listed;
    }();
    static constexpr std::array<std::uint8_t, 8> kListedCount = {0, 1, 1, 2, 1, 2, 2, 3};
};

// The reduced row spans one task has made, the oldest replaced first: an
// output row reads two spans, and the next one mostly one of them again.
class ReducedRows {
public:
    ReducedRows(const FrameRows& rows, int outputWidth) : m_rows(rows) {
        for (auto& slot : m_slots)
            slot.resize(4 * static_cast<std::size_t>(outputWidth));
    }

    // Valid until the next call.
    const float* row(Span rows) {
        for (int i = 0; i < kSlots; ++i)
            if (m_made[i] && m_source[i].first == rows.first && m_source[i].count == rows.count)
                return m_slots[i].data();
        const int slot = m_next;
        m_next = (m_next + 1) % kSlots;
        m_source[slot] = rows;
        m_made[slot] = true;
        m_rows.reduce(rows, m_line, m_slots[slot].data());
        return m_slots[slot].data();
    }

private:
    static constexpr int kSlots = 2 * kSpans;
    const FrameRows& m_rows;
    std::array<Span, kSlots> m_source{};
    std::array<bool, kSlots> m_made{};
    std::array<std::vector<float>, kSlots> m_slots;
    std::vector<float> m_line;
    int m_next = 0;
};

} // namespace

struct FrameReduction::State {
    State(const PixelBuffer& frame, BufferImageOptions options, MeasureSize size, PixelBuffer raster)
        : geometry(ReductionGeometry::of(frame.width(), frame.height(), size)),
          frameRows(frame, options, *geometry), writer(frame.colorSpace()), raster(std::move(raster)) {}

    std::shared_ptr<const ReductionGeometry> geometry;
    FrameRows frameRows;
    SrgbWriter writer;
    PixelBuffer raster;
    int bands = 0;
};

FrameReduction::FrameReduction(const PixelBuffer& frame, BufferImageOptions options, int maxSide) {
    if (frame.empty())
        return;
    const MeasureSize size = measureSize(frame.width(), frame.height(), maxSide);
    // Every band writes each pixel of its rows.
    auto raster =
        PixelBuffer::makeForOverwrite(PixelFormat::RGBA8, size.width, size.height, ColorSpaceId::SRGB);
    if (!raster)
        return;
    m_state = std::make_unique<State>(frame, options, size, std::move(*raster));
    // Each band sets up room for its rows (ReducedRows) and reduces its
    // first spans of source rows afresh, so bands take on average at least
    // kMinTaskPixels source pixels and 1/kMaxTasks of the rows, and there
    // are no more than kBandsPerThread a thread (enough to even out).
    const int rowsRead = 2 * m_state->geometry->group;
    const int rowsPerBand =
        std::max({1, (kMinTaskPixels + rowsRead * frame.width() - 1) / (rowsRead * frame.width()),
                  size.height / kMaxTasks});
    m_state->bands = std::min((size.height + rowsPerBand - 1) / rowsPerBand,
                              kBandsPerThread * tbb::this_task_arena::max_concurrency());
}

FrameReduction::~FrameReduction() = default;
FrameReduction::FrameReduction(FrameReduction&&) noexcept = default;

int FrameReduction::bands() const {
    return m_state ? m_state->bands : 0;
}

PixelBuffer* FrameReduction::raster() {
    return m_state ? &m_state->raster : nullptr;
}

std::pair<int, int> FrameReduction::bandRows(int band) const {
    // Bands shrink from 7/4 of the mean height at the top to 1/4 at the
    // bottom. A render's tasks take them in order, so the bands that end
    // last are short ones, and the steps after wait less on the slowest
    // core. Band b of B starts at row h b (7B - 3b) / 4B^2.
    const long long height = m_state->raster.height();
    const long long bands = m_state->bands;
    const auto start = [&](long long b) {
        return static_cast<int>(height * b * (7 * bands - 3 * b) / (4 * bands * bands));
    };
    return {start(band), start(band + 1)};
}

void FrameReduction::reduceBand(int band) {
    State& state = *m_state;
    const auto [first, end] = bandRows(band);
    const std::vector<Span>& rows = state.geometry->rows;
    // Columns first, each span of source rows once (ReducedRows), then the
    // reduced spans blended down (a loop the compiler vectorises).
    std::optional<ReducedRows> reduced;
    std::vector<float> out;
    for (int y = first; y != end; ++y) {
        const Span* spans = &rows[kSpans * static_cast<std::size_t>(y)];
        std::uint8_t* to = state.raster.row<std::uint8_t>(y);
        if (state.frameRows.takesHalvedRow(spans)) {
            state.frameRows.writeHalvedRow(spans, to);
            continue;
        }
        const int width = state.raster.width();
        if (!reduced) {
            reduced.emplace(state.frameRows, width);
            out.resize(4 * static_cast<std::size_t>(width));
        }
        std::ranges::fill(out, 0.0f);
        for (int s = 0; s < kSpans; ++s) {
            // Skipped, not multiplied: a row of weight 0 may hold infinities.
            if (spans[s].count == 0 || spans[s].weight == 0)
                continue;
            const float w = spans[s].weight;
            const float* line = reduced->row(spans[s]);
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] += w * line[i];
        }
        state.writer.write(out.data(), width, to);
    }
}

std::optional<PixelBuffer> reduceFrameForMeasurement(const PixelBuffer& frame, BufferImageOptions options,
                                                     int maxSide) {
    FrameReduction reduction(frame, options, maxSide);
    if (!reduction.raster())
        return std::nullopt;
    tbb::parallel_for(0, reduction.bands(), [&](int band) { reduction.reduceBand(band); });
    return std::move(*reduction.raster());
}

} // namespace velisto
