#include "CoreFolder/Editor/ScopeRender.h"

#include "CoreFolder/Editor/FrameReduction.h"
#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/RenderController/EditorState.h"
#include "Platform/ImageCore/RenderContext.h"

#include <emmintrin.h>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace velisto {

namespace {

constexpr int kSide = ScopeRender::kSide;
constexpr std::size_t kCells = static_cast<std::size_t>(kSide) * kSide;

std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>(row) * kSide + static_cast<std::size_t>(column);
}

// The scope column of raster column x: int(256 / W x x), at most 255.
int waveformColumn(int x, int width) {
    return std::min(static_cast<int>(256.0 / width * x), kSide - 1);
}

// Bands a count is split into: each at least kMinTaskPixels pixels.
constexpr int kMaxBands = 16;
constexpr int kMinTaskPixels = 8192;

int bandCount(const PixelBuffer& raster) {
    const long long pixels = static_cast<long long>(raster.width()) * raster.height();
    return static_cast<int>(std::clamp<long long>(pixels / kMinTaskPixels, 1, kMaxBands));
}

// Where a run of counts goes: a grid and the scope column of key 0.
struct RunTarget {
    ScopeRender::Grid* grid;
    int firstColumn;
};

// Counts a raster whose pixels land in scope columns by their raster column
// alone: key(x) (non-decreasing in x, 0..keys-1) names the column or column
// group of raster column x, and levels(r, g, b) gives a pixel's level (0 at
// the bottom of the scope) in each of the targets. Tasks own ranges of
// keys, so each writes only its own cells and the grids need no merging. A
// task counts into runs of its own, level by level (kept in the core's
// cache, where the grids' rows lie 1 KB apart), then copies each level's
// run into its grid row: level v of key k of target t is cell
// (255 - v, t.firstColumn + k).
template <int kTargets, class Levels>
void countByColumnKeys(const PixelBuffer& raster, const std::vector<int>& key, int keys,
                       const std::array<RunTarget, kTargets>& targets, Levels levels) {
    const int bands = std::min(bandCount(raster), keys);
    tbb::parallel_for(0, bands, [&](int band) {
        const int firstKey = band * keys / bands;
        const int endKey = (band + 1) * keys / bands;
        const int span = endKey - firstKey;
        const int begin = static_cast<int>(std::ranges::lower_bound(key, firstKey) - key.begin());
        const int end = static_cast<int>(std::ranges::lower_bound(key, endKey) - key.begin());
        const std::size_t length = static_cast<std::size_t>(span) * kSide;
        std::vector<std::uint32_t> storage(kTargets * length, 0);
        std::array<std::uint32_t*, kTargets> runs;
        for (int t = 0; t < kTargets; ++t)
            runs[t] = storage.data() + t * length;
        const int* const keyOf = key.data();
        const auto count = [&](const std::uint8_t* row, int x) {
            const std::array<int, kTargets> level = levels(row[4 * x], row[4 * x + 1], row[4 * x + 2]);
            const int k = keyOf[x] - firstKey;
            for (int t = 0; t < kTargets; ++t)
                ++runs[t][level[t] * span + k];
        };
        // Back-to-back increments of one counter wait on each other, and
        // neighbours mostly share a key and a level: even columns are
        // counted before odd ones, and rows half a raster apart in turn.
        const int half = raster.height() / 2;
        const int firstOdd = std::min(begin + 1, end);
        for (int y = 0; y < half; ++y) {
            const auto* top = raster.row<std::uint8_t>(y);
            const auto* bottom = raster.row<std::uint8_t>(y + half);
            for (int first : {begin, firstOdd})
                for (int x = first; x < end; x += 2) {
                    count(top, x);
                    count(bottom, x);
                }
        }
        if (raster.height() % 2) {
            const auto* row = raster.row<std::uint8_t>(raster.height() - 1);
            for (int x = begin; x < end; ++x)
                count(row, x);
        }
        for (int t = 0; t < kTargets; ++t)
            for (int v = 0; v < kSide; ++v)
                std::copy_n(runs[t] + static_cast<std::size_t>(v) * span, span,
                            targets[t].grid->begin() + cellIndex(255 - v, targets[t].firstColumn + firstKey));
    });
}

// The scope column of each raster column.
std::vector<int> waveformColumns(int width) {
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[x] = waveformColumn(x, width);
    return columns;
}

