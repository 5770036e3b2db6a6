#include "CoreFolder/Editor/ScopeRender.h"

#include "CoreFolder/Editor/FrameReduction.h"
#include "CoreFolder/Editor/HistogramMath.h"
#include "CoreFolder/Editor/VectorUnits.h"
#include "CoreFolder/RenderController/EditorState.h"
#include "Platform/ImageCore/RenderContext.h"

#include <immintrin.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <utility>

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

// Chunks a render's steps are split into: each at least kMinChunkPixels
// pixels, up to `perThread` a thread (tasks take them as they come, so a
// thread woken late, or kept from its core, takes fewer; but a waveform's
// narrower bands read more of the raster's lines twice).
constexpr int kMinChunkPixels = 4096;

int chunkCount(const PixelBuffer& raster, int perThread) {
    const long long pixels = static_cast<long long>(raster.width()) * raster.height();
    const long long threads = tbb::this_task_arena::max_concurrency();
    return static_cast<int>(
        std::clamp<long long>(pixels / kMinChunkPixels, 1, perThread * std::max(threads, 1LL)));
}

// One step of a render: work(chunk) for chunk 0 .. chunks - 1, in any
// order, on any threads, after every chunk of the steps before it.
struct Step {
    int chunks;
    std::function<void(int)> work;
};

// Runs the steps in turn on tasks that wake once for all of them (waking
// the pool costs tens of microseconds a time, a good part of a scope): each
// task takes the next chunk of the current step while there is one, then
// waits for the step's last chunks to end on other tasks. A chunk
// is only taken by a task that runs it at once, so every wait ends however
// few tasks run (a late task finds nothing left); chunks must not wait on
// parallel work of their own. A single task (a small raster) runs on the
// calling thread.
void runSteps(std::span<const Step> steps) {
    int chunks = 0;
    for (const Step& step : steps)
        chunks = std::max(chunks, step.chunks);
    const int tasks = std::min(chunks, tbb::this_task_arena::max_concurrency());
    if (tasks <= 1) {
        for (const Step& step : steps)
            for (int chunk = 0; chunk < step.chunks; ++chunk)
                step.work(chunk);
        return;
    }
    struct Progress {
        std::atomic<int> taken{0};
        std::atomic<int> done{0};
    };
    std::vector<Progress> progress(steps.size());
    // A chunk counts as done even when it throws, and the steps stop then
    // (the exception leaves parallel_for once every task has).
    std::atomic<bool> failed{false};
    struct Finish {
        std::atomic<int>& done;
        std::atomic<bool>& failed;
        int exceptions = std::uncaught_exceptions();
        ~Finish() {
            if (std::uncaught_exceptions() > exceptions)
                failed.store(true, std::memory_order_relaxed);
            done.fetch_add(1, std::memory_order_release);
        }
    };
    tbb::parallel_for(0, tasks, [&](int) {
        for (std::size_t k = 0; k < steps.size(); ++k) {
            if (k > 0)
                for (int spins = 0;
                     progress[k - 1].done.load(std::memory_order_acquire) < steps[k - 1].chunks; ++spins) {
                    if (spins < 4096)
                        _mm_pause();
                    else // the chunk's thread may be waiting for a core
                        std::this_thread::yield();
                }
            if (failed.load(std::memory_order_relaxed))
                return;
            for (int chunk;
                 (chunk = progress[k].taken.fetch_add(1, std::memory_order_relaxed)) < steps[k].chunks;) {
                const Finish finish{progress[k].done, failed};
                steps[k].work(chunk);
            }
        }
    });
}

// The first item of part `part` of `items` split in `parts` near-equal parts.
int partStart(int part, int parts, int items) {
    return static_cast<int>(static_cast<long long>(part) * items / parts);
}

// Work on a raster's rows in bands: work(first, end) on rows first .. end - 1,
// once for each band of rows, in any order, on any threads (Canvas::run()).
struct RowWork {
    int rows = 0;
    // How many bands it takes where it is a step of its own.
    int bands = 0;
    std::function<void(int first, int end)> work;

    // The step holds its own copy: it may outlive this.
    Step step() const {
        return {bands, [work = work, bands = bands, rows = rows](int band) {
                    work(partStart(band, bands, rows), partStart(band + 1, bands, rows));
                }};
    }
};

// Memory of the calling thread's kept from one render to the next (ten
// renders a second would otherwise have the kernel fault in and zero fresh
// pages each time). Each take() is a block of its own; a render nested on
// the same thread (a task taken while it waits) takes other blocks, so the
// builders stay safe on any thread, in parallel. The blocks keep what an
// earlier render left: users initialise what they read. A thread keeps its
// few largest blocks (up to about a megabyte each) until it ends.
// Not a PixelBufferPool: these blocks are per thread and taken without a
// lock, and of sizes that vary from scope to scope (a block that is too
// small is grown), where that pool hands out storage of one exact size.
class Scratch {
public:
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        auto& spare = spares();
        for (Block& block : m_taken)
            spare.push_back(std::move(block));
    }

    // The smallest spare block that holds `count` Ts, else the largest
    // grown (so that renders of different scopes in turn keep their blocks).
    template <class T>
    std::span<T> take(std::size_t count) {
        auto& spare = spares();
        const std::size_t bytes = count * sizeof(T);
        const auto fits = [bytes](const Block& b) { return b.size >= bytes; };
        const auto bySize = [](const Block& a, const Block& b) { return a.size < b.size; };
        Block block;
        if (!spare.empty()) {
            auto best = std::ranges::max_element(spare, bySize);
            for (auto it = spare.begin(); it != spare.end(); ++it)
                if (fits(*it) && it->size < best->size)
                    best = it;
            block = std::move(*best);
            spare.erase(best);
        }
        if (block.size < bytes)
            block = Block{std::make_unique_for_overwrite<std::byte[]>(bytes), bytes};
        T* data = reinterpret_cast<T*>(block.data.get());
        m_taken.push_back(std::move(block));
        return {data, count};
    }

