/*
 * Evaluates image nodes over pixel rectangles in parallel tiles, and manages the memory and stored
 * results this needs. forEachTile() cuts a region into tiles; renderToFloatImage() sends each
 * through evaluateImage(), which looks in the RenderState for finished pixels before it clips to
 * the node's extent and calls the node's own evaluate(). materialiseOutput() renders a node's
 * region into one buffer and keeps it, so later requests inside that region copy or share its
 * pixels. Large buffers come from BufferPool and return to it when their last owner lets go, while
 * temporary tile memory comes from a ScratchArena that is rewound, not freed.
 */
#include "Platform/ImageCore/detail/Evaluation.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velisto::detail {

namespace {
constexpr std::size_t kChunkFloats = 1 << 20; // 4 MB
}

// Chunks come from the aligned operator new[], so they have to go back through the delete[] of the
// same alignment; a plain delete[] would be undefined behaviour.
void ScratchArena::AlignedDelete::operator()(float* p) const {
    ::operator delete[](p, std::align_val_t{64});
}

// Hands out memory by advancing `used` in the current chunk, going on to the next kept chunk or a
// new one when it does not fit. Earlier pointers stay valid when m_chunks grows, because only the
// owning pointers move, not the floats. The memory is uninitialised.
float* ScratchArena::allocate(std::size_t floats) {
    // Keep 64-byte alignment: round every allocation up to 16 floats.
    floats = (floats + 15) / 16 * 16;
    // Each pass returns, steps to a later chunk or appends one large enough for the request, so
    // the loop ends.
    while (true) {
        if (m_current < m_chunks.size()) {
            Chunk& c = m_chunks[m_current];
            if (c.capacity - c.used >= floats) {
                float* p = c.data.get() + c.used;
                c.used += floats;
                return p;
            }
            if (m_current + 1 < m_chunks.size()) {
                ++m_current;
                // release() resets only the chunk of its mark, so later chunks still carry old
                // counts. Whatever they held has been released by now, and the whole chunk can be
                // reused.
                m_chunks[m_current].used = 0;
                continue;
            }
        }
        Chunk chunk;
        // A request above the usual size gets a chunk of exactly its own size.
        chunk.capacity = std::max(kChunkFloats, floats);
        chunk.data.reset(
            static_cast<float*>(::operator new[](chunk.capacity * sizeof(float), std::align_val_t{64})));
        m_chunks.push_back(std::move(chunk));
        m_current = m_chunks.size() - 1;
    }
}

// Marks must be released in reverse order of taking them. A mark from a still empty arena is {0,
// 0} and rewinds to the start of the first chunk; when the arena has no chunks there is nothing to
// rewind.
void ScratchArena::release(Mark m) {
    if (m_chunks.empty())
        return;
    m_current = m.chunk;
    m_chunks[m_current].used = m.used;
}

// Invalidates every pointer handed out, so no scratch memory may be in use.
void ScratchArena::clear() {
    m_chunks.clear();
    m_current = 0;
}

// Counts reserved capacity, not what is in use, so release() does not lower it.
std::int64_t ScratchArena::bytes() const {
    std::int64_t total = 0;
    for (const Chunk& c : m_chunks)
        total += static_cast<std::int64_t>(c.capacity * sizeof(float));
    return total;
}

namespace {
// Shared by all pools of the process. Relaxed order is enough, since it is only a count and no
// other data is published through it.
std::atomic<std::int64_t> allocatedBlocks{0};
} // namespace

// Needs no lock: once the last shared_ptr to the pool is gone, the deleters of blocks still out
// can no longer lock their weak_ptr and so do not call giveBack().
BufferPool::~BufferPool() {
    for (const Block& block : m_free)
        freeBlock(block.data);
}

void BufferPool::freeBlock(float* data) {
    ::operator delete[](data, std::align_val_t{64});
    allocatedBlocks.fetch_sub(1, std::memory_order_relaxed);
}

std::int64_t BufferPool::liveBlocks() {
    return allocatedBlocks.load(std::memory_order_relaxed);
}

