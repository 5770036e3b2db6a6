/*
 * Moves rows of pixels between packed buffers and four float planes, and does the colour
 * arithmetic on those planes. A read widens codes to floats, may undo the transfer on the way by
 * table or SIMD, and brings colours to premultiplied form; its result tells whether the transfer
 * was undone, which is what the `decoded` argument of PlanarConverter::convert() needs to know.
 * The converter then runs decode, matrix and encode in that order, and a write clamps and rounds
 * for the integer formats. Row functions work in place on planes the caller owns and keep no state
 * between calls. The only shared data are the decode tables, built on first use and read-only
 * afterwards.
 */
#include "Platform/ImageCore/detail/RowKernels.h"

#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/detail/SrgbSimd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace velisto::detail {

namespace {

// The order of the tests matters: a NaN fails `v > 0` and so never reaches the conversion to an
// integer code, which would be undefined for it.
inline float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0; // NaN -> 0
}

// Linear value of every code of an sRGB-encoded integer format, exact to
// float precision: the 8- and 16-bit decode is one table read.
std::vector<float> decodeTable(int codes) {
    std::vector<float> table(static_cast<std::size_t>(codes));
    for (int i = 0; i < codes; ++i) {
        // Dividing by codes - 1 makes the last code exactly 1. With 256 codes, code 10 is 0.0392
        // and takes the linear branch (0.00304), while code 11 is 0.0431 and takes the power
        // branch. The work is in double, so a value is rounded to float only once.
        const double v = static_cast<double>(i) / (codes - 1);
        table[i] = static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return table;
}

// The static is initialised once even when threads race to the first call, and the vector is not
// changed afterwards, so the returned pointer stays valid for later renders.
const float* decodeTable8() {
    static const std::vector<float> table = decodeTable(256);
    return table.data();
}

const float* decodeTable16() {
    static const std::vector<float> table = decodeTable(65536);
    return table.data();
}

// The other transfers' tables: decodeTransfer() of each code read as the
// plain read does (code / maxCode in float), so a table read gives exactly
// the values of decoding after the read.
template <TransferFunction kTransfer, int kCodes>
const float* transferTable() {
    // One table exists per pair of transfer and code count, and it is built only when a row of
    // that kind is first read.
    static const std::vector<float> table = [] {
        std::vector<float> values(kCodes);
        for (int i = 0; i < kCodes; ++i)
            values[i] = decodeTransfer(kTransfer, static_cast<float>(i) / static_cast<float>(kCodes - 1));
        return values;
    }();
    return table.data();
}

// Null means that there is nothing to decode, and readIntegerRow() takes it as the signal for a
// plain read. The lookups have no bounds check, so kCodes must cover every value of the code type:
// 256 for 8 bits, 65536 for 16.
template <int kCodes>
const float* codeTable(TransferFunction transfer) {
    switch (transfer) {
    case TransferFunction::Linear:
        return nullptr;
    case TransferFunction::SRGB:
        // Any count other than 256 gets the 16-bit table, so 256 and 65536 are the only counts
        // that work here.
        return kCodes == 256 ? decodeTable8() : decodeTable16();
    case TransferFunction::Rec709:
        return transferTable<TransferFunction::Rec709, kCodes>();
    case TransferFunction::HLG:
        return transferTable<TransferFunction::HLG, kCodes>();
    case TransferFunction::PQ:
        return transferTable<TransferFunction::PQ, kCodes>();
    }
    return nullptr;
}

// T: code type; kRed, kBlue: index of red and blue within a pixel (BGRA8
// swaps them). Compile-time, so that GCC vectorises the interleaved access.
template <class T, int kRed, int kBlue>
VELISTO_VECTOR_CLONES void readCodes(const T* __restrict p, float* __restrict r, float* __restrict g,
                                     float* __restrict b, float* __restrict a, int n, float maxCode) {
    for (int i = 0; i < n; ++i) {
        r[i] = p[4 * i + kRed] / maxCode;
        g[i] = p[4 * i + 1] / maxCode;
        b[i] = p[4 * i + kBlue] / maxCode;
        // The top code divided by maxCode is exactly 1.0, which the exact comparison in
        // allOpaque() relies on.
        a[i] = p[4 * i + 3] / maxCode;
    }
}

template <class T, int kRed, int kBlue>
VELISTO_VECTOR_CLONES void readDecodedCodes(const T* __restrict p, const float* __restrict lut,
                                            float* __restrict r, float* __restrict g, float* __restrict b,
                                            float* __restrict a, int n, float maxCode) {
    // Colours are looked up as stored, which is right for opaque and for straight pixels;
    // premultiplied pixels with partial alpha come out wrong here and are redone by
    // fixPartialAlpha(). Alpha has no transfer curve, so it is only scaled.
    for (int i = 0; i < n; ++i) {
        r[i] = lut[p[4 * i + kRed]];
        g[i] = lut[p[4 * i + 1]];
        b[i] = lut[p[4 * i + kBlue]];
        a[i] = p[4 * i + 3] / maxCode;
    }
}

template <class T, int kRed, int kBlue>
VELISTO_VECTOR_CLONES void writeCodes(T* __restrict p, const float* __restrict r, const float* __restrict g,
                                      const float* __restrict b, const float* __restrict a, int n,
                                      float maxCode) {
    for (int i = 0; i < n; ++i) {
        // Adding 0.5 before the truncating cast rounds to nearest: 0.5 in 8 bits gives 127.5 + 0.5
        // = 128. Clamping first keeps the largest sum at maxCode + 0.5, which truncates to maxCode
        // instead of overflowing the code type.
        p[4 * i + kRed] = static_cast<T>(clamp01(r[i]) * maxCode + 0.5f);
        p[4 * i + 1] = static_cast<T>(clamp01(g[i]) * maxCode + 0.5f);
        p[4 * i + kBlue] = static_cast<T>(clamp01(b[i]) * maxCode + 0.5f);
        p[4 * i + 3] = static_cast<T>(clamp01(a[i]) * maxCode + 0.5f);
    }
}

// Scales each pixel's colour by factor(alpha). Inlined into each caller, so
// every vector clone gets its own vectorised loop.
template <class Factor>
[[gnu::always_inline]] inline void scaleColoursByAlpha(const PlanarRow& row, Factor factor) {
    // __restrict promises that the planes do not overlap; a row whose planes share memory would
    // give undefined results.
    float* __restrict r = row.r;
    float* __restrict g = row.g;
    float* __restrict b = row.b;
    const float* __restrict a = row.a;
    for (int i = 0; i < row.count; ++i) {
        const float k = factor(a[i]);
        r[i] *= k;
        g[i] *= k;
        b[i] *= k;
    }
}

// A plain product without a test of alpha, unlike premultiplyRow(), which turns the factor for
// negative or NaN alpha into 0.
VELISTO_VECTOR_CLONES void multiplyByAlpha(const PlanarRow& row) {
    scaleColoursByAlpha(row, [](float a) { return a; });
}

void setOpaque(const PlanarRow& row) {
    std::fill(row.a, row.a + row.count, 1.0f);
}

// Premultiplied sources with partial alpha: decode the straight colour of
// those pixels as ColorSpaceConverter does.
template <class T, int kRed, int kBlue>
void fixPartialAlpha(const T* p, const PlanarRow& row, float maxCode, T opaqueCode,
                     TransferFunction transfer) {
    // In batches, so that the transfer runs over many values at a time.
    constexpr int kBatch = 64;
    // Pixels needing the fix are packed together in `straight`, and index[j] remembers which pixel
    // of the row the j-th triple belongs to.
    int index[kBatch];
    float straight[3 * kBatch];
    for (int start = 0; start < row.count; start += kBatch) {
        const int end = std::min(row.count, start + kBatch);
        int n = 0;
        for (int i = start; i < end; ++i) {
            const T code = p[4 * i + 3];
            if (code == opaqueCode)
                continue;
            // Works from the codes again, because the row already holds table-decoded values.
            // Colour code 64 with alpha 128 of 255 in sRGB is 0.5 straight, decodes to 0.214 and
            // is stored as 0.107; the table alone gave 0.051. Alpha 0 uses a factor of 1 to avoid
            // dividing by zero, and the later product with alpha makes the colour 0.
            const float alpha = code / maxCode;
            const float k = alpha > 0 ? 1 / alpha : 1.0f;
            straight[3 * n] = p[4 * i + kRed] / maxCode * k;
            straight[3 * n + 1] = p[4 * i + 1] / maxCode * k;
            straight[3 * n + 2] = p[4 * i + kBlue] / maxCode * k;
            index[n++] = i;
        }
        decodeTransferValues(transfer, straight, 3 * n);
        for (int j = 0; j < n; ++j) {
            const int i = index[j];
            const float alpha = p[4 * i + 3] / maxCode;
            row.r[i] = straight[3 * j] * alpha;
            row.g[i] = straight[3 * j + 1] * alpha;
            row.b[i] = straight[3 * j + 2] * alpha;
        }
    }
}

// The SIMD decode of RGBA16, RGBA8 and BGRA8 rows, where the machine has
// it; it prefetches `ahead` codes further on as it goes.
bool readDecodedSimd(const std::uint16_t* p, const PlanarRow& row, int kRed, std::ptrdiff_t ahead) {
    // The 16-bit SIMD reader takes no channel order, so a layout without red first must report
    // false and fall back to the table.
    return kRed == 0 && readSrgbCodesSimd(p, row, ahead);
}
bool readDecodedSimd(const std::uint8_t* p, const PlanarRow& row, int kRed, std::ptrdiff_t ahead) {
    return readSrgbCodesSimd(p, row, kRed == 0, ahead);
}

// `prefetched` tells whether the row `aheadBytes` further on was prefetched.
template <class T, int kRed, int kBlue>
bool readIntegerRow(const T* p, const PlanarRow& row, const PlanarReadOptions& options, float maxCode,
                    const float* lut, std::ptrdiff_t aheadBytes, bool& prefetched) {
    // The table pointer doubles as the decode switch. The function returns this flag, so a row
    // decoded by SIMD is reported as decoded too.
    const bool decode = lut != nullptr;
    if (decode) {
        if (options.decode == TransferFunction::SRGB)
            prefetched = readDecodedSimd(p, row, kRed, aheadBytes / static_cast<std::ptrdiff_t>(sizeof(T)));
        // Here `prefetched` also means that the SIMD reader filled the row. If it declined, or the
        // transfer is not sRGB, the planes are still unwritten and the table loop has to fill
        // them.
        if (!prefetched)
            readDecodedCodes<T, kRed, kBlue>(p, lut, row.r, row.g, row.b, row.a, row.count, maxCode);
    } else
        readCodes<T, kRed, kBlue>(p, row.r, row.g, row.b, row.a, row.count, maxCode);
    // `opaque` wins over the premultiplied flag, and the stored alpha is then ignored. Straight
    // colours are multiplied only after decoding, since the curve applies to straight values.
    // Premultiplied rows need the repair only if they were decoded and have a pixel that is not
    // opaque.
    if (options.opaque) {
        setOpaque(row);
    } else if (!options.alphaPremultiplied) {
        multiplyByAlpha(row);
    } else if (decode && !allOpaque(row.a, row.count)) {
        fixPartialAlpha<T, kRed, kBlue>(p, row, maxCode, static_cast<T>(maxCode), options.decode);
    }
    return decode;
}

// Interleaved floats (half, float formats) into planes, as readBlock reads them.
void readFloatRow(const PixelBuffer& buffer, int x, int y, const PlanarRow& row,
                  const PlanarReadOptions& options) {
    // Float formats are not decoded here, so readPlanar() reports false for them and the transfer
    // is left to the converter. Everything other than RGBAFloat is read as half floats; the caller
    // must pass only these two formats.
    if (buffer.format() == PixelFormat::RGBAFloat) {
        deinterleave(buffer.row<float>(y) + 4 * x, row);
    } else {
        const std::uint16_t* p = buffer.row<std::uint16_t>(y) + 4 * x;
        float* planes[4] = {row.r, row.g, row.b, row.a};
        for (int i = 0; i < row.count; ++i)
            for (int c = 0; c < 4; ++c)
                planes[c][i] = halfToFloat(p[4 * i + c]);
    }
    if (options.opaque)
        setOpaque(row);
    else if (!options.alphaPremultiplied)
        multiplyByAlpha(row);
}

// Alpha is left out on purpose: it carries no transfer curve.
template <class Transfer>
void eachColourPlane(const PlanarRow& row, Transfer transfer) {
    transfer(row.r);
    transfer(row.g);
    transfer(row.b);
}

void applyTransfer(TransferFunction transfer, bool encode, const PlanarRow& row) {
    if (transfer == TransferFunction::Linear)
        return;
    // Curves apply to straight colour, so partial pixels are divided by alpha before and
    // multiplied after. Alpha itself does not change in between, so one test serves both steps,
    // and opaque rows skip the two extra passes.
    const bool opaque = allOpaque(row.a, row.count);
    if (!opaque)
        straightenPartialAlpha(row);
    const int n = row.count;
    eachColourPlane(row, [&](float* v) {
        encode ? encodeTransferValues(transfer, v, n) : decodeTransferValues(transfer, v, n);
    });
    if (!opaque)
        premultiplyPartialAlpha(row);
}

VELISTO_VECTOR_CLONES void applyMatrix(const Matrix3& m, const PlanarRow& row) {
    float* __restrict r = row.r;
    float* __restrict g = row.g;
    float* __restrict b = row.b;
    for (int i = 0; i < row.count; ++i) {
        // The inputs are copied first because the row is overwritten in place. No division by
        // alpha is needed: the matrix has no constant term, so it gives the same result on
        // premultiplied as on straight colours.
        const float x = r[i], y = g[i], z = b[i];
        r[i] = m[0] * x + m[1] * y + m[2] * z;
        g[i] = m[3] * x + m[4] * y + m[5] * z;
        b[i] = m[6] * x + m[7] * y + m[8] * z;
    }
}

} // namespace

