#pragma once

// Linear and radial mask images of a given size.
//
// Normalised geometry (MaskTypes.h) has its origin top-left with y down; the
// engine's is bottom-left with y up, so y flips (y' = H - y). The output
// extent is (0, 0, W, H); outside the gradient's reach it is transparent.
// With start colour opaque red and end colour transparent, a radial mask is
// fully on inside feathering x R, falls off to R and is off outside; a
// linear mask runs smoothly from on at its centre to off at its end.

#include "CoreFolder/Masks/MaskTypes.h"
#include "Platform/ImageCore/Image.h"

#include <optional>

namespace velisto {

struct GradientParameters {
    MaskType context;
    SizeF size;
    Color color0{1, 0, 0, 1};
    Color color1{0, 0, 0, 0};
    bool isInverted = false;
    // `context` holds normalised coordinates that are first scaled to `size`.
    bool normalizeBefore = false;
    std::optional<SizeF> originalImageSize;
    std::optional<SizeF> previewSize;
    bool operator==(const GradientParameters&) const = default;
};

// Stateless and thread-safe; one process-wide instance serves every caller.
class GradientGenerator {
public:
    static const GradientGenerator& shared();

    // Nothing for draw, luminance-range and image contexts, for a zero size
    // and for degenerate radii.
    ImagePtr makeGradient(const GradientParameters& parameters) const;

    // Geometry in pixels, origin top-left.
    static ImagePtr linearGradient(const NormalizedGradientPoints& points, const Color& color0,
                                   const Color& color1, SizeF size);
    static ImagePtr circularGradient(const NormalizedRadialGradientData& data, const Color& color0,
                                     const Color& color1, SizeF size);

    // The geometry makeGradient draws for a normalised radial mask at `size`:
    // centre and both radii scaled by the WIDTH (x by W, y by H for the
    // centre), inner radius = feathering x the larger radius.
    static NormalizedRadialGradientData radialInPixels(const NormalizedRadialGradientData& data, SizeF size);
};

} // namespace velisto
