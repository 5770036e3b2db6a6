/*
 * Runs a render in two stages: prepare() walks the recipe to work out which region each node must
 * supply and fills a per-render RenderState with the buffers tiles will read, then forEachTile
 * evaluates the root tile by tile into the destination. The public render() overloads lead to the
 * one that takes a destination, which calls Impl::render. Scratch arenas and the buffer pool
 * outlive a render and serve concurrent ones under a shared lock, while reclaim() takes that lock
 * exclusively. The RenderState has to be destroyed before the pool is trimmed.
 */
#include "Platform/ImageCore/RenderContext.h"

#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageCore/detail/Evaluation.h"
#include "Platform/ImageCore/detail/FusedChain.h"
#include "Platform/ImageCore/detail/RowKernels.h"

#include <tbb/enumerable_thread_specific.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace velisto {

using namespace detail;

namespace {

constexpr const char* kDomain = "ImageCore.Render";

std::unexpected<Error> renderError(int code, std::string description, std::string detail) {
    return makeError(kDomain, code, std::move(description), std::move(detail));
}

// Nodes reachable from `root`, children before parents.
std::vector<const Image*> postOrder(const Image& root) {
    // Depth first with an explicit stack of (node, index of its next input), so a long recipe
    // cannot exhaust the call stack. Marking `seen` on push lists a node with several readers
    // once.
    std::vector<const Image*> order;
    std::unordered_set<const Image*> seen;
    std::vector<std::pair<const Image*, std::size_t>> stack{{&root, 0}};
    seen.insert(&root);
    while (!stack.empty()) {
        // These are references into the vector: `next` is advanced before emplace_back, which may
        // reallocate, and neither name may be used after the push.
        auto& [node, next] = stack.back();
        if (next < node->inputs().size()) {
            const Image* child = node->inputs()[next++].get();
            if (seen.insert(child).second)
                stack.emplace_back(child, 0);
            continue;
        }
        order.push_back(node);
        stack.pop_back();
    }
    return order;
}

// The float pixels that nodes read by several others may keep per render:
// 1 GiB: about twenty pictures of preview size, one of 48 megapixels.
constexpr std::int64_t kMaxSharedKeptPixels = std::int64_t(1) << 26;

// How many inputs of the recipe's nodes read each node (a node given twice
// to one kernel is read twice).
std::unordered_map<const Image*, int> readerCounts(const std::vector<const Image*>& order) {
    std::unordered_map<const Image*, int> readers;
    for (const Image* node : order)
        for (const ImagePtr& input : node->inputs())
            ++readers[input.get()];
    return readers;
}

// Propagates the regions each node must produce from the root down, then
// materialises the nodes that need it, inputs first. A per-pixel node read
// by several nodes (the picture below a masked layer: its grade's input and
// the ground it blends over) is kept whole once as well: the tiles would
// otherwise run its chain once per reader, and a stack of such layers once
// per path through it, exponentially many. Those buffers share a budget
// (kMaxSharedKeptPixels, the deepest nodes first, since every path above
// runs through them); past it a node's chain runs per reader as before.
Expected<void> prepare(RenderState& state, const Image& root, const PixelRect& region) {
    std::int64_t sharedBudget = kMaxSharedKeptPixels;
    const std::vector<const Image*> order = postOrder(root);
    const std::unordered_map<const Image*, int> readers = readerCounts(order);
    const auto isShared = [&](const Image* node) {
        const auto found = readers.find(node);
        return found != readers.end() && found->second > 1 && !node->inputs().empty();
    };
    std::unordered_map<const Image*, Rect> regions;
    regions[&root] = region.toRect();
    std::vector<Rect> inputRegions;
    // Reverse post-order meets every reader of a node before the node itself, so regions[node] is
    // the complete union of requests when its turn comes.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Image* node = *it;
        // Clipping to the extent turns an infinite request on a finite node into a finite one, so
        // the error below is left for nodes that are themselves unbounded. A node left empty asks
        // nothing of its inputs.
        Rect r = regions[node].intersection(node->extent());
        if (r.isEmpty())
            continue;
        if (r.isInfinite())
            return renderError(3, "The image could not be rendered.",
                               std::string("unbounded region asked of ") + std::string(node->kindName()));
        r = r.integral();
        regions[node] = r;
        inputRegions.assign(node->inputs().size(), Rect::null());
        node->inputRegions(r, inputRegions);
        for (std::size_t i = 0; i < inputRegions.size(); ++i) {
            Rect& child = regions[node->inputs()[i].get()];
            child = child.unionWith(inputRegions[i]);
        }
    }
    // Forward post-order: inputs are ready before the nodes whose materialise() evaluates them.
    for (const Image* node : order) {
        const Rect r = regions[node].intersection(node->extent());
        const bool keptShared = !state.reference() && !node->materialises() && isShared(node);
        if (r.isEmpty() || (!node->materialises() && !state.reference() && !keptShared))
            continue;
        const auto pixels = pixelRectCovering(r);
        if (keptShared) {
            // Going over budget is no error: this node stays unkept, and a smaller one later can
            // still use what remains.
            if (!pixels || pixels->area() > sharedBudget)
                continue;
            sharedBudget -= pixels->area();
        }
        if (!pixels || pixels->area() > kMaxBufferPixels)
            return renderError(4, "The image is too large to render.",
                               std::string("materialising ") + std::string(node->kindName()) + " over " +
                                   std::to_string(r.width) + " x " + std::to_string(r.height));
        MaterialiseContext context{state};
        // In a reference render a materialising node takes both steps: materialise() builds what
        // its evaluation reads, then its whole output is stored for its readers.
        if (node->materialises())
            node->materialise(context, *pixels);
        if (state.reference())
            state.storeOutput(node, renderToFloatImage(state, *node, *pixels));
        if (keptShared)
            state.materialiseOutput(*node, *pixels);
        // Tested after each node, before a reader can build on a buffer whose tiles may have been
        // cut short.
        if (state.cancelled())
            return renderError(2, "The render was cancelled.", "cancelled while materialising");
    }
    return {};
}