// The defaults do nothing, so a stage overrides just the one that fits its stageLayout(), and a
// Passthrough stage such as CropImage overrides neither.
void PixelStage::applyPlanar(const PlanarRow&) const {}

void PixelStage::applyInterleaved(std::span<const float* const>, float*, int, float, float) const {}

VELISTO_VECTOR_CLONES void deinterleave(const float* __restrict rgba, const PlanarRow& row) {
    float* __restrict r = row.r;
    float* __restrict g = row.g;
    float* __restrict b = row.b;
    float* __restrict a = row.a;
    for (int i = 0; i < row.count; ++i) {
        r[i] = rgba[4 * i];
        g[i] = rgba[4 * i + 1];
        b[i] = rgba[4 * i + 2];
        a[i] = rgba[4 * i + 3];
    }
}

VELISTO_VECTOR_CLONES void interleave(const PlanarRow& row, float* __restrict rgba) {
    const float* __restrict r = row.r;
    const float* __restrict g = row.g;
    const float* __restrict b = row.b;
    const float* __restrict a = row.a;
    for (int i = 0; i < row.count; ++i) {
        rgba[4 * i] = r[i];
        rgba[4 * i + 1] = g[i];
        rgba[4 * i + 2] = b[i];
        rgba[4 * i + 3] = a[i];
    }
}

