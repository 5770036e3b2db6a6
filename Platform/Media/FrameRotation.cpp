/*
 * Turns a pixel buffer clockwise by quarter turns into a newly made buffer. The angle is first
 * brought into one positive turn, then the destination is sized, and a helper fills it plane by
 * plane, looking up for each destination element the source element that belongs there.
 */
#include "Platform/Media/FrameRotation.h"

#include "Platform/Media/MediaError.h"

#include <cstring>

namespace velisto {

namespace {

void rotatePlane(const PixelBuffer& src, PixelBuffer& dst, int plane, int degrees) {
    const int element = bytesPerElement(src.format(), plane);
    const int sw = src.planeWidth(plane);
    const int sh = src.planeHeight(plane);
    const int dw = dst.planeWidth(plane);
    const int dh = dst.planeHeight(plane);
    for (int dy = 0; dy < dh; ++dy) {
        auto* out = dst.row<std::byte>(dy, plane);
        for (int dx = 0; dx < dw; ++dx) {
            int sx = dx, sy = dy;
            // In a plane 3 rows high turned by 90, destination row 0, column 0 reads source row 2,
            // column 0: the bottom-left element moves to the top left.
            if (degrees == 90) {
                sx = dy;
                sy = sh - 1 - dx;
            } else if (degrees == 180) {
                sx = sw - 1 - dx;
                sy = sh - 1 - dy;
            } else if (degrees == 270) {
                sx = sw - 1 - dy;
                sy = dx;
            }
            std::memcpy(out + static_cast<std::size_t>(dx) * element,
                        src.row<std::byte>(sy, plane) + static_cast<std::size_t>(sx) * element, element);
        }
    }
}

} // namespace

Expected<PixelBuffer> rotateClockwise(const PixelBuffer& buffer, int degrees) {
    // The second remainder handles negative angles: -90 stays -90, plus 360 gives 270.
    degrees = ((degrees % 360) + 360) % 360;
    if (degrees % 90 != 0)
        return mediaError(MediaErrorCode::InvalidSettings, "Only quarter turns are supported.",
                          "rotation of " + std::to_string(degrees) + " degrees");
    // An empty buffer leaves here at any quarter turn, before new sides are chosen.
    if (degrees == 0 || buffer.empty())
        return buffer.clone();
    const bool swap = degrees != 180;
    auto rotated = PixelBuffer::make(buffer.format(), swap ? buffer.height() : buffer.width(),
                                     swap ? buffer.width() : buffer.height(), buffer.colorSpace());
    if (!rotated)
        return rotated;
    for (int p = 0; p < planeCount(buffer.format()); ++p)
        rotatePlane(buffer, *rotated, p, degrees);
    return rotated;
}

} // namespace velisto