// Divides colour by alpha in place. An alpha of 0 or below gives k = 0, which clears the colour
// instead of dividing by zero. For example (0.2, 0.1, 0, 0.5) gets k = 2 and becomes (0.4, 0.2, 0,
// 0.5).
void unpremultiply(const TileView& view, const PixelRect& rect) {
    for (std::int64_t r = 0; r < rect.height; ++r) {
        float* p = view.row(r);
        for (std::int64_t i = 0; i < rect.width; ++i) {
            float* q = p + 4 * i;
            const float a = q[3];
            const float k = a > 0 ? 1 / a : 0;
            q[0] *= k;
            q[1] *= k;
            q[2] *= k;
        }
    }
}

// Rows of a fused chain written straight into the destination: no tile.
class DestinationSink final : public RowSink {
public:
    // x and y are the buffer column and row of the tile's top-left pixel, so row r of the chain
    // lands on buffer row y + r.
    DestinationSink(PixelBuffer& destination, int x, int y, int width, bool straightAlpha)
        : m_destination(destination), m_x(x), m_y(y), m_width(width), m_straightAlpha(straightAlpha),
          m_streaming(prefersStreamingWrites(destination)) {}
    bool convertsOnWrite() const override { return true; }
    void writePlanar(std::int64_t r, const PlanarRow& row, const PlanarConverter* convert) override {
        const int y = m_y + static_cast<int>(r);
        // Opaque rows: straight and premultiplied colour agree, the encode
        // is fused with the write.
        if (convert && convert->isSrgbEncode() &&
            writePlanarSrgbOpaque(m_destination, m_x, y, row, m_streaming))
            return;
        // Reached when there is no sRGB encode or the fused write declined the row; conversion and
        // unpremultiplying then run as separate passes before the store.
        if (convert)
            convert->convert(row);
        if (m_straightAlpha)
            straightForOutput(row);
        // Qualified because the member function of the same name hides the free one.
        detail::writePlanar(m_destination, m_x, y, row);
    }
    // Opaque rows are the same straight or premultiplied.
    DirectRows directRows() const override { return {&m_destination, m_x, m_y}; }
    void writeInterleaved(std::int64_t r, float* rgba) override {
        // A single row never steps to the next, so a stride of 0 serves both calls. The division
        // changes the caller's row.
        if (m_straightAlpha)
            unpremultiply(TileView{rgba, 0}, PixelRect{0, 0, m_width, 1});
        writeBlock(m_destination, m_x, m_y + static_cast<int>(r), m_width, 1, rgba, 0);
    }

private:
    PixelBuffer& m_destination;
    int m_x;
    int m_y;
    int m_width;
    bool m_straightAlpha;
    bool m_streaming;
};

} // namespace