private:
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
    };
    static std::vector<Block>& spares() {
        thread_local std::vector<Block> blocks;
        return blocks;
    }
    std::vector<Block> m_taken;
};

// The density of densityTable(), without building all of a large table (a
// vectorscope's top count can be the whole raster): counts up to kTabled
// are looked up, larger ones worked out by the same expression.
class Density {
public:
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

std::uint32_t topCount(std::span<const std::uint32_t> counts) {
    std::uint32_t top = 0;
    for (const std::uint32_t count : counts)
        top = std::max(top, count);
    return top;
}

// x / 255 for x up to 255 x 255 in 16-bit lanes, exactly: (x + 1 + x / 256) / 256.
__m128i divideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// 16 colour bytes times their alpha / 255, rounded down.
__m128i premultiply(__m128i colour, __m128i alpha) {
    const __m128i zero = _mm_setzero_si128();
    const auto half = [](__m128i c, __m128i a) { return divideBy255(_mm_mullo_epi16(c, a)); };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(colour, zero), _mm_unpacklo_epi8(alpha, zero)),
                            half(_mm_unpackhi_epi8(colour, zero), _mm_unpackhi_epi8(alpha, zero)));
}

__m128i load16(const std::uint8_t* from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}

// 16 pixels given as planes, stored as RGBA.
void storePixels(std::uint8_t* to, __m128i r, __m128i g, __m128i b, __m128i a) {
    const __m128i rgLow = _mm_unpacklo_epi8(r, g), rgHigh = _mm_unpackhi_epi8(r, g);
    const __m128i baLow = _mm_unpacklo_epi8(b, a), baHigh = _mm_unpackhi_epi8(b, a);
    const auto store = [to](int pixel, __m128i four) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * pixel), four);
    };
    store(0, _mm_unpacklo_epi16(rgLow, baLow));
    store(4, _mm_unpackhi_epi16(rgLow, baLow));
    store(8, _mm_unpacklo_epi16(rgHigh, baHigh));
    store(12, _mm_unpackhi_epi16(rgHigh, baHigh));
}

// The pictures renders hand out come back here when their last holder lets
// them go, and the next renders paint over them: a fresh quarter megabyte
// would have the kernel fault in and clear its 64 pages on each render (ten
// a second), on the tasks that paint it. A few are kept.
class PictureSpares {
public:
    static PictureSpares& shared() {
        // Never destroyed: pictures may be let go during exit.
        static PictureSpares* const spares = new PictureSpares;
        return *spares;
    }

    // A picture to paint over: a spare, else a new one; none where memory
    // runs out. Its storage comes back to the spares when it is freed.
    Expected<PixelBuffer> take() {
        const PixelBufferPool::Use use(m_pool);
        return PixelBuffer::makeForOverwrite(PixelFormat::RGBA8, kSide, kSide, ColorSpaceId::SRGB);
    }

private:
    PixelBufferPool m_pool{4};
};

// A row of 256 straight pixels as four planes: what shading makes.
struct RowPlanes {
    alignas(16) std::array<std::uint8_t, kSide> r, g, b, a;
};

// Where shaded cells go: straight bytes, 4 a cell (what the builders give),
// or the picture itself, premultiplied (what render() gives, without a
// second pass over the cells). Shading writes every cell of either. The
// picture is taken by prepare(), beside the counting, from the spares
// (PictureSpares), not cleared: that would put a quarter megabyte of writes
// on the one task that takes it while every other task waits; shading skips
// a canvas not made.
struct Canvas {
    std::uint8_t* straight = nullptr;
    PixelBuffer* picture = nullptr;
    // The making of the raster itself (a frame's reduction), run as the
    // shading's first step so that both share one wake of the pool; none
    // for a raster already made.
    FrameReduction* making = nullptr;

    // The shading's steps, after the raster's making and `rowWork` on all
    // its rows: on the rows each band of the making has just made (still in
    // the cache of the core that made them), else as a step of its own.
    void run(std::span<const Step> steps, const RowWork& rowWork = {}) const {
        std::vector<Step> all;
        if (making)
            all.push_back({making->bands(), [this, &rowWork](int band) {
                               making->reduceBand(band);
                               if (rowWork.work) {
                                   const auto [first, end] = making->bandRows(band);
                                   rowWork.work(first, end);
                               }
                           }});
        else if (rowWork.work)
            all.push_back(rowWork.step());
        all.insert(all.end(), steps.begin(), steps.end());
        runSteps(all);
    }

    void prepare() const {
        if (picture)
            if (auto taken = PictureSpares::shared().take())
                *picture = std::move(*taken);
    }
    bool ready() const { return !picture || !picture->empty(); }
    // The step with one more chunk, which prepares the canvas.
    Step preparingIn(Step step) const {
        return {step.chunks + 1, [canvas = *this, step](int chunk) {
                    if (chunk < step.chunks)
                        step.work(chunk);
                    else
                        canvas.prepare();
                }};
    }

    std::uint8_t* row(int y) const {
        return picture ? picture->row<std::uint8_t>(y) : straight + static_cast<std::size_t>(y) * kSide * 4;
    }
    // Pixels x .. x + 15 of a row, given straight.
    void store(std::uint8_t* row, int x, __m128i r, __m128i g, __m128i b, __m128i a) const {
        if (picture)
            storePixels(row + 4 * x, premultiply(r, a), premultiply(g, a), premultiply(b, a), a);
        else
            storePixels(row + 4 * x, r, g, b, a);
    }
    void store(int y, const RowPlanes& planes) const {
        std::uint8_t* const to = row(y);
        for (int x = 0; x < kSide; x += 16)
            store(to, x, load16(&planes.r[x]), load16(&planes.g[x]), load16(&planes.b[x]),
                  load16(&planes.a[x]));
    }
};

