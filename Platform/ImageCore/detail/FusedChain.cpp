#include "Platform/ImageCore/detail/FusedChain.h"

#include "Platform/ImageCore/detail/Nodes.h"
#include "Platform/ImageCore/detail/SrgbSimd.h"

#include <algorithm>
#include <vector>

namespace velisto::detail {

namespace {

const PixelStage* stageOf(const Image& image) {
    if (image.inputs().empty())
        return nullptr;
    return dynamic_cast<const PixelStage*>(&image);
}

bool covers(const Image& image, const PixelRect& rect) {
    const auto extent = pixelExtent(image.extent());
    return !extent || extent->intersection(rect) == rect;
}

bool isIntegerFormat(PixelFormat format) {
    return format == PixelFormat::RGBA8 || format == PixelFormat::BGRA8 || format == PixelFormat::RGBA16;
}

// Source rows are asked of the memory this many rows ahead: a tile's rows
// lie a whole buffer row apart, and each row's first lines would otherwise
// wait for memory, the hardware prefetcher being still on the last row.
constexpr int kPrefetchRows = 2;

struct Step {
    const Image* node = nullptr;
    const PixelStage* stage = nullptr;
    std::size_t firstExtra = 0; // index of its second input's tile in the extras
};

// `tile` set: rows end in it (and the source is evaluated into it);
// otherwise they go to `sink`.
void runChain(EvalContext& context, const Image& root, const PixelStage& rootStage, const PixelRect& rect,
              const TileView* tile, RowSink* sink) {
    std::vector<Step> steps{{&root, &rootStage}};
    if (!context.state.reference())
        while (true) {
            const Image& below = *steps.back().node->inputs()[0];
            const PixelStage* stage = stageOf(below);
            // A node kept whole for a neighbourhood pass is read back, not run again.
            if (!stage || !covers(below, rect) || context.state.keptOutput(&below, rect))
                break;
            steps.push_back({&below, stage});
        }
    std::reverse(steps.begin(), steps.end());
    const Image& source = *steps.front().node->inputs()[0];
    const int width = static_cast<int>(rect.width);
    ScratchScope scope(context.scratch);

    // The source: read row by row from its buffer, or evaluated into a tile.
    const auto* buffer = context.state.reference() ? nullptr : dynamic_cast<const BufferImage*>(&source);
    if (buffer && (!isPackedFormat(buffer->buffer().format()) || !covers(source, rect)))
        buffer = nullptr;
    PlanarReadOptions read;
    const ColorConvertImage* decodeStage = nullptr;
    if (buffer) {
        read.alphaPremultiplied = buffer->options().alphaPremultiplied;
        read.opaque = buffer->options().opaque;
        decodeStage = dynamic_cast<const ColorConvertImage*>(steps.front().node);
        if (decodeStage && !decodeStage->planarConverter().isIdentity() &&
            isIntegerFormat(buffer->buffer().format()))
            read.decode = decodeStage->planarConverter().decodeTransfer();
    }
    // The conversion into the destination's space, left to a sink that can
    // fuse it with its writes.
    const PlanarConverter* convertOnWrite = nullptr;
    if (sink && sink->convertsOnWrite() && !(steps.size() == 1 && read.decode != TransferFunction::Linear))
        if (const auto* last = dynamic_cast<const ColorConvertImage*>(steps.back().node))
            convertOnWrite = &last->planarConverter();
    const std::size_t stageCount = steps.size() - (convertOnWrite ? 1 : 0);

    // 16-bit sRGB codes to 16-bit sRGB codes through steps the block kernel
    // runs: opaque rows go through it, each block of pixels kept in
    // registers from the read to the write; other rows stage by stage.
    const RowSink::DirectRows direct = sink ? sink->directRows() : RowSink::DirectRows{};
    std::vector<OpaqueColorStep> opaqueSteps;
    bool blockKernel = buffer && direct.buffer && convertOnWrite && convertOnWrite->isSrgbEncode() &&
                       decodeStage && decodeStage->planarConverter().isSrgbDecode() &&
                       buffer->buffer().format() == PixelFormat::RGBA16 &&
                       direct.buffer->format() == PixelFormat::RGBA16;
    for (std::size_t i = 1; blockKernel && i < stageCount; ++i) {
        if (steps[i].stage->stageLayout() == StageLayout::Passthrough)
            continue;
        const auto step = steps[i].stage->opaqueStep();
        blockKernel = step.has_value();
        if (step)
            opaqueSteps.push_back(*step);
    }

    TileView sourceTile{};
    if (!buffer) {
        sourceTile = tile ? *tile : scope.tile(rect);
        evaluateImage(context, source, rect, sourceTile);
    }

    // Further inputs of the compositing stages, one tile each.
    std::vector<TileView> extras;
    std::size_t widest = 1;
    for (Step& step : steps) {
        step.firstExtra = extras.size();
        const auto& inputs = step.node->inputs();
        widest = std::max(widest, inputs.size());
        for (std::size_t k = 1; k < inputs.size(); ++k) {
            extras.push_back(scope.tile(rect));
            evaluateImage(context, *inputs[k], rect, extras.back());
        }
    }

    PlanarRow planar;
    planar.r = scope.floats(static_cast<std::size_t>(width));
    planar.g = scope.floats(static_cast<std::size_t>(width));
    planar.b = scope.floats(static_cast<std::size_t>(width));
    planar.a = scope.floats(static_cast<std::size_t>(width));
    planar.count = width;
    planar.x = static_cast<float>(rect.x) + 0.5f;
    float* rowScratch = !tile && buffer ? scope.floats(static_cast<std::size_t>(width) * 4) : nullptr;
    std::vector<const float*> rows(widest);
    const int bufferTop = buffer ? buffer->buffer().height() - static_cast<int>(rect.maxY()) : 0;

    const auto aheadCodes =
        static_cast<std::ptrdiff_t>(buffer ? kPrefetchRows * buffer->buffer().rowBytes() / 2 : 0);
    for (std::int64_t r = 0; r < rect.height; ++r) {
        if (blockKernel) {
            const int y = bufferTop + static_cast<int>(r);
            const std::uint16_t* in = buffer->buffer().row<std::uint16_t>(y) + 4 * rect.x;
            std::uint16_t* out =
                direct.buffer->row<std::uint16_t>(direct.y + static_cast<int>(r)) + 4 * direct.x;
            // Cached writes: streaming stores interleaved with this much
            // arithmetic measured slower (on one thread 26 ms a frame of
            // 4032 x 3024 against 21 ms), unlike in the write-only loops.
            if (srgbChain16Simd(in, out, width, opaqueSteps, read.opaque, false,
                                r + kPrefetchRows < rect.height ? aheadCodes : 0))
                continue;
        }
        planar.y = rowCentreY(rect, r);
        float* interleaved = tile ? tile->row(r) : (buffer ? rowScratch : sourceTile.row(r));
        bool isPlanar = false;
        bool decoded = false;
        if (buffer) {
            read.prefetchRows = r + kPrefetchRows < rect.height ? kPrefetchRows : 0;
            decoded = readPlanar(buffer->buffer(), static_cast<int>(rect.x), bufferTop + static_cast<int>(r),
                                 planar, read);
            isPlanar = true;
        }
        for (std::size_t i = 0; i < stageCount; ++i) {
            const Step& step = steps[i];
            switch (step.stage->stageLayout()) {
            case StageLayout::Passthrough:
                break;
            case StageLayout::Planar:
                if (!isPlanar) {
                    deinterleave(interleaved, planar);
                    isPlanar = true;
                }
                if (i == 0 && decoded)
                    decodeStage->planarConverter().convert(planar, true);
                else
                    step.stage->applyPlanar(planar);
                break;
            case StageLayout::Interleaved: {
                if (isPlanar) {
                    interleave(planar, interleaved);
                    isPlanar = false;
                }
                const std::size_t n = step.node->inputs().size();
                rows[0] = interleaved;
                for (std::size_t k = 1; k < n; ++k)
                    rows[k] = extras[step.firstExtra + k - 1].row(r);
                step.stage->applyInterleaved({rows.data(), n}, interleaved, width, planar.x, planar.y);
                break;
            }
            }
        }
        if (tile) {
            if (isPlanar)
                interleave(planar, interleaved);
        } else if (isPlanar || convertOnWrite) {
            if (!isPlanar)
                deinterleave(interleaved, planar);
            sink->writePlanar(r, planar, convertOnWrite);
        } else {
            sink->writeInterleaved(r, interleaved);
        }
    }
}

} // namespace

void evaluateChain(EvalContext& context, const Image& root, const PixelStage& stage, const PixelRect& rect,
                   const TileView& out) {
    runChain(context, root, stage, rect, &out, nullptr);
}

bool evaluateChainInto(EvalContext& context, const Image& root, const PixelRect& rect, RowSink& sink) {
    const PixelStage* stage = stageOf(root);
    if (!stage || context.state.reference() || !covers(root, rect))
        return false;
    runChain(context, root, *stage, rect, nullptr, &sink);
    return true;
}

} // namespace velisto::detail
