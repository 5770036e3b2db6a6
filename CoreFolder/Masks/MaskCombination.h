#pragma once

// Combining the masks of one layer.
//
// Mask images carry their coverage in red (1: the layer's render shows, 0:
// the composite below shows), premultiplied; green, blue and alpha are not
// read. The rules, with a the mask accumulated so far and m the next one:
//   add        a + m (1 - a)
//   subtract   a (1 - m)
//   intersect  a m
// A layer's masks are walked from the last to the first. Subtractions met
// before any add or intersect mask wait and are taken from the first such
// mask; a layer whose masks all subtract has no mask. The same walk serves
// every path (one mask, gradients only, mixed kinds), so a lone subtract mask
// never shows as a full mask.

#include "CoreFolder/Masks/ImageLayers.h"
#include "Platform/ImageCore/Image.h"

#include <span>

namespace velisto {

// One mask of the walk; a null image is a mask that could not be made and
// is skipped.
struct MaskPart {
    ImagePtr image;
    ImageLayers::MaskCombinationMode mode = ImageLayers::MaskCombinationMode::add;
};

// `base` combined with `child` by `mode` over `extent`: an opaque red
// coverage image cropped to `extent`; null when either input is null.
ImagePtr combineMask(const ImagePtr& base, const ImagePtr& child, ImageLayers::MaskCombinationMode mode,
                     const Rect& extent);

// The combined mask of `parts` (in layer order) over `extent`; null when
// every part is skipped or every part subtracts.
ImagePtr combineMasks(std::span<const MaskPart> parts, const Rect& extent);

} // namespace velisto