// The counts of a raster whose pixels land in scope columns by their raster
// column alone: key(x) (non-decreasing in x, 0..keys-1) names the column or
// column group of raster column x, and levels(r, g, b) gives a pixel's level
// (0 at the bottom of the scope) in each of the targets. Level v of key k
// of a target is cell (255 - v, firstColumn + k) of the target's grid.
//
// Tasks own bands of keys, so each counts only its own cells and nothing is
// merged. The pixels' levels are staged first, by bands of rows (where a
// frame is reduced, on the rows a task has just made), a counting band's
// columns together: counting then reads only its own bytes, one after
// another, not a narrow strip of every row of the raster. A band counts
// into runs of its own, level-major (kept in the core's cache, where a
// grid's rows lie 1 KB apart), and notes each target's top count; the runs
// then stay in scratch, where row() reads grid rows off them, so shading
// needs no grid.
// Counts a band's staged levels (`width` columns of `height` rows, see
// ColumnCounts) into its runs: a function of its own, where the loop's
// values stay in registers (inlined in the band's setup, GCC keeps them on
// the stack). keyOf[x] is the key of the band's column x.
template <int kTargets>
[[gnu::noinline]] void countColumns(const std::uint8_t* levels, int width, int height, const int* keyOf,
                                    int firstKey, int span, const std::array<std::uint32_t*, kTargets> runs) {
    const auto count = [&](const std::uint8_t* row, int x) {
        const std::uint8_t* const level = row + kTargets * x;
        const int k = keyOf[x] - firstKey;
        for (int t = 0; t < kTargets; ++t)
            ++runs[t][level[t] * span + k];
    };
    const auto row = [&](int y) { return levels + static_cast<std::size_t>(y) * kTargets * width; };
    // Back-to-back increments of one counter wait on each other, and
    // neighbours mostly share a key and a level: even columns are
    // counted before odd ones, and rows half a raster apart in turn.
    const int half = height / 2;
    const int firstOdd = std::min(1, width);
    for (int y = 0; y < half; ++y) {
        const std::uint8_t* const top = row(y);
        const std::uint8_t* const bottom = row(y + half);
        for (int first : {0, firstOdd})
            for (int x = first; x < width; x += 2) {
                count(top, x);
                count(bottom, x);
            }
    }
    if (height % 2)
        for (int x = 0; x < width; ++x)
            count(row(height - 1), x);
}

struct ColumnTarget {
    int grid;
    int firstColumn;
};

template <int kTargets, class Levels>
class ColumnCounts {
public:
    ColumnCounts(const PixelBuffer& raster, std::vector<int> key, int keys,
                 const std::array<ColumnTarget, kTargets>& targets, Levels levels, Scratch& scratch)
        : m_raster(raster), m_key(std::move(key)), m_levels(levels), m_targets(targets),
          m_bands(std::min(chunkCount(raster, 1), keys)), m_keys(keys),
          m_runs(scratch.take<std::uint32_t>(static_cast<std::size_t>(kTargets) * keys * kSide)),
          m_staged(scratch.take<std::uint8_t>(static_cast<std::size_t>(kTargets) * raster.width() *
                                              raster.height())),
          m_tops(scratch.take<std::array<std::uint32_t, kTargets>>(m_bands)) {
        for (int band = 0; band <= m_bands; ++band)
            m_columnStarts.push_back(
                static_cast<int>(std::ranges::lower_bound(m_key, firstKey(band)) - m_key.begin()));
    }
    ColumnCounts(const ColumnCounts&) = delete;
    ColumnCounts& operator=(const ColumnCounts&) = delete;

    // Staging every row's levels, before counting.
    RowWork staging() {
        return {m_raster.height(), m_bands, [this](int first, int end) { stage(first, end); }};
    }

    // Counting, a band a chunk.
    Step countStep() {
        return {m_bands, [this](int band) { count(band); }};
    }

    // The largest count of grid g.
    std::uint32_t top(int grid) const {
        std::uint32_t top = 0;
        for (const auto& tops : m_tops)
            for (int t = 0; t < kTargets; ++t)
                if (m_targets[t].grid == grid)
                    top = std::max(top, tops[t]);
        return top;
    }

    // Row y of grid g: 256 counters.
    void row(int grid, int y, std::uint32_t* out) const {
        std::fill_n(out, kSide, 0u);
        const int level = kSide - 1 - y;
        for (int band = 0; band < m_bands; ++band) {
            const int firstKey = this->firstKey(band);
            const int span = this->firstKey(band + 1) - firstKey;
            for (int t = 0; t < kTargets; ++t)
                if (m_targets[t].grid == grid)
                    std::copy_n(run(band, t) + static_cast<std::size_t>(level) * span, span,
                                out + m_targets[t].firstColumn + firstKey);
        }
    }

    // Grid g, once counted.
    ScopeRender::Grid grid(int grid) const {
        ScopeRender::Grid cells(kCells);
        for (int y = 0; y < kSide; ++y)
            row(grid, y, cells.data() + cellIndex(y, 0));
        return cells;
    }

    int bands() const { return m_bands; }

private:
    // The levels of rows first .. end - 1: a counting band's columns of
    // all rows lie together (ColumnCounts), each pixel's kTargets levels
    // side by side.
    void stage(int first, int end) {
        const Levels levels = m_levels;
        for (int y = first; y < end; ++y) {
            const std::uint8_t* const pixels = m_raster.row<std::uint8_t>(y);
            for (int band = 0; band < m_bands; ++band) {
                const int begin = m_columnStarts[band];
                const int width = m_columnStarts[band + 1] - begin;
                std::uint8_t* to = staged(band) + static_cast<std::size_t>(y) * kTargets * width;
                for (int x = begin; x < begin + width; ++x, to += kTargets) {
                    const std::array<int, kTargets> level =
                        levels(pixels[4 * x], pixels[4 * x + 1], pixels[4 * x + 2]);
                    for (int t = 0; t < kTargets; ++t)
                        to[t] = static_cast<std::uint8_t>(level[t]);
                }
            }
        }
    }

