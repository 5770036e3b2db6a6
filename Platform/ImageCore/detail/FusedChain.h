#pragma once

// The fused path (internal): a per-pixel node and every per-pixel node below
// it that covers the tile run one row at a time, from their common source
// (read straight from a buffer where it is one, sRGB decode included) to the
// tile or to the destination buffer. No stage has a buffer of its own.

#include "Platform/ImageCore/detail/Evaluation.h"
#include "Platform/ImageCore/detail/PixelStage.h"
#include "Platform/ImageCore/detail/RowKernels.h"

namespace velisto::detail {

// Where the finished rows of a chain go when not into a tile.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Whether the sink takes planar rows with the chain's last stage still
    // to run when that stage is a colour conversion (writePlanar's `convert`):
    // it may then fuse the conversion with its writes.
    virtual bool convertsOnWrite() const { return false; }
    // Row r of the rectangle, top row first; the sink may change the row.
    // `convert`, when given, is to be applied to the row before it is kept.
    virtual void writePlanar(std::int64_t r, const PlanarRow& row, const PlanarConverter* convert) = 0;
    virtual void writeInterleaved(std::int64_t r, float* rgba) = 0;
    // Where the sink writes straight into a buffer: row r of the rectangle
    // is its row y + r from column x, with the same bits whatever the
    // rectangle's alpha (the chain may then write opaque rows itself).
    struct DirectRows {
        PixelBuffer* buffer = nullptr;
        int x = 0;
        int y = 0;
    };
    virtual DirectRows directRows() const { return {}; }
};

// Evaluates `root`, a per-pixel node whose pixel extent covers `rect`, into `out`.
void evaluateChain(EvalContext& context, const Image& root, const PixelStage& stage, const PixelRect& rect,
                   const TileView& out);

// As evaluateChain() with the rows handed to `sink`. Returns false, having
// done nothing, when `root` is no per-pixel node covering `rect` (or the
// render is a reference render).
bool evaluateChainInto(EvalContext& context, const Image& root, const PixelRect& rect, RowSink& sink);

} // namespace velisto::detail
