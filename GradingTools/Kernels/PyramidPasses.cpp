/*
 * Works out the level sizes of the glow pyramids and builds the lazy image recipes that move
 * pictures between those sizes. halfSize() takes a picture into level space at origin (0, 0), and
 * stretched() brings a level back onto a target rectangle. Sizes go through pictureSize() and
 * halved(), so isHalfSizeOf() can recognise a reduced copy by comparing extents. Failures come
 * back as null images or empty optionals, which callers must check.
 */
#include "GradingTools/Kernels/PyramidPasses.h"

#include "GradingTools/Kernels/PassShaderLibrary.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <cmath>

namespace velisto {

std::vector<LevelSize> glowPyramidSizes(int width, int height) {
    std::vector<LevelSize> levels;
    LevelSize level = halved({std::max(width, 1), std::max(height, 1)});
    for (;;) {
        levels.push_back(level);
        // Tested after the push, so the list is never empty and its last level may be below 9:
        // 1920 x 1080 gives 960 x 540 down to 15 x 9, then 8 x 5, eight levels.
        if (std::min(level.width, level.height) < 9 || levels.size() == 9)
            return levels;
        level = halved(level);
    }
}

std::vector<LevelSize> halationPyramidSizes(int width, int height) {
    std::vector<LevelSize> levels;
    LevelSize level{std::max(width, 1), std::max(height, 1)};
    // Small pictures repeat 1 x 1 levels to keep the count at eight: 100 x 50 reaches 1 x 1 at the
    // seventh level and again at the eighth.
    for (int k = 0; k < 8; ++k) {
        level = halved(level);
        levels.push_back(level);
    }
    return levels;
}

std::optional<LevelSize> pictureSize(const Image& image) {
    const Rect e = image.extent();
    // Bounding the extent first keeps the rounded sizes well within int.
    if (!e.isFinite() || e.width > 1e6 || e.height > 1e6)
        return std::nullopt;
    return LevelSize{std::max(1, static_cast<int>(std::lround(e.width))),
                     std::max(1, static_cast<int>(std::lround(e.height)))};
}

namespace pyramid {

Rect extentOf(LevelSize size) {
    return {0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
}

ImagePtr pass(std::string_view kernel, std::vector<ImagePtr> images,
              std::vector<std::pair<std::string, KernelArg>> parameters, std::optional<Rect> extent) {
    registerPassShaderLibrary();
    auto out = KernelRegistry::shared().applyNamed(kernel, std::move(images), parameters, extent);
    // The kernels are registered with these signatures; a failure here is a
    // programming error that the tests catch, and yields no image.
    return out ? *out : nullptr;
}

ImagePtr stretched(const ImagePtr& level, const Rect& target, LevelUse use) {
    if (!level)
        return nullptr;
    const Rect from = level->extent();
    if (from == target)
        return level;
    if (use == LevelUse::once) {
        // Scales about the origin, then shifts from.x onto target.x: a 480 wide level at 0 going
        // to x 100, width 960, gets scale 2 and offset 100, so its right edge lands on 1060.
        const AffineTransform toTarget{target.width / from.width,
                                       0,
                                       0,
                                       target.height / from.height,
                                       target.x - from.x * target.width / from.width,
                                       target.y - from.y * target.height / from.height};
        return level->clampedToExtent()->transformed(toTarget)->cropped(target);
    }
    // A pass of our own rather than an engine transform: a neighbourhood
    // pass has its input kept whole for the render, so a glow read by
    // several composites is made once.
    return pass("glowStretchShader", {level},
                {{"target", Vec4{static_cast<float>(target.x), static_cast<float>(target.y),
                                 static_cast<float>(target.width), static_cast<float>(target.height)}}},
                target);
}

ImagePtr halfSize(const ImagePtr& picture) {
    if (!picture)
        return nullptr;
    const auto size = pictureSize(*picture);
    if (!size)
        return nullptr;
    const Rect from = picture->extent();
    const Rect to = extentOf(halved(*size));
    // Taken from the real extent, so an odd width is not scaled by exactly 0.5: 101 becomes 51, a
    // factor of about 0.505, and the level is filled to its edge.
    const double sx = to.width / from.width, sy = to.height / from.height;
    const AffineTransform toLevel{sx, 0, 0, sy, -from.x * sx, -from.y * sy};
    return picture->clampedToExtent()->transformed(toLevel)->cropped(to);
}

// Compares extents only; the pixels may still come from another picture.
bool isHalfSizeOf(const Image& reduced, const Image& picture) {
    const auto size = pictureSize(picture);
    return size && reduced.extent() == extentOf(halved(*size));
}

} // namespace pyramid

} // namespace velisto
