#pragma once

// Engine internals shared by the node implementations and the render
// context. Not for use outside Platform/ImageCore.
//
// Tiles: a TileView holds rect.height rows of rect.width premultiplied RGBA
// floats, TOP row first: row r holds the pixels with centre y
// rect.maxY() - 1 - r + 0.5.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/Kernel.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace velisto::detail {

struct TileView {
    float* data = nullptr;
    std::ptrdiff_t stride = 0; // floats per row
    float* row(std::int64_t r) const { return data + r * stride; }
    // The view of `sub` (inside `rect`, the rectangle this view holds).
    TileView sub(const PixelRect& rect, const PixelRect& sub) const {
        return {data + (rect.maxY() - sub.maxY()) * stride + (sub.x - rect.x) * 4, stride};
    }
};

// Per-thread LIFO scratch memory: release(mark()) frees everything allocated
// after the mark. Chunks are kept for the next render until clear().
class ScratchArena {
public:
    struct Mark {
        std::size_t chunk = 0;
        std::size_t used = 0;
    };
    Mark mark() const { return {m_current, m_chunks.empty() ? 0 : m_chunks[m_current].used}; }
    void release(Mark m);
    float* allocate(std::size_t floats);
    void clear();
    std::int64_t bytes() const;

private:
    struct AlignedDelete {
        void operator()(float* p) const;
    };
    struct Chunk {
        std::unique_ptr<float[], AlignedDelete> data;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    std::vector<Chunk> m_chunks;
    std::size_t m_current = 0;
};

// Scoped scratch: frees on destruction.
class ScratchScope {
public:
    explicit ScratchScope(ScratchArena& arena) : m_arena(arena), m_mark(arena.mark()) {}
    ~ScratchScope() { m_arena.release(m_mark); }
    ScratchScope(const ScratchScope&) = delete;
    ScratchScope& operator=(const ScratchScope&) = delete;
    // A tile of `rect` (uninitialised).
    TileView tile(const PixelRect& rect) {
        const auto w = static_cast<std::size_t>(rect.width);
        return {m_arena.allocate(w * 4 * static_cast<std::size_t>(rect.height)),
                static_cast<std::ptrdiff_t>(w * 4)};
    }
    float* floats(std::size_t n) { return m_arena.allocate(n); }

private:
    ScratchArena& m_arena;
    ScratchArena::Mark m_mark;
};

// Float blocks of the materialised buffers, kept between the renders of one
// context so that a render like the last one finds its buffers allocated and
// paged in. A block handed out returns to the pool when its last owner drops
// it (the pool must be owned by a shared_ptr). endRender() trims what is kept
// to the bytes that render took, least recently used blocks first; clear()
// frees everything kept. Thread-safe.
// Not a PixelBufferPool: a render's buffers are of many sizes, so a block a
// little larger serves, and what is kept follows the bytes of the last
// render, where that pool keeps a number of blocks of one exact size.
// The pool frees what it keeps when it goes; a block still handed out then is
// freed by its last owner.
class BufferPool : public std::enable_shared_from_this<BufferPool> {
public:
    BufferPool() = default;
    ~BufferPool();
    BufferPool(const BufferPool&) = delete;
    BufferPool& operator=(const BufferPool&) = delete;

    // A block of at least `floats` floats (uninitialised, 64-byte aligned);
    // `blockBytes` receives its size.
    std::shared_ptr<float[]> acquire(std::size_t floats, std::int64_t& blockBytes);
    // At the end of a render: keeps at most `keepBytes` (what the render took).
    void endRender(std::int64_t keepBytes);
    void clear();
    // Bytes kept (not handed out).
    std::int64_t bytes() const;
    // Blocks of all pools of the process allocated and not yet freed, kept
    // or handed out: what shows a block nobody frees any more.
    static std::int64_t liveBlocks();

private:
    struct Block {
        float* data = nullptr;
        std::size_t floats = 0;
        std::uint64_t lastUse = 0;
    };
    void giveBack(Block block);
    static void freeBlock(float* data);