    void count(int band) {
        const int firstKey = this->firstKey(band);
        const int span = this->firstKey(band + 1) - firstKey;
        const int begin = m_columnStarts[band];
        const std::size_t length = static_cast<std::size_t>(span) * kSide;
        std::array<std::uint32_t*, kTargets> runs;
        for (int t = 0; t < kTargets; ++t) {
            runs[t] = run(band, t);
            std::fill_n(runs[t], length, 0u);
        }
        countColumns<kTargets>(staged(band), m_columnStarts[band + 1] - begin, m_raster.height(),
                               m_key.data() + begin, firstKey, span, runs);
        for (int t = 0; t < kTargets; ++t)
            m_tops[band][t] = topCount({runs[t], length});
    }

    // Where band `band`'s staged levels start.
    std::uint8_t* staged(int band) const {
        return m_staged.data() +
               static_cast<std::size_t>(kTargets) * m_raster.height() * m_columnStarts[band];
    }

    int firstKey(int band) const { return partStart(band, m_bands, m_keys); }
    // A band's runs lie together, a target's after another's.
    std::uint32_t* run(int band, int target) const {
        const int firstKey = this->firstKey(band);
        const int span = this->firstKey(band + 1) - firstKey;
        return m_runs.data() + (static_cast<std::size_t>(kTargets) * firstKey + target * span) * kSide;
    }

    const PixelBuffer& m_raster;
    std::vector<int> m_key;
    Levels m_levels;
    std::array<ColumnTarget, kTargets> m_targets;
    int m_bands;
    int m_keys;
    std::span<std::uint32_t> m_runs;
    std::span<std::uint8_t> m_staged;
    std::span<std::array<std::uint32_t, kTargets>> m_tops;
    // The first raster column of each counting band, and the end.
    std::vector<int> m_columnStarts;
};

// The scope column of each raster column.
std::vector<int> waveformColumns(int width) {
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[x] = waveformColumn(x, width);
    return columns;
}

// A pixel's level in each target of a waveform: its luma, or its channels.
constexpr auto kLuma = [](int r, int g, int b) { return std::array{(218 * r + 732 * g + 74 * b) >> 10}; };
constexpr auto kChannels = [](int r, int g, int b) { return std::array{r, g, b}; };

auto lumaCounts(const PixelBuffer& raster, Scratch& scratch) {
    return ColumnCounts<1, decltype(kLuma)>(raster, waveformColumns(raster.width()), kSide, {{{0, 0}}}, kLuma,
                                            scratch);
}

auto rgbCounts(const PixelBuffer& raster, Scratch& scratch) {
    return ColumnCounts<3, decltype(kChannels)>(raster, waveformColumns(raster.width()), kSide,
                                                {{{0, 0}, {1, 0}, {2, 0}}}, kChannels, scratch);
}