std::uint32_t topCount(const ScopeRender::Grid& grid) {
    std::uint32_t top = 0;
    for (const std::uint32_t count : grid)
        top = std::max(top, count);
    return top;
}

// The density of densityTable(), without building all of a large table (a
// vectorscope's top count can be the whole raster): counts up to kTabled
// are looked up, larger ones worked out by the same expression.
class Density {
public:
    explicit Density(const ScopeRender::Grid& grid) : Density(topCount(grid)) {}

    explicit Density(std::uint32_t top) : m_top(top) {
        if (top == 0)
            return;
        m_scale = 255.0f / std::log(static_cast<float>(top) + 1.0f);
        const auto& logs = logTable();
        for (std::uint32_t k = 1; k <= std::min(top, kTabled); ++k)
            m_table[k] = toByte(m_scale * logs[k]);
    }

    // 0 for a count of 0 or above the top (and for all when the top is 0).
    std::uint8_t operator()(std::uint32_t count) const {
        if (count <= kTabled) [[likely]]
            return m_table[count];
        return count > m_top ? 0 : toByte(m_scale * std::log(static_cast<float>(count) + 1.0f));
    }

private:
    static constexpr std::uint32_t kTabled = 1024;

    // ln(k + 1), as the density's expression takes it.
    static const std::array<float, kTabled + 1>& logTable() {
        static const auto table = [] {
            std::array<float, kTabled + 1> logs{};
            for (std::uint32_t k = 0; k <= kTabled; ++k)
                logs[k] = std::log(static_cast<float>(k) + 1.0f);
            return logs;
        }();
        return table;
    }

    static std::uint8_t toByte(float v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
    }

    std::uint32_t m_top = 0;
    float m_scale = 0;
    std::array<std::uint8_t, kTabled + 1> m_table{};
};

using Pixel = std::array<std::uint8_t, 4>;

// Where shaded cells go: straight bytes, 4 a cell (what the builders give),
// or the picture itself, premultiplied (what render() gives, without a
// second pass over the cells).
struct Canvas {
    std::uint8_t* straight = nullptr;
    PixelBuffer* picture = nullptr;
};

// Shades every cell onto the canvas, in bands of rows on several tasks:
// shade(cell) gives the cell's straight pixel. Byte stores may alias
// anything, so the loop works on local copies (shade should capture
// pointers, not containers), which the stores cannot make it reload.
template <class Shade>
void shadeCells(Canvas canvas, Shade shade) {
    tbb::parallel_for(
        tbb::blocked_range<int>(0, kSide, 32), [canvas, shade](const tbb::blocked_range<int>& rows) {
            const Shade local = shade;
            for (int y = rows.begin(); y != rows.end(); ++y) {
                std::uint8_t* const to = canvas.picture
                                             ? canvas.picture->row<std::uint8_t>(y)
                                             : canvas.straight + static_cast<std::size_t>(y) * kSide * 4;
                const bool premultiplied = canvas.picture != nullptr;
                for (int x = 0; x < kSide; ++x) {
                    Pixel p = local(cellIndex(y, x));
                    if (premultiplied)
                        for (int c = 0; c < 3; ++c) {
                            // x / 255 for x up to 255 x 255, exactly.
                            const unsigned product = p[c] * p[3];
                            p[c] = static_cast<std::uint8_t>((product + 1 + (product >> 8)) >> 8);
                        }
                    std::memcpy(to + 4 * x, p.data(), p.size());
                }
            }
        });
}

void put(ScopeRender::Bytes& out, std::size_t cell, std::uint8_t r, std::uint8_t g, std::uint8_t b,
         std::uint8_t a) {
    out[4 * cell] = r;
    out[4 * cell + 1] = g;
    out[4 * cell + 2] = b;
    out[4 * cell + 3] = a;
}

// Colour bytes times alpha / 255 (rounded down), alpha kept; `count` pixels,
// a multiple of 4. Four pixels at a time in 16-bit lanes, where x / 255 for
// x up to 255 x 255 is exactly (x + 1 + x / 256) / 256.
void premultiplyRow(const std::uint8_t* from, std::uint8_t* to, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const auto premultiply = [&](__m128i pixels) { // two pixels, 16-bit lanes
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)),
                                                  _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i product = _mm_mullo_epi16(pixels, alpha);
        const __m128i quotient =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, quotient), _mm_and_si128(alphaLanes, pixels));
    };
    for (int x = 0; x < count; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * x));
        const __m128i low = premultiply(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = premultiply(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * x), _mm_packus_epi16(low, high));
    }
}

