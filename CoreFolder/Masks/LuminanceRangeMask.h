#pragma once

// The mask image of a luminance, hue and saturation range qualifier, and
// the colour pick that sets a qualifier from a patch of the source image.

#include "CoreFolder/Masks/MaskTypes.h"
#include "Platform/ImageCore/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velisto {

// The matte of `data` over `source` (grey: the mask in every channel):
// pre-filter blur, range test, clean-up, softening, in/out and, for editing
// previews, the overlay look. `inverted` alone decides the inversion (callers
// pass the layer value's flag exclusive-or the record's). Radii scale with
// the smaller side S of the source. Null without a source or when the range
// test yields nothing.
ImagePtr makeLuminanceRangeMaskImage(const LuminanceRangeMaskData& data, const ImagePtr& source,
                                     bool inverted, bool overlay);

// 8-bit display pixels (sRGB bytes, red, green, blue, one ignored byte).
struct SamplingPixels {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
};

// The qualifier picked at `point` (normalised, origin top-left) from the 5 x 5
// window around it: luminance and saturation windows 0.1 wider than the
// patch, and a hue window around the patch's circular mean hue when the patch
// holds a coloured pixel. Nothing outside the image.
std::optional<LuminanceRangeMaskData> sampledQualifier(const LuminanceRangeMaskData& data,
                                                       const SamplingPixels& pixels, PointF point);

// The sampling pixels of an image, at most 512 pixels on the longer side,
// kept for the last image sampled (by identity). Main thread only.
class QualifierSampler {
public:
    std::shared_ptr<const SamplingPixels> pixels(const ImagePtr& image);

private:
    std::weak_ptr<const Image> m_image;
    std::shared_ptr<const SamplingPixels> m_pixels;
};

} // namespace velisto