// Takes the best fitting kept block or allocates a new one. A request for 1000 floats is rounded
// to 1008 and accepts kept blocks of 1008 to 1260 floats, as 1008 / 4 = 252 may go unused.
std::shared_ptr<float[]> BufferPool::acquire(std::size_t floats, std::int64_t& blockBytes) {
    floats = (floats + 15) / 16 * 16;
    Block block;
    {
        // The smallest kept block that fits, unless it wastes over a quarter.
        std::lock_guard lock(m_mutex);
        auto best = m_free.end();
        for (auto it = m_free.begin(); it != m_free.end(); ++it)
            if (it->floats >= floats && it->floats - floats <= floats / 4 &&
                (best == m_free.end() || it->floats < best->floats))
                best = it;
        if (best != m_free.end()) {
            // Removes the block by moving the last one into its place. This leaves m_free
            // unordered, which is why endRender() sorts it.
            block = *best;
            m_freeBytes -= static_cast<std::int64_t>(block.floats * sizeof(float));
            *best = m_free.back();
            m_free.pop_back();
        }
    }
    // Allocation happens outside the lock, so other threads can take and return blocks meanwhile.
    if (!block.data) {
        block.data = static_cast<float*>(::operator new[](floats * sizeof(float), std::align_val_t{64}));
        allocatedBlocks.fetch_add(1, std::memory_order_relaxed);
        block.floats = floats;
    }
    // Reports the block's full size, which may exceed the request, so that totals built from it
    // match the units of m_freeBytes.
    blockBytes = static_cast<std::int64_t>(block.floats * sizeof(float));
    // Held weakly, so an outstanding buffer does not keep the pool alive. If the pool is gone, the
    // deleter frees the block itself.
    std::weak_ptr<BufferPool> owner = weak_from_this();
    return std::shared_ptr<float[]>(block.data, [owner, block](float*) {
        if (auto pool = owner.lock())
            pool->giveBack(block);
        else
            freeBlock(block.data);
    });
}

// Runs on whichever thread drops the last owner, hence the lock. m_clock only counts returns, so a
// higher lastUse means a more recent one.
void BufferPool::giveBack(Block block) {
    std::lock_guard lock(m_mutex);
    block.lastUse = ++m_clock;
    m_freeBytes += static_cast<std::int64_t>(block.floats * sizeof(float));
    m_free.push_back(block);
}

void BufferPool::endRender(std::int64_t keepBytes) {
    std::vector<Block> dropped;
    {
        std::lock_guard lock(m_mutex);
        // Most recent first, so the loop can drop the oldest from the back. With blocks of 40, 30
        // and 20 MB in that order and keepBytes at 75 MB, the 20 MB block goes and 70 MB stay.
        std::sort(m_free.begin(), m_free.end(),
                  [](const Block& a, const Block& b) { return a.lastUse > b.lastUse; });
        while (m_freeBytes > keepBytes && !m_free.empty()) {
            m_freeBytes -= static_cast<std::int64_t>(m_free.back().floats * sizeof(float));
            dropped.push_back(m_free.back());
            m_free.pop_back();
        }
    }
    // Freed after the lock is released, so that threads returning blocks do not wait for the
    // deallocations.
    for (const Block& block : dropped)
        freeBlock(block.data);
}

void BufferPool::clear() {
    // A limit of 0 drops the kept blocks; those handed out are not touched and come back later as
    // usual.
    endRender(0);
}

std::int64_t BufferPool::bytes() const {
    std::lock_guard lock(m_mutex);
    return m_freeBytes;
}

// The pixels are uninitialised. At least 4 floats are allocated, so an empty region still has
// storage behind it.
std::shared_ptr<FloatImage> FloatImage::make(const PixelRect& region) {
    const auto n = static_cast<std::size_t>(region.area()) * 4;
    return over(region, std::make_shared_for_overwrite<float[]>(std::max<std::size_t>(n, 4)));
}