std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

} // namespace

std::optional<PixelBuffer> ScopeRender::rasterize(const ImagePtr& image, RenderContext& context,
                                                  int maxDimension) {
    if (!image || image->extent().isEmpty())
        return std::nullopt;
    return renderForMeasurement(image, context, PixelFormat::RGBA8, ColorSpaceId::SRGB, maxDimension);
}

std::vector<std::uint8_t> ScopeRender::densityTable(const Grid& grid) {
    const std::uint32_t top = topCount(grid);
    if (top == 0)
        return {};
    const Density density(top);
    std::vector<std::uint8_t> table(static_cast<std::size_t>(top) + 1, 0);
    for (std::uint32_t k = 1; k <= top; ++k)
        table[k] = density(k);
    return table;
}

ScopeRender::Grid ScopeRender::lumaCounts(const PixelBuffer& raster) {
    Grid grid(kCells, 0);
    countByColumnKeys<1>(raster, waveformColumns(raster.width()), kSide, {RunTarget{&grid, 0}},
                         [](int r, int g, int b) { return std::array{(218 * r + 732 * g + 74 * b) >> 10}; });
    return grid;
}

namespace {

void shadeLuma(const PixelBuffer& raster, Canvas canvas) {
    const ScopeRender::Grid grid = ScopeRender::lumaCounts(raster);
    const Density density(grid);
    shadeCells(canvas, [counts = grid.data(), &density](std::size_t cell) {
        const std::uint8_t a = density(counts[cell]);
        const std::uint8_t white = a ? 255 : 0;
        return Pixel{white, white, white, a};
    });
}

} // namespace

ScopeRender::Bytes ScopeRender::lumaWaveform(const PixelBuffer& raster) {
    Bytes out(4 * kCells);
    shadeLuma(raster, Canvas{.straight = out.data()});
    return out;
}

std::array<ScopeRender::Grid, 3> ScopeRender::rgbCounts(const PixelBuffer& raster) {
    std::array<Grid, 3> grids{Grid(kCells, 0), Grid(kCells, 0), Grid(kCells, 0)};
    auto& [red, green, blue] = grids;
    countByColumnKeys<3>(raster, waveformColumns(raster.width()), kSide,
                         {RunTarget{&red, 0}, RunTarget{&green, 0}, RunTarget{&blue, 0}},
                         [](int r, int g, int b) {
                             return std::array{r, g, b};
                         });
    return grids;
}

namespace {

void shadeRgb(const PixelBuffer& raster, Canvas canvas) {
    const auto [red, green, blue] = ScopeRender::rgbCounts(raster);
    const Density redDensity(red), greenDensity(green), blueDensity(blue);
    shadeCells(canvas, [reds = red.data(), greens = green.data(), blues = blue.data(), &redDensity,
                        &greenDensity, &blueDensity](std::size_t cell) {
        const std::uint8_t r = redDensity(reds[cell]);
        const std::uint8_t g = greenDensity(greens[cell]);
        const std::uint8_t b = blueDensity(blues[cell]);
        return Pixel{r, g, b, std::max({r, g, b})};
    });
}

} // namespace

ScopeRender::Bytes ScopeRender::rgbWaveform(const PixelBuffer& raster) {
    Bytes out(4 * kCells);
    shadeRgb(raster, Canvas{.straight = out.data()});
    return out;
}