auto paradeCounts(const PixelBuffer& raster, Scratch& scratch) {
    constexpr int kSectionWidth = ScopeRender::kParadeSectionWidth;
    const int width = raster.width();
    std::vector<int> sections(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        sections[x] = std::min(static_cast<int>(1.0 / width * x * kSectionWidth), kSectionWidth - 1);
    return ColumnCounts<3, decltype(kChannels)>(
        raster, std::move(sections), kSectionWidth,
        {{{0, 0}, {0, ScopeRender::kParadeGreenStart}, {0, ScopeRender::kParadeBlueStart}}}, kChannels,
        scratch);
}

// A row's counts in each of kGrids grids, and the grids' densities.
template <int kGrids>
using CountRows = std::array<std::array<std::uint32_t, kSide>, kGrids>;
template <int kGrids>
using Densities = std::array<std::optional<Density>, kGrids>;

// Counts (making the picture beside), then shades every cell onto the
// canvas in bands of rows: shade(densities, counts, planes) makes a row's
// straight pixels from its counts in each of the kGrids grids.
template <int kGrids, class Counts, class Shade>
void shadeWaveform(const Canvas& canvas, Counts& counts, const Shade& shade) {
    Densities<kGrids> densities;
    const int bands = counts.bands();
    const Step steps[] = {
        canvas.preparingIn(counts.countStep()),
        {1,
         [&](int) {
             for (int g = 0; g < kGrids; ++g)
                 densities[g].emplace(counts.top(g));
         }},
        {bands,
         [&](int band) {
             if (!canvas.ready())
                 return;
             CountRows<kGrids> rowCounts;
             RowPlanes planes;
             for (int y = partStart(band, bands, kSide); y < partStart(band + 1, bands, kSide); ++y) {
                 for (int g = 0; g < kGrids; ++g)
                     counts.row(g, y, rowCounts[g].data());
                 shade(densities, rowCounts, planes);
                 canvas.store(y, planes);
             }
         }},
    };
    canvas.run(steps, counts.staging());
}

void shadeLuma(const PixelBuffer& raster, const Canvas& canvas) {
    Scratch scratch;
    auto counts = lumaCounts(raster, scratch);
    shadeWaveform<1>(canvas, counts, [](const Densities<1>& density, const CountRows<1>& rows, RowPlanes& p) {
        for (int x = 0; x < kSide; ++x)
            p.a[x] = (*density[0])(rows[0][x]);
        for (int x = 0; x < kSide; ++x)
            p.r[x] = p.g[x] = p.b[x] = p.a[x] ? 255 : 0;
    });
}

void shadeRgb(const PixelBuffer& raster, const Canvas& canvas) {
    Scratch scratch;
    auto counts = rgbCounts(raster, scratch);
    shadeWaveform<3>(canvas, counts, [](const Densities<3>& density, const CountRows<3>& rows, RowPlanes& p) {
        const Density &red = *density[0], &green = *density[1], &blue = *density[2];
        for (int x = 0; x < kSide; ++x) {
            p.r[x] = red(rows[0][x]);
            p.g[x] = green(rows[1][x]);
            p.b[x] = blue(rows[2][x]);
        }
        for (int x = 0; x < kSide; ++x)
            p.a[x] = std::max({p.r[x], p.g[x], p.b[x]});
    });
}

void shadeParade(const PixelBuffer& raster, const Canvas& canvas) {
    constexpr int kSectionWidth = ScopeRender::kParadeSectionWidth;
    constexpr int kGreenStart = ScopeRender::kParadeGreenStart;
    constexpr int kBlueStart = ScopeRender::kParadeBlueStart;
    Scratch scratch;
    auto counts = paradeCounts(raster, scratch);
    // The colour of each scope column as planes: its section's channel,
    // none in the gaps.
    static const RowPlanes colours = [] {
        RowPlanes c{};
        for (int column = 0; column < kSide; ++column) {
            if (column < kSectionWidth)
                c.r[column] = 255;
            else if (column >= kGreenStart && column < kGreenStart + kSectionWidth)
                c.g[column] = 255;
            else if (column >= kBlueStart)
                c.b[column] = 255;
        }
        return c;
    }();
    shadeWaveform<1>(canvas, counts, [](const Densities<1>& density, const CountRows<1>& rows, RowPlanes& p) {
        for (int x = 0; x < kSide; ++x)
            p.a[x] = (*density[0])(rows[0][x]);
        for (int x = 0; x < kSide; ++x) {
            const std::uint8_t on = p.a[x] ? 255 : 0;
            p.r[x] = colours.r[x] & on;
            p.g[x] = colours.g[x] & on;
            p.b[x] = colours.b[x] & on;
        }
    });
}

// Rec. 709 colour differences, scaled so the largest chroma (127 after the
// 0.836 gain) lands 108 pixels from the centre; Cr grows upwards.
constexpr double kGain = 0.836;
constexpr double kLimit = 127;
constexpr double kPlot = 108.0 / 127.0;
constexpr double kUndo = 1.4066099; // 1 / (kGain x kPlot)
constexpr double kCbR = -0.1146, kCbG = -0.3854, kCbB = 0.5;
constexpr double kCrR = 0.5, kCrG = -0.4542, kCrB = -0.0458;

// The vectorscope cell of a pixel.
std::uint16_t vectorscopeCell(int r, int g, int b) {
    const double cb = kCbR * r + kCbG * g + kCbB * b;
    const double cr = kCrR * r + kCrG * g + kCrB * b;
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
    return static_cast<std::uint16_t>(cellIndex(plotRow, column));
}

// vectorscopeCell() of `count` RGBA pixels, four at a time in double
// lanes: the same IEEE operations in the same order (no fused
// multiply-adds, see CMakeLists.txt; the clamps' edges give the same
// integers), so the same cells. The lengths are cut only for fours with
// one too long, as the square root and division are slow.
#define VELISTO_AVX2 __attribute__((target("avx2")))

VELISTO_AVX2 __m256d constant(double c) {
    return _mm256_set1_pd(c);
}

VELISTO_AVX2 __m256d channel(__m128i pixels, int shift) {
    return _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(pixels, shift), _mm_set1_epi32(0xff)));
}

VELISTO_AVX2 __m256d weighted(__m256d r, __m256d g, __m256d b, double wr, double wg, double wb) {
    return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(constant(wr), r), _mm256_mul_pd(constant(wg), g)),
                         _mm256_mul_pd(constant(wb), b));
}

VELISTO_AVX2 __m128i clamped(__m256d x) {
    return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(x, _mm256_setzero_pd()), constant(255.0)));
}

VELISTO_AVX2 void vectorscopeCellsAvx2(const std::uint8_t* pixels, int count, std::uint16_t* cells) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4 * x));
        const __m256d r = channel(p, 0), g = channel(p, 8), b = channel(p, 16);
        __m256d u = _mm256_mul_pd(constant(kGain), weighted(r, g, b, kCbR, kCbG, kCbB));
        __m256d v = _mm256_mul_pd(constant(kGain), weighted(r, g, b, kCrR, kCrG, kCrB));
        const __m256d lengthSquared = _mm256_add_pd(_mm256_mul_pd(u, u), _mm256_mul_pd(v, v));
        const __m256d tooLong = _mm256_cmp_pd(lengthSquared, constant(kLimit * kLimit), _CMP_GT_OQ);
        if (_mm256_movemask_pd(tooLong)) {
            const __m256d k = _mm256_div_pd(constant(kLimit), _mm256_sqrt_pd(lengthSquared));
            u = _mm256_blendv_pd(u, _mm256_mul_pd(u, k), tooLong);
            v = _mm256_blendv_pd(v, _mm256_mul_pd(v, k), tooLong);
        }
        const __m128i column = clamped(_mm256_add_pd(constant(128), _mm256_mul_pd(constant(kPlot), u)));
        const __m128i row = clamped(_mm256_sub_pd(constant(128), _mm256_mul_pd(constant(kPlot), v)));
        const __m128i four = _mm_or_si128(_mm_slli_epi32(row, 8), column);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cells + x), _mm_packus_epi32(four, four));
    }
    for (; x < count; ++x)
        cells[x] = vectorscopeCell(pixels[4 * x], pixels[4 * x + 1], pixels[4 * x + 2]);
}