// Callers need this test before readPlanar() and writePlanar(): for the two formats excluded here
// those return without touching a pixel, and the `false` from readPlanar() looks the same as a row
// that was read but not decoded.
bool isPackedFormat(PixelFormat format) {
    return format != PixelFormat::NV12 && format != PixelFormat::P010;
}

namespace {

// Asks for `count` pixels of row `y` of a packed buffer to be brought into
// the cache.
void prefetchRow(const PixelBuffer& buffer, int x, int y, int count) {
    // One request per 64 bytes, the usual cache line size: 64 RGBA8 pixels are 256 bytes and take
    // four requests.
    const auto bytes = static_cast<std::ptrdiff_t>(bytesPerElement(buffer.format(), 0));
    const std::byte* p = buffer.row<std::byte>(y) + x * bytes;
    const std::ptrdiff_t n = count * bytes;
    for (std::ptrdiff_t i = 0; i < n; i += 64)
        __builtin_prefetch(p + i);
}

} // namespace

bool readPlanar(const PixelBuffer& buffer, int x, int y, const PlanarRow& row,
                const PlanarReadOptions& options) {
    // Drops to 0 near the bottom so that no address past the last row is formed: with height 1080
    // and prefetchRows 4, row 1075 still looks ahead to 1079, but row 1076 does not.
    const int ahead =
        options.prefetchRows > 0 && y + options.prefetchRows < buffer.height() ? options.prefetchRows : 0;
    const auto aheadBytes = static_cast<std::ptrdiff_t>(ahead * buffer.rowBytes());
    bool prefetched = false;
    bool decoded = false;
    switch (buffer.format()) {
    case PixelFormat::RGBA8:
        decoded =
            readIntegerRow<std::uint8_t, 0, 2>(buffer.row<std::uint8_t>(y) + 4 * x, row, options, 255.0f,
                                               codeTable<256>(options.decode), aheadBytes, prefetched);
        break;
    case PixelFormat::BGRA8:
        decoded =
            readIntegerRow<std::uint8_t, 2, 0>(buffer.row<std::uint8_t>(y) + 4 * x, row, options, 255.0f,
                                               codeTable<256>(options.decode), aheadBytes, prefetched);
        break;
    case PixelFormat::RGBA16:
        decoded =
            readIntegerRow<std::uint16_t, 0, 2>(buffer.row<std::uint16_t>(y) + 4 * x, row, options, 65535.0f,
                                                codeTable<65536>(options.decode), aheadBytes, prefetched);
        break;
    case PixelFormat::RGBAHalf:
    case PixelFormat::RGBAFloat:
        readFloatRow(buffer, x, y, row, options);
        break;
    case PixelFormat::NV12:
    case PixelFormat::P010:
        return false;
    }
    // The SIMD reader prefetches while it decodes; every other path leaves `prefetched` false and
    // asks for the row ahead here.
    if (ahead && !prefetched)
        prefetchRow(buffer, x, y + ahead, row.count);
    return decoded;
}

