#pragma once

#include <string_view>

namespace velisto {

// Named colour spaces of images, buffers and files. The engine works in
// linear light of the render context's working space (linear Display P3 by
// default); buffers and files carry one of these tags.
enum class ColorSpaceId {
    SRGB,           // sRGB primaries, sRGB transfer
    LinearSRGB,     // sRGB primaries, linear
    DisplayP3,      // P3 primaries, D65, sRGB transfer
    LinearDisplayP3,
    Rec709,         // BT.709 primaries and transfer (video)
    Rec2020,        // BT.2020 primaries, BT.709-style transfer (SDR)
    LinearRec2020,
    Rec2020HLG,     // BT.2100 HLG
    Rec2020PQ,      // BT.2100 PQ
};

std::string_view colorSpaceName(ColorSpaceId id);

} // namespace velisto