ScopeRender::Grid ScopeRender::paradeCounts(const PixelBuffer& raster) {
    Grid grid(kCells, 0);
    const int width = raster.width();
    std::vector<int> sections(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        sections[x] =
            std::min(static_cast<int>(1.0 / width * x * kParadeSectionWidth), kParadeSectionWidth - 1);
    countByColumnKeys<3>(
        raster, sections, kParadeSectionWidth,
        {RunTarget{&grid, 0}, RunTarget{&grid, kParadeGreenStart}, RunTarget{&grid, kParadeBlueStart}},
        [](int r, int g, int b) {
            return std::array{r, g, b};
        });
    return grid;
}

namespace {

void shadeParade(const PixelBuffer& raster, Canvas canvas) {
    constexpr int kSectionWidth = ScopeRender::kParadeSectionWidth;
    constexpr int kGreenStart = ScopeRender::kParadeGreenStart;
    constexpr int kBlueStart = ScopeRender::kParadeBlueStart;
    const ScopeRender::Grid grid = ScopeRender::paradeCounts(raster);
    const Density density(grid);
    // The colour of each scope column: its section's channel, none in the gaps.
    static const auto colours = [] {
        std::array<std::array<std::uint8_t, 3>, kSide> c{};
        for (int column = 0; column < kSide; ++column) {
            if (column < kSectionWidth)
                c[column] = {255, 0, 0};
            else if (column >= kGreenStart && column < kGreenStart + kSectionWidth)
                c[column] = {0, 255, 0};
            else if (column >= kBlueStart)
                c[column] = {0, 0, 255};
        }
        return c;
    }();
    shadeCells(canvas, [counts = grid.data(), &density](std::size_t cell) {
        const std::uint8_t a = density(counts[cell]);
        const std::uint8_t on = a ? 255 : 0;
        const auto& c = colours[cell % kSide];
        return Pixel{static_cast<std::uint8_t>(c[0] & on), static_cast<std::uint8_t>(c[1] & on),
                     static_cast<std::uint8_t>(c[2] & on), a};
    });
}

} // namespace

ScopeRender::Bytes ScopeRender::parade(const PixelBuffer& raster) {
    Bytes out(4 * kCells);
    shadeParade(raster, Canvas{.straight = out.data()});
    return out;
}

namespace {

// Rec. 709 colour differences, scaled so the largest chroma (127 after the
// 0.836 gain) lands 108 pixels from the centre; Cr grows upwards.
constexpr double kGain = 0.836;
constexpr double kLimit = 127;
constexpr double kPlot = 108.0 / 127.0;
constexpr double kUndo = 1.4066099; // 1 / (kGain x kPlot)

} // namespace

ScopeRender::Grid ScopeRender::vectorscopeCounts(const PixelBuffer& raster) {
    // The products of each channel value, so that a pixel costs additions:
    // the sums are those of the products computed in place, bit for bit.
    struct Products {
        std::array<double, 256> cbR, cbG, cbB, crR, crG, crB;
    };
    static const Products products = [] {
        Products p;
        for (int v = 0; v < 256; ++v) {
            p.cbR[v] = -0.1146 * v;
            p.cbG[v] = -0.3854 * v;
            p.cbB[v] = 0.5 * v;
            p.crR[v] = 0.5 * v;
            p.crG[v] = -0.4542 * v;
            p.crB[v] = -0.0458 * v;
        }
        return p;
    }();
    // The cells are found in parallel, row bands at a time, then counted.
    const int width = raster.width();
    const int height = raster.height();
    std::vector<std::uint16_t> cells(static_cast<std::size_t>(width) * height);
    const int bands = bandCount(raster);
    tbb::parallel_for(0, bands, [&](int band) {
        for (int y = band * height / bands; y < (band + 1) * height / bands; ++y) {
            const auto* row = raster.row<std::uint8_t>(y);
            std::uint16_t* cell = cells.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                const int r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2];
                const double cb = products.cbR[r] + products.cbG[g] + products.cbB[b];
                const double cr = products.crR[r] + products.crG[g] + products.crB[b];
                double u = kGain * cb;
                double v = kGain * cr;
                const double lengthSquared = u * u + v * v;
                if (lengthSquared > kLimit * kLimit) {
                    const double k = kLimit / std::sqrt(lengthSquared);
                    u *= k;
                    v *= k;
                }
                const int column = static_cast<int>(std::clamp(128 + kPlot * u, 0.0, 255.0));
                const int plotRow = static_cast<int>(std::clamp(128 - kPlot * v, 0.0, 255.0));
                cell[x] = static_cast<std::uint16_t>(cellIndex(plotRow, column));
            }
        }
    });
    Grid grid(kCells, 0);
    for (const std::uint16_t cell : cells)
        ++grid[cell];
    return grid;
}