// Streaming writes bypass the caches, which pays only when the destination would not fit in them
// anyway. The limit is 32 MiB for the whole buffer: 3840 x 2160 RGBA8 with unpadded rows is
// 33,177,600 bytes and stays just below it, while RGBA16 of that size exceeds it.
bool prefersStreamingWrites(const PixelBuffer& buffer) {
    constexpr std::size_t kLargerThanCaches = std::size_t{32} << 20;
    return buffer.rowBytes() * static_cast<std::size_t>(buffer.height()) > kLargerThanCaches;
}

bool writePlanarSrgbOpaque(PixelBuffer& buffer, int x, int y, const PlanarRow& row, bool streaming) {
    // Encoding premultiplied colour directly is right only where alpha is 1, so one partial pixel
    // rejects the row. On false the caller still has to encode the row and store it another way,
    // for instance with writePlanar().
    if (!allOpaque(row.a, row.count))
        return false;
    switch (buffer.format()) {
    case PixelFormat::RGBA8:
        return writeSrgbCodesSimd(buffer.row<std::uint8_t>(y) + 4 * x, row, true, streaming);
    case PixelFormat::BGRA8:
        return writeSrgbCodesSimd(buffer.row<std::uint8_t>(y) + 4 * x, row, false, streaming);
    case PixelFormat::RGBA16:
        return writeSrgbCodesSimd(buffer.row<std::uint16_t>(y) + 4 * x, row, streaming);
    default:
        return false;
    }
}