void vectorscopeCells(const std::uint8_t* pixels, int count, std::uint16_t* cells) {
    if (vectorUnits::avx2())
        return vectorscopeCellsAvx2(pixels, count, cells);
    for (int x = 0; x < count; ++x)
        cells[x] = vectorscopeCell(pixels[4 * x], pixels[4 * x + 1], pixels[4 * x + 2]);
}

// Visits 0 .. n - 1 as four interleaved streams (stream s covers quarter s;
// the last takes the remainder): neighbouring pixels mostly share a counter,
// and back-to-back increments of one counter wait on each other.
template <class Visit>
void inFourStreams(std::size_t n, const Visit& visit) {
    const std::size_t quarter = n / 4;
    for (std::size_t i = 0; i < quarter; ++i)
        for (std::size_t s = 0; s < 4; ++s)
            visit(s, s * quarter + i);
    for (std::size_t i = 4 * quarter; i < n; ++i)
        visit(3, i);
}

// The vectorscope's counts, in scratch, in steps. Pixel chunks find their
// pixels' cells and sort them by bucket of scope rows (each its own rows of
// the raster); then row chunks, owning bands of buckets holding about as
// many pixels each, count the cells of their rows from every pixel chunk's
// sorted run: nothing is merged.
class VectorscopeCounts {
    // Buckets of four rows: few enough for the sort's places to stay in the
    // core's cache, enough for the bands to share out the work.
    static constexpr int kBucketShift = 10; // cell >> 10 = row / 4
    static constexpr int kBuckets = static_cast<int>(kCells >> kBucketShift);
    static constexpr int kBucketRows = kSide / kBuckets;

public:
    VectorscopeCounts(const PixelBuffer& raster, Scratch& scratch)
        : m_raster(raster), m_chunks(chunkCount(raster, 2)), m_grid(scratch.take<std::uint32_t>(kCells)),
          m_cells(scratch.take<std::uint16_t>(pixels())), m_sorted(scratch.take<std::uint16_t>(pixels())),
          m_bucketStarts(scratch.take<std::array<std::uint32_t, kBuckets + 1>>(m_chunks)),
          m_bandStarts(scratch.take<int>(m_chunks + 1)), m_tops(scratch.take<std::uint32_t>(m_chunks)) {}
    VectorscopeCounts(const VectorscopeCounts&) = delete;
    VectorscopeCounts& operator=(const VectorscopeCounts&) = delete;

    // Finding and sorting the cells, sharing the bands out, counting, and
    // the top count.
    std::array<Step, 4> steps() {
        return {Step{m_chunks, [this](int chunk) { sortCells(chunk); }},
                Step{1, [this](int) { shareBands(); }}, Step{m_chunks, [this](int band) { count(band); }},
                Step{1, [this](int) { m_top = topCount(m_tops); }}};
    }

    std::span<const std::uint32_t> grid() const { return m_grid; }
    std::uint32_t top() const { return m_top; }
    int chunks() const { return m_chunks; }

private:
    std::size_t pixels() const { return static_cast<std::size_t>(m_raster.width()) * m_raster.height(); }
    std::size_t pixelStart(int chunk) const {
        return static_cast<std::size_t>(partStart(chunk, m_chunks, m_raster.height())) * m_raster.width();
    }

    void sortCells(int chunk) {
        const int width = m_raster.width();
        const std::size_t first = pixelStart(chunk);
        const std::size_t n = pixelStart(chunk + 1) - first;
        for (int y = partStart(chunk, m_chunks, m_raster.height());
             y < partStart(chunk + 1, m_chunks, m_raster.height()); ++y)
            vectorscopeCells(m_raster.row<std::uint8_t>(y), width,
                             m_cells.data() + static_cast<std::size_t>(y) * width);
        // A counting sort by bucket, each stream with its own places.
        const std::uint16_t* const cells = m_cells.data() + first;
        std::array<std::array<std::uint32_t, kBuckets>, 4> next{};
        inFourStreams(n, [&](std::size_t s, std::size_t i) { ++next[s][cells[i] >> kBucketShift]; });
        auto& starts = m_bucketStarts[chunk];
        std::uint32_t place = static_cast<std::uint32_t>(first);
        for (int bucket = 0; bucket < kBuckets; ++bucket) {
            starts[bucket] = place;
            for (auto& stream : next)
                place += std::exchange(stream[bucket], place);
        }
        starts[kBuckets] = place;
        std::uint16_t* const sorted = m_sorted.data();
        inFourStreams(
            n, [&](std::size_t s, std::size_t i) { sorted[next[s][cells[i] >> kBucketShift]++] = cells[i]; });
    }

    // Bands of buckets of about equal work: a bucket's pixels, and its cells
    // to clear and scan.
    void shareBands() {
        constexpr std::uint32_t kBucketCost = 256;
        std::array<std::uint32_t, kBuckets + 1> work{};
        for (int bucket = 0; bucket < kBuckets; ++bucket) {
            std::uint32_t bucketWork = kBucketCost;
            for (const auto& starts : m_bucketStarts)
                bucketWork += starts[bucket + 1] - starts[bucket];
            work[bucket + 1] = work[bucket] + bucketWork;
        }
        for (int band = 0; band < m_chunks; ++band)
            m_bandStarts[band] = static_cast<int>(
                std::ranges::lower_bound(work,
                                         static_cast<std::uint32_t>(
                                             static_cast<std::uint64_t>(work[kBuckets]) * band / m_chunks)) -
                work.begin());
        m_bandStarts[m_chunks] = kBuckets;
    }

    void count(int band) {
        const int firstBucket = m_bandStarts[band];
        const int endBucket = m_bandStarts[band + 1];
        const std::span<std::uint32_t> rows = m_grid.subspan(
            cellIndex(firstBucket * kBucketRows, 0), cellIndex((endBucket - firstBucket) * kBucketRows, 0));
        std::ranges::fill(rows, 0u);
        std::uint32_t* const grid = m_grid.data();
        for (const auto& starts : m_bucketStarts) {
            const std::uint16_t* const run = m_sorted.data() + starts[firstBucket];
            inFourStreams(starts[endBucket] - starts[firstBucket],
                          [&](std::size_t, std::size_t i) { ++grid[run[i]]; });
        }
        m_tops[band] = topCount(rows);
    }

