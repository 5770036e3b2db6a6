#pragma once

// Compositing and blend modes on premultiplied working-space images.
//
// With s the foreground (source) and b the background, straight colours
// Cs, Cb, alphas as, ab, and a blend function B(Cb, Cs) (W3C Compositing and
// Blending Level 1):
//   result.rgb = (1 - ab) * s.rgb + (1 - as) * b.rgb + as * ab * B(Cb, Cs)
//   result.a   = as + ab - as * ab
//   Normal      B = Cs                           (source over)
//   Multiply    B = Cs * Cb
//   Screen      B = Cs + Cb - Cs * Cb
//   Overlay     B = Cb <= 0.5 ? 2 Cs Cb : 1 - 2 (1 - Cs)(1 - Cb)
//   Luminosity  B = Cb + (Y(Cs) - Y(Cb)), Y the Rec. 709 luminance (no gamut
//               clip, so extended values survive)
//   Add         additive light ("plus lighter"): result.rgb = s.rgb + b.rgb
//               (premultiplied, unclamped, so extended values survive),
//               result.a = min(1, as + ab): an opaque background stays
//               opaque, a transparent one takes the foreground's coverage
// `intensity` mixes the blended result over the plain background:
// out = background + (result - background) * intensity.
// The result's extent is the union of both extents.

#include "Platform/ImageCore/Image.h"

namespace velisto {

enum class BlendMode { Normal, Multiply, Screen, Overlay, Luminosity, Add };

// nullptr inputs: a missing foreground gives the background, a missing
// background the foreground (and both missing gives nullptr).
ImagePtr blendImages(const ImagePtr& foreground, const ImagePtr& background, BlendMode mode,
                     float intensity = 1);

// Mixes `image` over `background` by a mask channel clamped to 0..1:
// out = background + (image - background) * m. Outside the mask's extent m = 0.
enum class MaskChannel { Red, Green, Alpha };
ImagePtr blendWithMask(const ImagePtr& image, const ImagePtr& background, const ImagePtr& mask,
                       MaskChannel channel = MaskChannel::Green);

} // namespace velisto