// Applies no transfer and no division by alpha, so the planes must already hold what the buffer is
// meant to store. Integer formats clamp to 0..1; the half and float branches do no clamping, so
// values outside that range are passed on.
void writePlanar(PixelBuffer& buffer, int x, int y, const PlanarRow& row) {
    switch (buffer.format()) {
    case PixelFormat::RGBA8:
        writeCodes<std::uint8_t, 0, 2>(buffer.row<std::uint8_t>(y) + 4 * x, row.r, row.g, row.b, row.a,
                                       row.count, 255.0f);
        return;
    case PixelFormat::BGRA8:
        writeCodes<std::uint8_t, 2, 0>(buffer.row<std::uint8_t>(y) + 4 * x, row.r, row.g, row.b, row.a,
                                       row.count, 255.0f);
        return;
    case PixelFormat::RGBA16:
        writeCodes<std::uint16_t, 0, 2>(buffer.row<std::uint16_t>(y) + 4 * x, row.r, row.g, row.b, row.a,
                                        row.count, 65535.0f);
        return;
    case PixelFormat::RGBAHalf: {
        std::uint16_t* p = buffer.row<std::uint16_t>(y) + 4 * x;
        const float* planes[4] = {row.r, row.g, row.b, row.a};
        for (int i = 0; i < row.count; ++i)
            for (int c = 0; c < 4; ++c)
                p[4 * i + c] = floatToHalf(planes[c][i]);
        return;
    }
    case PixelFormat::RGBAFloat:
        interleave(row, buffer.row<float>(y) + 4 * x);
        return;
    case PixelFormat::NV12:
    case PixelFormat::P010:
        return;
    }
}