std::shared_ptr<FloatImage> FloatImage::over(const PixelRect& region, std::shared_ptr<float[]> storage) {
    auto image = std::make_shared<FloatImage>();
    image->region = region;
    image->stride = static_cast<std::ptrdiff_t>(region.width) * 4;
    image->storage = std::move(storage);
    // Read from the member, because the parameter has just been moved from.
    image->pixels = image->storage.get();
    image->bytes = static_cast<std::int64_t>(region.area()) * 4 * static_cast<std::int64_t>(sizeof(float));
    return image;
}

// Shares the storage, so the pixels live as long as any part does, and leaves `bytes` at 0 so they
// are not counted twice. In a 100 x 50 region at the origin, a sub with x = 10 and maxY = 40
// starts at float 10 * 400 + 10 * 4 = 4040.
std::shared_ptr<FloatImage> FloatImage::part(const PixelRect& sub) const {
    auto image = std::make_shared<FloatImage>();
    image->region = sub;
    image->storage = storage;
    image->pixels = sub.isEmpty() ? pixels : view().sub(region, sub).data;
    // Rows stay as far apart as in the full buffer, so a part must be walked by stride and not by
    // its own width.
    image->stride = stride;
    return image;
}

// Without a pool the buffer is allocated directly and does not count towards madeBytes().
std::shared_ptr<FloatImage> RenderState::makeImage(const PixelRect& region) {
    if (!m_pool)
        return FloatImage::make(region);
    const auto n = static_cast<std::size_t>(region.area()) * 4;
    std::int64_t blockBytes = 0;
    auto storage = m_pool->acquire(std::max<std::size_t>(n, 4), blockBytes);
    m_madeBytes.fetch_add(blockBytes, std::memory_order_relaxed);
    return FloatImage::over(region, std::move(storage));
}

// The pointer outlives the lock because the map keeps owning the object; it holds until store()
// replaces the entry for this node.
const Materialised* RenderState::find(const Image* node) const {
    std::lock_guard lock(m_mutex);
    auto it = m_materialised.find(node);
    return it == m_materialised.end() ? nullptr : it->second.get();
}

void RenderState::store(const Image* node, std::shared_ptr<const Materialised> data) {
    std::lock_guard lock(m_mutex);
    m_materialised[node] = std::move(data);
}

std::shared_ptr<FloatImage> RenderState::materialiseOutput(const Image& node, const PixelRect& region) {
    // An empty request gets an empty image, and nothing is rendered or kept.
    if (region.isEmpty())
        return makeImage({});
    if (!m_reference) {
        // Held for the lookup only. The render below must run without it, since its tiles take the
        // same mutex in keptOutput().
        std::shared_lock lock(m_keptMutex);
        auto it = m_kept.find(&node);
        // Only full coverage counts; a partial overlap renders the whole region again.
        if (it != m_kept.end() && it->second->region.intersection(region) == region)
            return it->second->part(region);
    }
    auto image = renderToFloatImage(*this, node, region);
    if (!m_reference) {
        std::unique_lock lock(m_keptMutex);
        // Replaces an earlier buffer of this node. Parts of the old one remain valid through their
        // shared storage.
        m_kept[&node] = image;
    }
    return image;
}

// Returns a bare pointer, valid until materialiseOutput() replaces the node's entry.
const FloatImage* RenderState::keptOutput(const Image* node, const PixelRect& rect) const {
    std::shared_lock lock(m_keptMutex);
    auto it = m_kept.find(node);
    if (it == m_kept.end() || it->second->region.intersection(rect) != rect)
        return nullptr;
    return it->second.get();
}

const FloatImage* RenderState::findOutput(const Image* node) const {
    std::lock_guard lock(m_mutex);
    auto it = m_outputs.find(node);
    return it == m_outputs.end() ? nullptr : it->second.get();
}

void RenderState::storeOutput(const Image* node, std::shared_ptr<const FloatImage> output) {
    std::lock_guard lock(m_mutex);
    m_outputs[node] = std::move(output);
}

int RenderState::materialisedCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_materialised.size());
}

