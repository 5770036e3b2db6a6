#pragma once

// The overlay textures (grain, dust, light leaks) of the classic grade: their
// pictures as engine images, read from the grading module's bundle through
// the value model's lookup (textureImage()), and their blend over a picture.
// Each picture is decoded once per process and then shared (the images are
// immutable). Thread-safe.

#include "GradingTools/Values/OptionEnums.h"
#include "Platform/ImageCore/Image.h"

namespace velisto {

// The texture's picture; null when the bundle lacks it or it cannot be read
// (logged once per texture), in which case renderers blend nothing.
ImagePtr overlayTextureImage(GrainOverlayFiltersOptions texture);

// The texture stretched over `image`'s extent and blended in with the
// texture's own mode ("Add" or "Overlay") at `intensity` (0..1); `image`'s
// alpha is kept. `image` itself without a picture, at intensity 0, or for
// an infinite image.
ImagePtr applyOverlayTexture(const ImagePtr& image, GrainOverlayFiltersOptions texture, double intensity);

} // namespace velisto