// The result equals applying `inner` first and `outer` second, so the arguments cannot be swapped.
AffineColor compose(const AffineColor& outer, const AffineColor& inner) {
    AffineColor out;
    for (int j = 0; j < 3; ++j)
        for (int l = 0; l < 4; ++l) {
            // Alpha passes through both steps unchanged, as if each matrix had a fourth row 0 0 0
            // 1, so outer's alpha column enters only the last column. If inner makes red 3r + 0.2a
            // and outer makes it 2r + 0.1a, the merged row is 6r + 0.5a. Sums are kept in double
            // to limit rounding over long chains.
            double sum = l == 3 ? outer.m[j * 4 + 3] : 0.0;
            for (int k = 0; k < 3; ++k)
                sum += static_cast<double>(outer.m[j * 4 + k]) * inner.m[k * 4 + l];
            out.m[j * 4 + l] = static_cast<float>(sum);
        }
    // One gated step gates the merged one. At alpha 0 a gated inner step yields black, and outer
    // keeps it black because its alpha column is multiplied by 0.
    out.gated = outer.gated || inner.gated;
    return out;
}

VELISTO_VECTOR_CLONES void applyAffine(const AffineColor& affine, const PlanarRow& row) {
    // A local copy cannot alias the planes being written, so the coefficients need not be reloaded
    // for each pixel.
    const std::array<float, 12> m = affine.m;
    float* __restrict r = row.r;
    float* __restrict g = row.g;
    float* __restrict b = row.b;
    const float* __restrict a = row.a;
    const int n = row.count;
    // Gating forces colour to 0 wherever alpha is not above 0, NaN included; ungated, such a pixel
    // keeps whatever its colours map to. The last column is scaled by alpha, as an offset on
    // premultiplied pixels must be: 0.1 at alpha 0.5 adds 0.05, which is 0.1 once straight. The
    // test sits outside the loops to spare the common loop a select.
    if (affine.gated) {
        for (int i = 0; i < n; ++i) {
            const float x = r[i], y = g[i], z = b[i], w = a[i];
            const bool visible = w > 0;
            r[i] = visible ? m[0] * x + m[1] * y + m[2] * z + m[3] * w : 0.0f;
            g[i] = visible ? m[4] * x + m[5] * y + m[6] * z + m[7] * w : 0.0f;
            b[i] = visible ? m[8] * x + m[9] * y + m[10] * z + m[11] * w : 0.0f;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            const float x = r[i], y = g[i], z = b[i], w = a[i];
            r[i] = m[0] * x + m[1] * y + m[2] * z + m[3] * w;
            g[i] = m[4] * x + m[5] * y + m[6] * z + m[7] * w;
            b[i] = m[8] * x + m[9] * y + m[10] * z + m[11] * w;
        }
    }
}

// Only alpha strictly between 0 and 1 is divided out: 0.25 scales by 4, while 0, 1 and anything
// above 1 leave the colour alone.
VELISTO_VECTOR_CLONES void straightenPartialAlpha(const PlanarRow& row) {
    scaleColoursByAlpha(row, [](float a) { return a > 0 && a < 1 ? 1.0f / a : 1.0f; });
}

// Undoes straightenPartialAlpha() for alpha above 0, including values over 1, which both leave
// alone. Zero or negative alpha gives black, so whatever a curve made of such colours is dropped.
VELISTO_VECTOR_CLONES void premultiplyPartialAlpha(const PlanarRow& row) {
    scaleColoursByAlpha(row, [](float a) { return a < 1 ? (a > 0 ? a : 0.0f) : 1.0f; });
}