std::int64_t RenderState::materialisedBytes() const {
    std::lock_guard lock(m_mutex);
    std::int64_t total = 0;
    for (const auto& [node, data] : m_materialised)
        total += data->bytes;
    return total;
}

// Pixel n has its centre at n + 0.5 and belongs when min <= n + 0.5 < max, so both edges become
// ceil(v - 0.5). From 0.5 to 3.2 that gives 0 and 3: pixels 0, 1 and 2.
std::optional<PixelRect> pixelExtent(const Rect& extent) {
    if (extent.isEmpty())
        return PixelRect{};
    if (extent.isInfinite())
        return std::nullopt;
    auto edge = [](double v) {
        constexpr double kLimit = 1e15;
        // The clamp keeps the cast within std::int64_t; at 1e15 a double still holds whole numbers
        // exactly, and widths cannot overflow.
        return static_cast<std::int64_t>(std::ceil(std::clamp(v - 0.5, -kLimit, kLimit)));
    };
    const std::int64_t x0 = edge(extent.minX()), x1 = edge(extent.maxX());
    const std::int64_t y0 = edge(extent.minY()), y1 = edge(extent.maxY());
    // An extent can fall between two centres: 0.6 to 1.4 gives 1 for both edges and covers no
    // pixel.
    if (x1 <= x0 || y1 <= y0)
        return PixelRect{};
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void zeroFill(const TileView& out, const PixelRect& rect) {
    // Goes row by row because `out` may be a window into a wider buffer, whose other pixels must
    // stay untouched.
    for (std::int64_t r = 0; r < rect.height; ++r)
        std::memset(out.row(r), 0, sizeof(float) * 4 * static_cast<std::size_t>(rect.width));
}

void copyFrom(const FloatImage& source, const PixelRect& rect, const TileView& out) {
    zeroFill(out, rect);
    const PixelRect inside = rect.intersection(source.region);
    if (inside.isEmpty())
        return;
    const TileView from = source.view().sub(source.region, inside);
    const TileView to = out.sub(rect, inside);
    for (std::int64_t r = 0; r < inside.height; ++r)
        std::memcpy(to.row(r), from.row(r), sizeof(float) * 4 * static_cast<std::size_t>(inside.width));
}

// Stored pixels are tried first: a reference render looks for a node's whole output, other renders
// for a kept buffer that covers `rect`. Otherwise the node is evaluated on the part inside its
// extent.
void evaluateImage(EvalContext& context, const Image& image, const PixelRect& rect, const TileView& out) {
    if (context.state.reference()) {
        if (const FloatImage* whole = context.state.findOutput(&image)) {
            copyFrom(*whole, rect, out);
            return;
        }
    } else if (const FloatImage* kept = context.state.keptOutput(&image, rect)) {
        const TileView from = kept->view().sub(kept->region, rect);
        for (std::int64_t r = 0; r < rect.height; ++r)
            std::memcpy(out.row(r), from.row(r), sizeof(float) * 4 * static_cast<std::size_t>(rect.width));
        return;
    }
    const auto extent = pixelExtent(image.extent());
    // An infinite extent has nothing to clip, so the node fills the entire rectangle.
    if (!extent) {
        image.evaluate(context, rect, out);
        return;
    }
    const PixelRect inside = rect.intersection(*extent);
    if (inside.isEmpty()) {
        zeroFill(out, rect);
        return;
    }
    if (inside == rect) {
        image.evaluate(context, rect, out);
        return;
    }
    // The zeros must be written first, since the node then overwrites only the inside part.
    zeroFill(out, rect);
    image.evaluate(context, inside, out.sub(rect, inside));
}

bool forEachTile(RenderState& state, const PixelRect& region,
                 const std::function<void(EvalContext&, const PixelRect&)>& body) {
    return forEachTile(state, region, state.tileWidth(), state.tileHeight(), body);
}

// Rows of the tiles of `region`: `tileHeight`, unless that leaves some of
// the arena's threads without work. A preview frame of 390 x 219 is 8 tiles
// of 256 x 64, and the half-size levels of its glows 1 or 2; those regions
// are cut into shorter tiles, enough for every thread to take a few, none
// under kMinTilePixels (per tile, the fused chain sets up its rows and the
// neighbourhood stages read a margin). Heights stay even (2 x 2 chroma
// blocks of NV12 / P010). Reference renders keep their one tile.
namespace {
// With 8 threads, 390 x 219 in 256 x 64 tiles makes 2 x 4 = 8 tiles where 32 are wanted. That asks
// for 16 rows of tiles, each ceil(219 / 16) = 14 pixels high, above the minimum of 1024 / 256 = 4.
std::int64_t tileRows(const RenderState& state, const PixelRect& region, std::int64_t tw, std::int64_t th) {
    constexpr std::int64_t kTilesPerThread = 4;
    constexpr std::int64_t kMinTilePixels = 1024;
    const std::int64_t threads = tbb::this_task_arena::max_concurrency();
    if (state.reference() || threads <= 1)
        return th;
    const std::int64_t across = (region.width + tw - 1) / tw;
    const std::int64_t down = (region.height + th - 1) / th;
    const std::int64_t wanted = kTilesPerThread * threads;
    if (across * down >= wanted)
        return th;
    const std::int64_t wantedDown = (wanted + across - 1) / across;
    const std::int64_t width = std::min(tw, region.width);
    const std::int64_t rows =
        std::max((region.height + wantedDown - 1) / wantedDown, (kMinTilePixels + width - 1) / width);
    // Rounded up to even first and limited to `th` last, so tiles do not get taller than the
    // caller asked for.
    return std::min(th, (rows + 1) / 2 * 2);
}
} // namespace

// `body` runs on several threads at once, on tiles that do not overlap, so it can write to a
// shared buffer without locking as long as it stays inside its tile. An empty region counts as
// finished.
bool forEachTile(RenderState& state, const PixelRect& region, int tileWidth, int tileHeight,
                 const std::function<void(EvalContext&, const PixelRect&)>& body) {
    if (region.isEmpty())
        return true;
    const std::int64_t tw = tileWidth;
    const std::int64_t th = tileRows(state, region, tw, tileHeight);
    const std::int64_t across = (region.width + tw - 1) / tw;
    const std::int64_t down = (region.height + th - 1) / th;
    std::atomic<bool> stopped{false};
    tbb::parallel_for(tbb::blocked_range<std::int64_t>(0, across * down),
                      [&](const tbb::blocked_range<std::int64_t>& r) {
                          for (std::int64_t t = r.begin(); t != r.end(); ++t) {
                              // Checked before each tile; a tile already started runs to its end.
                              if (state.cancelled()) {
                                  stopped = true;
                                  return;
                              }
                              const std::int64_t tx = t % across, ty = t / across;
                              PixelRect tile{region.x + tx * tw, region.y + ty * th, 0, 0};
                              // The last column and row are cut at the region's edge: a width of
                              // 390 gives tiles of 256 and 134.
                              tile.width = std::min(tw, region.maxX() - tile.x);
                              tile.height = std::min(th, region.maxY() - tile.y);
                              // scratch() is called inside the task so that it runs on the worker
                              // thread that will use the arena.
                              EvalContext context{state, state.scratch()};
                              body(context, tile);
                              state.tiles.fetch_add(1, std::memory_order_relaxed);
                          }
                      });
    // Asks again, so a cancel that arrives after the last check of a tile is reported too.
    return !stopped && !state.cancelled();
}

// Each tile writes straight into its own window of the buffer. After a cancel, tiles that did not
// run stay uninitialised; the return value does not show this, but state.cancelled() does.
std::shared_ptr<FloatImage> renderToFloatImage(RenderState& state, const Image& image,
                                               const PixelRect& region) {
    auto buffer = state.makeImage(region);
    const TileView whole = buffer->view();
    forEachTile(state, region, [&](EvalContext& context, const PixelRect& tile) {
        evaluateImage(context, image, tile, whole.sub(region, tile));
    });
    return buffer;
}

} // namespace velisto::detail
