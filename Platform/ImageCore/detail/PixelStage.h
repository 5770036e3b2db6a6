#pragma once

// The fused path's view of per-pixel nodes (internal).
//
// A render runs a whole chain of per-pixel nodes over one tile row at a
// time, so a row stays in L1 across every stage. Stages work either on
// planar rows (four planes r, g, b, a: loops over them vectorise) or on the
// interleaved RGBA rows of the public kernel interface; the chain converts
// between the two only where the layout changes.

#include "Platform/ImageCore/VectorClones.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace velisto::detail {

// One row of premultiplied working-space pixels in planar layout.
// (x, y) is the centre of the first pixel in engine coordinates.
struct PlanarRow {
    float* r = nullptr;
    float* g = nullptr;
    float* b = nullptr;
    float* a = nullptr;
    int count = 0;
    float x = 0;
    float y = 0;
};

// What a stage does to opaque pixels (alpha exactly 1), where it is one
// of the few forms the fused path's block kernel runs with the pixels held
// in registers (SrgbSimd.h): an affine map rgb' = M (r, g, b, 1), M
// row-major 3 x 4, or vibrance by `amount` (ColorFilters.cpp).
struct OpaqueColorStep {
    enum class Kind { Affine, Vibrance };
    Kind kind = Kind::Affine;
    std::array<float, 12> m{};
    float amount = 0;
};

// Passthrough stages (crops whose rectangle covers the tile) change nothing.
enum class StageLayout { Planar, Interleaved, Passthrough };

// A node that is a per-pixel function of its first input at the same place,
// applied in place. Further inputs (compositing) arrive as interleaved rows.
class PixelStage {
public:
    virtual ~PixelStage() = default;
    virtual StageLayout stageLayout() const = 0;
    virtual void applyPlanar(const PlanarRow& row) const;
    // inputs[0] is `out` (RGBA, transformed in place); inputs[k] the row of input k.
    virtual void applyInterleaved(std::span<const float* const> inputs, float* out, int count, float x,
                                  float y) const;
    // The stage as a step of the block kernel, where it is one.
    virtual std::optional<OpaqueColorStep> opaqueStep() const { return std::nullopt; }
};

} // namespace velisto::detail
