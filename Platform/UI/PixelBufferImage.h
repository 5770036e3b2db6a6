#pragma once

#include "Platform/ImageCore/PixelBuffer.h"

#include <QImage>

#include <memory>

namespace velisto {

// A QImage over a finished engine buffer. For the packed formats (RGBA8,
// BGRA8, RGBA16, RGBAHalf, RGBAFloat) the image shares the buffer's memory
// and keeps the buffer alive until the last QImage copy is gone: no pixels
// are copied, and the image is read-only (a write would detach it). YUV
// buffers (NV12, P010: decoded video frames) have no QImage layout and are
// converted to RGBA8 with the BT.709 video-range matrix, which does copy;
// the texture bridge does that off the GUI thread's sync where it can.
// A null or empty buffer gives a null image.
QImage wrapPixelBuffer(std::shared_ptr<const PixelBuffer> buffer);

} // namespace velisto