struct RenderContext::Impl {
    explicit Impl(const RenderContextOptions& options)
        : arena(options.threadCount > 0 ? options.threadCount : tbb::task_arena::automatic) {}
    tbb::task_arena arena;
    tbb::enumerable_thread_specific<ScratchArena> scratch;
    std::shared_ptr<BufferPool> buffers = std::make_shared<BufferPool>();
    std::shared_mutex mutex; // renders shared, reclaim() exclusive

    Expected<void> render(RenderState& state, const Image& root, const PixelRect& area,
                          PixelBuffer& destination, const RenderRequest& request);
};

// Normalises the options before Impl reads the thread count, so options() reports the values in
// use. Tile sides are raised to 16 and rounded down to even: 5 becomes 16, 33 becomes 32.
RenderContext::RenderContext(RenderContextOptions options) : m_options(options) {
    // Even tile sizes keep 2 x 2 chroma blocks of NV12 / P010 inside one tile.
    m_options.tileWidth = std::max(16, m_options.tileWidth) / 2 * 2;
    m_options.tileHeight = std::max(16, m_options.tileHeight) / 2 * 2;
    m_options.threadCount = std::max(0, m_options.threadCount);
    if (m_options.reference)
        m_options.tileWidth = m_options.tileHeight = 1 << 30;
    m_impl = std::make_unique<Impl>(m_options);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
RenderContext::~RenderContext() = default;

// Checks the size before allocating, then passes the original region on to the overload below,
// which derives the same cover and so accepts the buffer's size. A null image is reported only by
// that overload, after the allocation.
Expected<PixelBuffer> RenderContext::render(const ImagePtr& image, const Rect& region, PixelFormat format,
                                            ColorSpaceId colorSpace, const RenderRequest& request) {
    const auto pixels = pixelRectCovering(region);
    if (!pixels || pixels->isEmpty())
        return renderError(1, "The image could not be rendered.", "empty, infinite or absurd render region");
    if (pixels->area() > kMaxBufferPixels)
        return renderError(4, "The image is too large to render.",
                           std::to_string(pixels->width) + " x " + std::to_string(pixels->height));
    auto buffer = PixelBuffer::make(format, static_cast<int>(pixels->width), static_cast<int>(pixels->height),
                                    colorSpace);
    if (!buffer)
        return std::unexpected(buffer.error());
    if (auto ok = render(image, region, *buffer, request); !ok)
        return std::unexpected(ok.error());
    return buffer;
}

Expected<PixelBuffer> RenderContext::renderWorking(const ImagePtr& image, const Rect& region,
                                                   const RenderRequest& request) {
    return render(image, region, PixelFormat::RGBAFloat, kWorkingColorSpace, request);
}

// Every check comes before the lock and the state, so a rejected call leaves both the destination
// and request.statistics untouched.
Expected<void> RenderContext::render(const ImagePtr& image, const Rect& region, PixelBuffer& destination,
                                     const RenderRequest& request) {
    if (!image)
        return renderError(5, "The image could not be rendered.", "no image to render");
    const auto cover = pixelRectCovering(region);
    if (!cover || cover->isEmpty())
        return renderError(1, "The image could not be rendered.", "empty, infinite or absurd render region");
    if (destination.width() != cover->width || destination.height() != cover->height)
        return renderError(6, "The image could not be rendered.",
                           "destination " + std::to_string(destination.width()) + " x " +
                               std::to_string(destination.height()) + " for a region of " +
                               std::to_string(cover->width) + " x " + std::to_string(cover->height));
    const PixelRect area = *cover;
    const ImagePtr root = image->convertingWorkingSpaceTo(destination.colorSpace());

    std::shared_lock lock(m_impl->mutex);
    auto& scratch = m_impl->scratch;
    // The state (and with it every materialised buffer) goes before the pool
    // is trimmed to this render's worth.
    std::optional<RenderState> state;
    // The callback returns the arena of whichever thread calls it, so each worker evaluates in its
    // own scratch memory.
    state.emplace([&scratch]() -> ScratchArena& { return scratch.local(); }, request.cancel,
                  m_options.tileWidth, m_options.tileHeight, m_options.reference, m_impl->buffers.get());
    Expected<void> result = m_impl->render(*state, *root, area, destination, request);
    // Filled after a failure or cancellation too, with what was done up to then.
    if (request.statistics)
        *request.statistics = {state->tiles.load(), state->materialisedCount(), state->materialisedBytes()};
    // Has to be read before the reset destroys the state that holds the count.
    const std::int64_t made = state->madeBytes();
    state.reset();
    m_impl->buffers->endRender(made);
    return result;
}

// execute() returns once the work is finished, so the lambda can fill `result` by reference.
// Running prepare() inside as well puts its parallel loops under the context's thread count.
Expected<void> RenderContext::Impl::render(RenderState& state, const Image& root, const PixelRect& area,
                                           PixelBuffer& destination, const RenderRequest& request) {
    Expected<void> result;
    arena.execute([&] {
        result = prepare(state, root, area);
        if (!result)
            return;
        // Premultiplied RGBA float is what evaluation produces, so such a destination can take the
        // tiles without a scratch copy.
        const bool direct = destination.format() == PixelFormat::RGBAFloat && !request.straightAlpha;
        const bool done = forEachTile(state, area, [&](EvalContext& context, const PixelRect& tile) {
            const int bx = static_cast<int>(tile.x - area.x);
            // Engine y grows upwards and buffer rows downwards. With an area of y 0 to 100, a tile
            // covering 64 to 100 starts at row 0 and one covering 0 to 64 at row 36.
            const int by = static_cast<int>(area.maxY() - tile.maxY());
            if (direct) {
                const TileView view{destination.row<float>(by) + 4 * bx,
                                    static_cast<std::ptrdiff_t>(destination.rowBytes() / sizeof(float))};
                evaluateImage(context, root, tile, view);
                return;
            }
            if (isPackedFormat(destination.format())) {
                DestinationSink sink(destination, bx, by, static_cast<int>(tile.width),
                                     request.straightAlpha);
                // A false return falls through to the general route below, which evaluates and
                // writes the whole tile.
                if (evaluateChainInto(context, root, tile, sink))
                    return;
            }
            ScratchScope scope(context.scratch);
            const TileView view = scope.tile(tile);
            evaluateImage(context, root, tile, view);
            if (request.straightAlpha)
                unpremultiply(view, tile);
            writeBlock(destination, bx, by, static_cast<int>(tile.width), static_cast<int>(tile.height),
                       view.data, view.stride);
        });
        // After an early stop the destination may hold only some of its tiles.
        if (!done)
            result = renderError(2, "The render was cancelled.", "cancelled");
    });
    return result;
}

// Waits for renders in progress, because it clears the arenas of all threads, not just the
// caller's.
void RenderContext::reclaim() {
    std::unique_lock lock(m_impl->mutex);
    for (ScratchArena& arena : m_impl->scratch)
        arena.clear();
    m_impl->scratch.clear();
    m_impl->buffers->clear();
}

std::int64_t RenderContext::scratchBytes() const {
    std::shared_lock lock(m_impl->mutex);
    std::int64_t total = 0;
    for (const ScratchArena& arena : m_impl->scratch)
        total += arena.bytes();
    return total + m_impl->buffers->bytes();
}

} // namespace velisto