    mutable std::mutex m_mutex;
    std::vector<Block> m_free;
    std::int64_t m_freeBytes = 0;
    std::uint64_t m_clock = 0;
};

// What a materialising node keeps for the tiles of one render.
struct Materialised {
    virtual ~Materialised() = default;
    std::int64_t bytes = 0;
};

// A float RGBA buffer over a pixel rectangle (top row first).
struct FloatImage : Materialised {
    PixelRect region;
    std::shared_ptr<float[]> storage; // shared with the parts of this buffer
    float* pixels = nullptr;
    std::ptrdiff_t stride = 0;
    TileView view() const { return {pixels, stride}; }
    Sampler sampler(const Rect& extent) const { return {pixels, stride, region, extent}; }
    static std::shared_ptr<FloatImage> make(const PixelRect& region);
    // A buffer over `region` in `storage` (at least 4 x its area floats).
    static std::shared_ptr<FloatImage> over(const PixelRect& region, std::shared_ptr<float[]> storage);
    // The pixels of `sub` (inside region) without a copy; counts no bytes.
    std::shared_ptr<FloatImage> part(const PixelRect& sub) const;
};

class RenderState;

struct EvalContext {
    RenderState& state;
    ScratchArena& scratch;
};

// Shared by all threads of one render. Materialised results are written in
// the planning phase (single writer per node) and only read by tiles.
class RenderState {
public:
    using ScratchProvider = std::function<ScratchArena&()>;
    RenderState(ScratchProvider scratch, const std::atomic<bool>* cancel, int tileWidth, int tileHeight,
                bool reference = false, BufferPool* pool = nullptr)
        : m_scratch(std::move(scratch)), m_cancel(cancel), m_tileWidth(tileWidth), m_tileHeight(tileHeight),
          m_reference(reference), m_pool(pool) {}

    // Reference renders store every node's whole output and read it back
    // instead of evaluating nodes in tiles (no fusion).
    bool reference() const { return m_reference; }
    const FloatImage* findOutput(const Image* node) const;
    void storeOutput(const Image* node, std::shared_ptr<const FloatImage> output);

    ScratchArena& scratch() { return m_scratch(); }
    // A new float buffer over `region` for this render, from the context's pool.
    std::shared_ptr<FloatImage> makeImage(const PixelRect& region);
    // Bytes of the blocks taken by makeImage() in this render.
    std::int64_t madeBytes() const { return m_madeBytes.load(std::memory_order_relaxed); }
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }
    int tileWidth() const { return m_tileWidth; }
    int tileHeight() const { return m_tileHeight; }

    const Materialised* find(const Image* node) const;
    void store(const Image* node, std::shared_ptr<const Materialised> data);

    // The output of `node` over `region` in a buffer of its own, for a node
    // that reads it whole (a neighbourhood kernel's input). The buffer is
    // kept for the render: a later request inside it, and every evaluation
    // of the node inside it (evaluateImage(), the fused path), read it
    // instead of evaluating the node again, so an input shared by a
    // neighbourhood pass and a per-pixel consumer is computed once.
    std::shared_ptr<FloatImage> materialiseOutput(const Image& node, const PixelRect& region);
    // The kept output of `node` when it covers `rect`.
    const FloatImage* keptOutput(const Image* node, const PixelRect& rect) const;
    int materialisedCount() const;
    std::int64_t materialisedBytes() const;
    std::atomic<std::int64_t> tiles{0};

private:
    ScratchProvider m_scratch;
    const std::atomic<bool>* m_cancel;
    int m_tileWidth;
    int m_tileHeight;
    bool m_reference;
    BufferPool* m_pool;
    std::atomic<std::int64_t> m_madeBytes{0};
    mutable std::mutex m_mutex;
    std::unordered_map<const Image*, std::shared_ptr<const Materialised>> m_materialised;
    std::unordered_map<const Image*, std::shared_ptr<const FloatImage>> m_outputs;
    mutable std::shared_mutex m_keptMutex;
    std::unordered_map<const Image*, std::shared_ptr<const FloatImage>> m_kept;
};

struct MaterialiseContext {
    RenderState& state;
};

// Pixels whose centre lies inside `extent` (nullopt for an infinite extent:
// no restriction).
std::optional<PixelRect> pixelExtent(const Rect& extent);

// Evaluates `image` over `rect` into `out`: zero outside the image's pixel
// extent, the node's own evaluate() inside it.
void evaluateImage(EvalContext& context, const Image& image, const PixelRect& rect, const TileView& out);

// Runs `body` over tiles of `region` in parallel; false when cancelled.
bool forEachTile(RenderState& state, const PixelRect& region,
                 const std::function<void(EvalContext&, const PixelRect&)>& body);
// The same with tiles of tileWidth x tileHeight.
bool forEachTile(RenderState& state, const PixelRect& region, int tileWidth, int tileHeight,
                 const std::function<void(EvalContext&, const PixelRect&)>& body);

// Materialises `image` over `region` into a new float buffer (tiled, parallel).
std::shared_ptr<FloatImage> renderToFloatImage(RenderState& state, const Image& image,
                                               const PixelRect& region);

void zeroFill(const TileView& out, const PixelRect& rect);
// Copies the part of `source` inside `rect` into `out`, zero elsewhere.
void copyFrom(const FloatImage& source, const PixelRect& rect, const TileView& out);

// Centre coordinates of row r of a tile of `rect`.
inline float rowCentreY(const PixelRect& rect, std::int64_t r) {
    return static_cast<float>(rect.maxY() - 1 - r) + 0.5f;
}

} // namespace velisto::detail
