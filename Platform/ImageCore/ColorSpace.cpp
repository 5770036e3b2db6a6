#include "Platform/ImageCore/ColorSpace.h"

namespace velisto {

std::string_view colorSpaceName(ColorSpaceId id) {
    switch (id) {
    case ColorSpaceId::SRGB: return "sRGB";
    case ColorSpaceId::LinearSRGB: return "Linear sRGB";
    case ColorSpaceId::DisplayP3: return "Display P3";
    case ColorSpaceId::LinearDisplayP3: return "Linear Display P3";
    case ColorSpaceId::Rec709: return "Rec. 709";
    case ColorSpaceId::Rec2020: return "Rec. 2020";
    case ColorSpaceId::LinearRec2020: return "Linear Rec. 2020";
    case ColorSpaceId::Rec2020HLG: return "Rec. 2020 HLG";
    case ColorSpaceId::Rec2020PQ: return "Rec. 2020 PQ";
    }
    return "sRGB";
}

} // namespace velisto
