#pragma once

// What the glow filters (bloom, diffusion, halation) share: the sizes of
// their reduced-resolution pyramids, and the wiring of one pass.
//
// The glows start from a half-size copy of the picture (halfSize()): level 0
// is a small tent over it, which on the copy's 2 x 2 means is the 4 x 4 mean
// a halving of the full picture would take. A render chain keeps that copy
// graded alongside the picture (GlowFilter.h), so the stages before a glow
// run on a quarter of the pixels for it and the full-size picture is never
// held in a buffer of its own.
//
// Levels live in their own pixel space: level k of size w x h has the extent
// (0, 0, w, h). The resampling kernels map by position relative to each
// extent (an output pixel at 30 % of its level's width reads the input at
// 30 % of the input's width), so a level knows nothing of the picture's
// origin; the composite scales the glow back onto the picture's extent.

#include "Platform/ImageCore/Geometry.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/Kernel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velisto {

struct LevelSize {
    int width = 1;
    int height = 1;
    bool operator==(const LevelSize&) const = default;
};

// Half the size, rounded up, and at least 1.
inline LevelSize halved(LevelSize s) {
    return {std::max(1, (s.width + 1) / 2), std::max(1, (s.height + 1) / 2)};
}

// Bloom and diffusion: halving from the picture until a level's smaller side
// is below 9 pixels, or after 9 levels (whichever comes first).
std::vector<LevelSize> glowPyramidSizes(int width, int height);
// Halation: always eight halvings from the picture.
std::vector<LevelSize> halationPyramidSizes(int width, int height);

// The picture's size in whole pixels; none for an empty or infinite extent
// (a glow over an infinite picture has no size to scale from).
std::optional<LevelSize> pictureSize(const Image& image);

// A value limited to lo ... hi: lowered to hi, then raised to lo when below
// it or not a number.
inline float limited(float value, float lo, float hi) {
    if (value > hi)
        value = hi;
    return value >= lo ? value : lo;
}

namespace pyramid {

Rect extentOf(LevelSize size);
// Applies a registered pass kernel; images first, then named parameters.
// An output extent of none keeps the first image's.
ImagePtr pass(std::string_view kernel, std::vector<ImagePtr> images,
              std::vector<std::pair<std::string, KernelArg>> parameters,
              std::optional<Rect> extent = std::nullopt);
// A level scaled (bilinearly, edges repeated) onto `target`, for the
// full-size composite, which then reads it pixel for pixel; the level itself
// when it already covers `target` exactly. `read` says how the level is
// used: a level that other passes read too is kept whole for the render
// (made once); one read only here is made tile by tile as the composite
// needs it, with no buffer of its own.
enum class LevelUse { shared, once };
ImagePtr stretched(const ImagePtr& level, const Rect& target, LevelUse use = LevelUse::shared);
// The picture at level 0's size (halved(pictureSize)) in level space:
// bilinear with edges repeated, the mean of each 2 x 2 block when the size
// is even. None for a picture without a finite size.
ImagePtr halfSize(const ImagePtr& picture);
// Whether `reduced` has the extent halfSize(picture) would have.
bool isHalfSizeOf(const Image& reduced, const Image& picture);

} // namespace pyramid

} // namespace velisto
