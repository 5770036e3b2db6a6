#pragma once

#include "Platform/ImageCore/PixelConversion.h"

#include <cstdint>

namespace velisto::imageio {

// The sample of RGBAHalf buffers (IEEE 754 binary16), converted through
// Imath (see floatToHalf).
struct Half {
    std::uint16_t bits = 0;

    static Half fromFloat(float value) { return {floatToHalf(value)}; }
    float toFloat() const { return halfToFloat(bits); }
};

} // namespace velisto::imageio