    const PixelBuffer& m_raster;
    int m_chunks;
    std::span<std::uint32_t> m_grid;
    std::span<std::uint16_t> m_cells;
    std::span<std::uint16_t> m_sorted;
    // Where bucket b's cells of pixel chunk t start in m_sorted.
    std::span<std::array<std::uint32_t, kBuckets + 1>> m_bucketStarts;
    std::span<int> m_bandStarts;
    std::span<std::uint32_t> m_tops;
    std::uint32_t m_top = 0;
};

std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

// Zero cells either side of a padded row of vectorscope cells, so that 16
// cells from column x - 1 or x + 1 can be read at once for any x.
constexpr int kPad = 16;
constexpr int kPaddedSide = kSide + 2 * kPad;

// The colour of each vectorscope cell's dot: red by row, blue by column,
// green by both; row y at index y + 1, column x at index x + kPad.
struct DotColours {
    std::array<std::uint8_t, kSide + 2> red{};
    std::array<std::uint8_t, kPaddedSide> blue{};
    std::array<std::array<std::uint8_t, kPaddedSide>, kSide + 2> green{};
};

const DotColours& dotColours() {
    static const auto colours = [] {
        auto c = std::make_unique<DotColours>();
        for (int row = 0; row < kSide; ++row) {
            const double crPrime = (128 - row) * kUndo;
            c->red[row + 1] = clampByte(200 + 1.402 * crPrime);
            for (int column = 0; column < kSide; ++column) {
                const double cbPrime = (column - 128) * kUndo;
                c->green[row + 1][column + kPad] = clampByte(200 - 0.344136 * cbPrime - 0.714136 * crPrime);
            }
        }
        for (int column = 0; column < kSide; ++column)
            c->blue[column + kPad] = clampByte(200 + 1.772 * ((column - 128) * kUndo));
        return c;
    }();
    return *colours;
}

// Each counted cell is a dot of alpha a (at least 96) in its own colour,
// with a halo of a / 3 on its eight neighbours; dots are laid in cell
// order, and a later one covers an earlier only where it is stronger. So a
// cell shows the first of the (up to) nine dots reaching it, in cell order,
// of the highest alpha there: each cell of a band of rows is worked out
// from its neighbourhood, 16 cells at a time, and no dot is laid.
void shadeVectorscope(const PixelBuffer& raster, const Canvas& canvas) {
    Scratch scratch;
    VectorscopeCounts counts(raster, scratch);
    std::optional<Density> density;
    const std::span<const std::uint32_t> grid = counts.grid();
    const DotColours& colours = dotColours();
    const int chunks = counts.chunks();
    const auto [sort, share, count, top] = counts.steps();
    const Step paint{
        chunks, [&](int chunk) {
            if (!canvas.ready())
                return;
            // The dots' and halos' alphas of rows y - 1, y and y + 1, row y
            // at (y + 3) % 3, zero outside the scope.
            std::array<std::array<std::uint8_t, kPaddedSide>, 3> dots{}, halos{};
            const auto fill = [&](int y) {
                std::uint8_t* const dot = dots[(y + 3) % 3].data() + kPad;
                std::uint8_t* const halo = halos[(y + 3) % 3].data() + kPad;
                if (y < 0 || y >= kSide) {
                    std::fill_n(dot, kSide, 0);
                    std::fill_n(halo, kSide, 0);
                    return;
                }
                const std::uint32_t* const count = grid.data() + cellIndex(y, 0);
                for (int x = 0; x < kSide; ++x)
                    dot[x] = count[x] ? std::max<std::uint8_t>((*density)(count[x]), 96) : 0;
                for (int x = 0; x < kSide; ++x)
                    halo[x] = dot[x] / 3;
            };
            const int firstRow = partStart(chunk, chunks, kSide);
            fill(firstRow - 1);
            fill(firstRow);
            for (int y = firstRow; y < partStart(chunk + 1, chunks, kSide); ++y) {
                fill(y + 1);
                std::uint8_t* const to = canvas.row(y);
                for (int x = 0; x < kSide; x += 16) {
                    // No dot nearby (much of a scope): clear.
                    __m128i near = _mm_setzero_si128();
                    for (const auto& dot : dots)
                        near = _mm_or_si128(near, _mm_or_si128(load16(dot.data() + kPad + x - 1),
                                                               load16(dot.data() + kPad + x + 1)));
                    const __m128i zero = _mm_setzero_si128();
                    if (_mm_movemask_epi8(_mm_cmpeq_epi8(near, zero)) == 0xffff) {
                        canvas.store(to, x, zero, zero, zero, zero);
                        continue;
                    }
                    __m128i r = zero, g = zero, b = zero, alpha = zero;
                    for (int dy = -1; dy <= 1; ++dy) {
                        const int source = (y + dy + 3) % 3;
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int at = kPad + x + dx;
                            const __m128i reaching =
                                load16((dy == 0 && dx == 0 ? dots : halos)[source].data() + at);
                            const __m128i kept = _mm_cmpeq_epi8(_mm_max_epu8(reaching, alpha), alpha);
                            const auto select = [kept](__m128i old, __m128i fresh) {
                                return _mm_or_si128(_mm_and_si128(kept, old), _mm_andnot_si128(kept, fresh));
                            };
                            alpha = _mm_max_epu8(reaching, alpha);
                            r = select(r, _mm_set1_epi8(static_cast<char>(colours.red[y + dy + 1])));
                            g = select(g, load16(colours.green[y + dy + 1].data() + at));
                            b = select(b, load16(colours.blue.data() + at));
                        }
                    }
                    canvas.store(to, x, r, g, b, alpha);
                }
            }
        }};
    const Step densityOfTop{1, [&, top](int) {
                                top.work(0);
                                density.emplace(counts.top());
                            }};
    const Step steps[] = {canvas.preparingIn(sort), share, count, densityOfTop, paint};
    canvas.run(steps);
}

