#pragma once

// Folding the chain's per-pixel colour steps into one 3-D lattice.
//
// The leading run of the chain that is a pure function of each pixel's
// colour (transforms, exposure, contrast, wheels, curves, LUTs, mixers, ...)
// is run once over a lattice of colours instead of over the picture: the
// lattice's graded colours are rendered into a table, and the picture takes
// one tetrahedral lookup per pixel into it. Steps that depend on position or
// neighbourhood (and anything after them) stay outside the fold.
//
// The lattice spans the code values of the picture's own stored encoding,
// 0..1 per channel (Image::boundedStoredSpace), so it folds only pictures
// read from integer buffers; the table holds its colours in the same
// encoding (extended beyond 0..1), so that a step that only scales light
// stays nearly linear between the lattice's points.
//
// Steps bend sharply where they clip or switch between hues, and a lattice
// cannot follow a bend inside a cell. Every bake therefore also grades one
// scattered colour inside each cell and compares it with the lookup: a fold
// that misses any of them by more than kFoldTolerance (of what a display
// shows) is refused, and the chain renders every step. With 65 points the
// usual grades fold (33 points miss the bench's typical grade by about 1.2
// 8-bit steps); the table is then 4.4 MB, beyond a core's own cache.
//
// A bake renders the lattice's recipe with the fold's own render context; a
// fold keeps its last table (or refusal) and bakes again only when the key
// of the folded settings changes.

#include "GradingTools/Values/EditorFilterTypes.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/Kernel.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/Error.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace velisto {

inline constexpr int kLatticePoints = 65;
// The largest difference a fold may make to a colour a display shows (0..1
// of its stored encoding, checked at the centre of every cell): one 8-bit
// step. A grade the lattice cannot follow that closely renders directly.
inline constexpr float kFoldTolerance = 1.0f / 255;

// One baked table: points^3 entries of four floats (sRGB-encoded r, g, b and
// an unused fourth), red varying fastest, over 0..1 of `space`.
class ColorLattice {
public:
    ColorLattice(int points, ColorSpaceId space, FloatArray table)
        : m_points(points), m_space(space), m_table(std::move(table)) {}

    int points() const { return m_points; }
    ColorSpaceId space() const { return m_space; }
    const FloatArray& table() const { return m_table; }

    // The picture (whose colours lie in 0..1 of space()) through the table:
    // straight colours are looked up, alpha is kept.
    ImagePtr apply(const ImagePtr& picture) const;

    // The colours of the lattice as a picture `points` pixels wide (entry
    // r + points (g + points b) at column r, row g + points b from the top),
    // followed by the centres of its cells, stored in `space`: the steps to
    // fold are applied to it.
    static ImagePtr identity(int points, ColorSpaceId space);
    // Renders `graded`, the identity through the steps, into a table; an
    // error when the table misses the steps at a cell's centre by more than
    // `tolerance`.
    static Expected<std::shared_ptr<const ColorLattice>>
    bake(RenderContext& context, const ImagePtr& graded, int points, ColorSpaceId space, float tolerance);

private:
    int m_points;
    ColorSpaceId m_space;
    FloatArray m_table;
};

// Whether `image` is `from` followed only by per-pixel steps that read
// nothing but the colours at the same place (colour kernels, affine colour
// stages and colour conversions over `from` or over constant colours).
bool isPerPixelOver(const Image& image, const Image& from);

// The fold of one pipeline: the identity lattice per space and the last bake.
// The key of a bake holds whatever the folded steps are made from; two
// renders with equal keys fold the same steps.
struct ColorFoldKey {
    std::vector<FilterSliderConfig> records;
    // Held, so that a stage freed since cannot be mistaken for a new one at its address.
    std::vector<std::shared_ptr<const void>> stages;
    std::vector<int> flags;
    bool operator==(const ColorFoldKey&) const = default;
};

class ColorFold {
public:
    using Key = ColorFoldKey;

    explicit ColorFold(int points = kLatticePoints) : m_points(points) {}

    int points() const { return m_points; }
    ImagePtr identity(ColorSpaceId space);
    // The table of `graded` (the identity of `space` through the steps),
    // baked unless `key` is the key of the last bake; an error when the
    // steps cannot be folded within kFoldTolerance.
    Expected<std::shared_ptr<const ColorLattice>> lattice(const ImagePtr& graded, ColorSpaceId space,
                                                          const Key& key);

private:
    int m_points;
    std::mutex m_mutex;
    std::unique_ptr<RenderContext> m_context;
    ColorSpaceId m_identitySpace = ColorSpaceId::SRGB;
    ImagePtr m_identity;
    std::optional<Key> m_key;
    std::shared_ptr<const ColorLattice> m_last;
};

} // namespace velisto
