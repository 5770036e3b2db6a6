#pragma once

// The grain gradient fill of the colour-grade slider tracks: a soft
// horizontal gradient through a list of colours, with fine grain.
//
// Kernel "grainGradient" (a colour kernel without input images, in the
// filter shader library), arguments in order:
//   rect   Vec4 (x, y, width, height) of the filled shape, in pixels;
//   b      grain size: the side of one grain cell in pixels (at least 1);
//   a      grain strength: each cell's colour is scaled by 1 + a x (n - 0.5)
//          with n a hash of the cell's coordinates in [0, 1), so equal
//          arguments always give equal pixels and a = 0 gives no grain;
//   c      softness: the fill fades from the shape's horizontal centre line
//          towards its top and bottom edges by exp(-c d^2), d the distance
//          in half heights (0 keeps it solid);
//   colors FloatArray of straight RGBA stops in the working space, spread
//          evenly from the leading to the trailing edge and blended linearly.
// No colours give a transparent fill. The output is premultiplied.

#include "Platform/ImageCore/Image.h"

#include <vector>

namespace velisto {

// The fill of a shape `width` x `height` pixels: the kernel over that
// rectangle, with colours given as straight sRGB (converted to the working
// space here). None for an empty size.
ImagePtr grainGradientStyle(const std::vector<Color>& colors, double a, float b, float c, double width,
                            double height);

} // namespace velisto