// Colour bytes times alpha / 255 (rounded down), alpha kept; `count` pixels,
// a multiple of 4. Four pixels at a time in 16-bit lanes, where x / 255 for
// x up to 255 x 255 is exactly (x + 1 + x / 256) / 256.
void premultiplyRow(const std::uint8_t* from, std::uint8_t* to, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const auto premultiply = [&](__m128i pixels) { // two pixels, 16-bit lanes
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)),
                                                  _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i quotient = divideBy255(_mm_mullo_epi16(pixels, alpha));
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, quotient), _mm_and_si128(alphaLanes, pixels));
    };
    for (int x = 0; x < count; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * x));
        const __m128i low = premultiply(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = premultiply(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * x), _mm_packus_epi16(low, high));
    }
}

// The straight bytes a shading gives.
ScopeRender::Bytes shadedBytes(const PixelBuffer& raster, void (*shade)(const PixelBuffer&, const Canvas&)) {
    ScopeRender::Bytes out(4 * kCells, 0);
    shade(raster, Canvas{.straight = out.data()});
    return out;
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

namespace {

// The grids of column counts, once counted.
template <std::size_t... kGrid, class Counts>
auto countedGrids(Counts& counts, std::index_sequence<kGrid...>) {
    const RowWork staging = counts.staging();
    const Step steps[] = {staging.step(), counts.countStep()};
    runSteps(steps);
    return std::array{counts.grid(kGrid)...};
}

} // namespace

ScopeRender::Grid ScopeRender::lumaCounts(const PixelBuffer& raster) {
    Scratch scratch;
    auto counts = velisto::lumaCounts(raster, scratch);
    return countedGrids(counts, std::index_sequence<0>{})[0];
}

std::array<ScopeRender::Grid, 3> ScopeRender::rgbCounts(const PixelBuffer& raster) {
    Scratch scratch;
    auto counts = velisto::rgbCounts(raster, scratch);
    return countedGrids(counts, std::index_sequence<0, 1, 2>{});
}

ScopeRender::Grid ScopeRender::paradeCounts(const PixelBuffer& raster) {
    Scratch scratch;
    auto counts = velisto::paradeCounts(raster, scratch);
    return countedGrids(counts, std::index_sequence<0>{})[0];
}

ScopeRender::Grid ScopeRender::vectorscopeCounts(const PixelBuffer& raster) {
    Scratch scratch;
    VectorscopeCounts counts(raster, scratch);
    runSteps(counts.steps());
    return {counts.grid().begin(), counts.grid().end()};
}

ScopeRender::Bytes ScopeRender::lumaWaveform(const PixelBuffer& raster) {
    return shadedBytes(raster, shadeLuma);
}

ScopeRender::Bytes ScopeRender::rgbWaveform(const PixelBuffer& raster) {
    return shadedBytes(raster, shadeRgb);
}

ScopeRender::Bytes ScopeRender::parade(const PixelBuffer& raster) {
    return shadedBytes(raster, shadeParade);
}

ScopeRender::Bytes ScopeRender::vectorscope(const PixelBuffer& raster) {
    return shadedBytes(raster, shadeVectorscope);
}

std::optional<ScopeRender> ScopeRender::makeImage(Bytes bytes) {
    if (bytes.size() != 4 * kCells)
        return std::nullopt;
    auto buffer = PixelBuffer::make(PixelFormat::RGBA8, kSide, kSide, ColorSpaceId::SRGB);
    if (!buffer)
        return std::nullopt;
    for (int y = 0; y < kSide; ++y)
        premultiplyRow(bytes.data() + static_cast<std::size_t>(y) * kSide * 4, buffer->row<std::uint8_t>(y),
                       kSide);
    return ScopeRender{std::make_shared<const PixelBuffer>(std::move(*buffer))};
}

namespace {

// The shading of a scope mode; none for `hue` and `rgb`.
using Shading = void (*)(const PixelBuffer&, const Canvas&);
Shading shadingOf(HistogramViewMode mode) {
    switch (mode) {
    case HistogramViewMode::luma:
        return shadeLuma;
    case HistogramViewMode::rgbWaveform:
        return shadeRgb;
    case HistogramViewMode::parade:
        return shadeParade;
    case HistogramViewMode::vectorscope:
        return shadeVectorscope;
    case HistogramViewMode::hue:
    case HistogramViewMode::rgb:
        break;
    }
    return nullptr;
}

// The picture a shading paints straight onto.
std::optional<ScopeRender> painted(const PixelBuffer& raster, Shading shade,
                                   FrameReduction* making = nullptr) {
    PixelBuffer picture;
    shade(raster, Canvas{.picture = &picture, .making = making});
    if (picture.empty())
        return std::nullopt;
    return ScopeRender{std::make_shared<const PixelBuffer>(std::move(picture))};
}

} // namespace

std::optional<ScopeRender> ScopeRender::render(HistogramViewMode mode, const PixelBuffer& raster) {
    const Shading shade = shadingOf(mode);
    if (!shade || raster.empty() || raster.format() != PixelFormat::RGBA8)
        return std::nullopt;
    return painted(raster, shade);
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
    const Shading shade = shadingOf(mode);
    if (!shade)
        return std::nullopt;
    // The reduction runs as the shading's first step.
    FrameReduction reduction(frame, options, kMaxRasterSide);
    if (!reduction.raster())
        return std::nullopt;
    return painted(*reduction.raster(), shade, &reduction);
}

} // namespace velisto