ScopeRender::Bytes ScopeRender::vectorscope(const PixelBuffer& raster) {
    const Grid grid = vectorscopeCounts(raster);
    const Density density(grid);
    // Each counted cell is a dot of alpha a (at least 96) in its own colour,
    // with a halo of a / 3 on its eight neighbours; dots are laid in cell
    // order, and a later one covers an earlier only where it is stronger.
    // Bands of rows run on several tasks: each lays the dots of its rows and
    // of the row on either side, keeping only the cells of its own rows, so
    // every cell sees the same dots in the same order.
    Bytes out(4 * kCells, 0);
    tbb::parallel_for(tbb::blocked_range<int>(0, kSide, 32), [&](const tbb::blocked_range<int>& band) {
        const int firstSource = std::max(band.begin() - 1, 0);
        const int endSource = std::min(band.end() + 1, kSide);
        for (std::size_t cell = cellIndex(firstSource, 0); cell < cellIndex(endSource, 0); ++cell) {
            const std::uint32_t count = grid[cell];
            if (count == 0)
                continue;
            const int row = static_cast<int>(cell / kSide);
            const int column = static_cast<int>(cell % kSide);
            const double crPrime = (128 - row) * kUndo;
            const double cbPrime = (column - 128) * kUndo;
            const std::uint8_t r = clampByte(200 + 1.402 * crPrime);
            const std::uint8_t g = clampByte(200 - 0.344136 * cbPrime - 0.714136 * crPrime);
            const std::uint8_t b = clampByte(200 + 1.772 * cbPrime);
            const std::uint8_t a = std::max<std::uint8_t>(density(count), 96);
            const std::uint8_t halo = a / 3;
            for (int y = std::max(row - 1, band.begin()); y <= std::min(row + 1, band.end() - 1); ++y)
                for (int x = std::max(column - 1, 0); x <= std::min(column + 1, kSide - 1); ++x) {
                    const std::size_t target = cellIndex(y, x);
                    const std::uint8_t alpha = target == cell ? a : halo;
                    if (out[4 * target + 3] < alpha)
                        put(out, target, r, g, b, alpha);
                }
        }
    });
    return out;
}

std::optional<ScopeRender> ScopeRender::makeImage(Bytes bytes) {
    if (bytes.size() != 4 * kCells)
        return std::nullopt;
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, kSide, kSide, ColorSpaceId::SRGB);
    if (!buffer)
        return std::nullopt;
    const std::uint8_t* const source = bytes.data();
    PixelBuffer& image = *buffer;
    tbb::parallel_for(tbb::blocked_range<int>(0, kSide, 32),
                      [source, &image](const tbb::blocked_range<int>& rows) {
                          for (int y = rows.begin(); y != rows.end(); ++y)
                              premultiplyRow(source + static_cast<std::size_t>(y) * kSide * 4,
                                             image.row<std::uint8_t>(y), kSide);
                      });
    return ScopeRender{std::make_shared<const PixelBuffer>(std::move(*buffer))};
}

namespace {

// The picture a waveform's shading paints straight onto.
std::optional<ScopeRender> painted(const PixelBuffer& raster, void (*shade)(const PixelBuffer&, Canvas)) {
    auto picture = PixelBuffer::make(PixelFormat::RGBA8, kSide, kSide, ColorSpaceId::SRGB);
    if (!picture)
        return std::nullopt;
    shade(raster, Canvas{.picture = &*picture});
    return ScopeRender{std::make_shared<const PixelBuffer>(std::move(*picture))};
}

} // namespace

std::optional<ScopeRender> ScopeRender::render(HistogramViewMode mode, const PixelBuffer& raster) {
    if (raster.empty() || raster.format() != PixelFormat::RGBA8)
        return std::nullopt;
    switch (mode) {
    case HistogramViewMode::luma:
        return painted(raster, shadeLuma);
    case HistogramViewMode::rgbWaveform:
        return painted(raster, shadeRgb);
    case HistogramViewMode::parade:
        return painted(raster, shadeParade);
    case HistogramViewMode::vectorscope:
        return makeImage(vectorscope(raster));
    case HistogramViewMode::hue:
    case HistogramViewMode::rgb:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ScopeRender> ScopeRender::render(HistogramViewMode mode, const ImagePtr& image,
                                               RenderContext& context) {
    if (mode == HistogramViewMode::hue || mode == HistogramViewMode::rgb)
        return std::nullopt;
    auto raster = rasterize(image, context);
    if (!raster)
        return std::nullopt;
    return render(mode, *raster);
}

std::optional<ScopeRender> ScopeRender::renderFrame(HistogramViewMode mode, const PixelBuffer& frame,
                                                    BufferImageOptions options) {
    if (mode == HistogramViewMode::hue || mode == HistogramViewMode::rgb)
        return std::nullopt;
    auto raster = reduceFrameForMeasurement(frame, options, kMaxRasterSide);
    if (!raster)
        return std::nullopt;
    return render(mode, *raster);
}

} // namespace velisto