// Unlike straightenPartialAlpha() this also divides by alpha above 1, so it must be paired with
// premultiplyRow(), which multiplies by it again.
VELISTO_VECTOR_CLONES void unpremultiplyRow(const PlanarRow& row) {
    scaleColoursByAlpha(row, [](float a) { return a > 0 ? 1.0f / a : 1.0f; });
}

VELISTO_VECTOR_CLONES void premultiplyRow(const PlanarRow& row) {
    scaleColoursByAlpha(row, [](float a) { return a > 0 ? a : 0.0f; });
}

// Differs from unpremultiplyRow() only where alpha is not above 0: the colour becomes 0 instead of
// being kept.
VELISTO_VECTOR_CLONES void straightForOutput(const PlanarRow& row) {
    scaleColoursByAlpha(row, [](float a) { return a > 0 ? 1.0f / a : 0.0f; });
}

VELISTO_VECTOR_CLONES bool allOpaque(const float* alpha, int count) {
    // Differences are gathered without an early exit so that the loop can be vectorised. An empty
    // row counts as opaque; a NaN alpha does not, since it compares unequal to 1.
    int partial = 0;
    for (int i = 0; i < count; ++i)
        partial |= alpha[i] != 1.0f;
    return partial == 0;
}

// The matrix is judged an identity by comparing the primaries, not its floats, so rounding cannot
// cause a needless matrix pass. Full identity is asked of ColorSpaceConverter so that the two
// converters agree on it.
PlanarConverter::PlanarConverter(ColorSpaceId from, ColorSpaceId to)
    : m_decode(colorSpaceTransfer(from)), m_encode(colorSpaceTransfer(to)),
      m_matrix(primariesConversion(colorSpacePrimaries(from), colorSpacePrimaries(to))),
      m_matrixIsIdentity(colorSpacePrimaries(from) == colorSpacePrimaries(to)),
      m_identity(ColorSpaceConverter(from, to).isIdentity()) {}

// True when the sRGB curve is the whole conversion, with no matrix and no decode before it; that
// is the one step an sRGB-encoding write can take over.
bool PlanarConverter::isSrgbEncode() const {
    return !m_identity && m_decode == TransferFunction::Linear && m_matrixIsIdentity &&
           m_encode == TransferFunction::SRGB;
}

bool PlanarConverter::isSrgbDecode() const {
    return !m_identity && m_decode == TransferFunction::SRGB && m_matrixIsIdentity &&
           m_encode == TransferFunction::Linear;
}

void PlanarConverter::convert(const PlanarRow& row, bool decoded) const {
    // An identity conversion returns the row as it came, even with `decoded` set, so the read must
    // not decode for such a converter.
    if (m_identity)
        return;
    // `decoded` must be true only if the read undid this same m_decode; otherwise the curve would
    // be undone twice or not at all. The matrix has to run between the two transfers because it
    // mixes linear light.
    if (!decoded)
        applyTransfer(m_decode, false, row);
    if (!m_matrixIsIdentity)
        applyMatrix(m_matrix, row);
    applyTransfer(m_encode, true, row);
}

VELISTO_VECTOR_CLONES void upsampleRow(const float* __restrict blended, const std::int32_t* __restrict taps,
                                       const float* __restrict weights, float* __restrict out, int count) {
    // taps[i] counts pixels, not floats. Tap 3 with weight 0.25 reads floats 12 to 19 and gives
    // 0.75 of pixel 3 plus 0.25 of pixel 4. The right neighbour is read even at weight 0, so
    // `blended` must hold at least taps[i] + 2 pixels.
    for (int i = 0; i < count; ++i) {
        const float* p = blended + 4 * taps[i];
        const float t = weights[i];
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = p[c] * (1 - t) + p[4 + c] * t;
    }
}

VELISTO_VECTOR_CLONES void blendRows(const float* __restrict below, const float* __restrict above, float t,
                                     float* __restrict out, int floats) {
    // `floats` counts single values, four for each RGBA pixel. Weighting both rows returns finite
    // inputs exactly at t = 0 and t = 1.
    for (int i = 0; i < floats; ++i)
        out[i] = below[i] * (1 - t) + above[i] * t;
}

} // namespace velisto::detail
