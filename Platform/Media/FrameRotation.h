#pragma once

#include "Platform/ImageCore/PixelBuffer.h"

namespace velisto {

// A copy of `buffer` turned clockwise by 0, 90, 180 or 270 degrees, for every
// format (planes are turned element by element, so NV12/P010 chroma pairs stay
// together). Other angles fail.
Expected<PixelBuffer> rotateClockwise(const PixelBuffer& buffer, int degrees);

} // namespace velisto
