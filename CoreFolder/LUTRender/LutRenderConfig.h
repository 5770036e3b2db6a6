#pragma once

// How one editor's LUT panels render thumbnails and load LUTs: the
// editor's detail-preview cache, the photo thumbnails grade (the current
// medium's, already as pixels) and the medium's colour space, in which LUTs
// are loaded. Read again whenever a panel needs it: a new medium brings a
// new photo.

#include "GradingTools/Values/ColorSpaceType.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <memory>

namespace velisto {

class LUTRender;

struct LutRenderConfig {
    LUTRender* renderer = nullptr; // may be null: thumbnails then show the photo ungraded
    std::shared_ptr<const PixelBuffer> thumbnail;
    ColorSpaceType colorSpace = ColorSpaceType::rec709;
};

// The colour space LUTs are loaded in for a medium's choice.
constexpr ColorSpaceId lutColorSpace(ColorSpaceType type) {
    switch (type) {
    case ColorSpaceType::rec709:
        return ColorSpaceId::Rec709;
    case ColorSpaceType::sRGB:
        return ColorSpaceId::SRGB;
    case ColorSpaceType::p3:
        return ColorSpaceId::DisplayP3;
    case ColorSpaceType::rec2020:
        return ColorSpaceId::Rec2020;
    }
    return ColorSpaceId::Rec709;
}

} // namespace velisto
