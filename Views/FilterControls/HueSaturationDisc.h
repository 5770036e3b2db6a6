#pragma once

#include "Platform/ImageCore/Image.h"

namespace velisto {

// The plain hue-saturation-value disc of a wheel `radius` points across:
// the engine's gradient of radius 0.4 x `radius` at value `value` (as
// 32-bit floats), without dither, its colours made in the display's RGB
// (sRGB); a disc centred in its extent (0, 0, 0.8 x radius square), hue 0
// along +x, transparent outside. Cached per (radius, value). None when the
// gradient cannot be made.
ImagePtr hueSaturationValueGradient(double radius, double value);

// The round hue and saturation disc under the colour wheels: the plain
// disc above at value `brightness` (above 1 allowed), faded towards its centre through a mask of
// a radial gradient (inner radius 0.06 x `radius`, standard red at 0.1
// alpha, to white at 0.37 x `radius`) blurred by 18 points. The plain disc
// when the mask cannot be made; none when the gradient cannot.
//
// One renderer for every wheel: images are recipes, cached per radius and
// brightness (a new radius gives a new image, not the old size). Main thread.
ImagePtr hueSaturationDisc(double radius, double brightness);

// A ring of the disc at `brightness` along its rim, `lineWidth` wide and
// blurred by `blur` (all in points of a wheel of diameter `radius`, which the
// disc's extent of 0.8 x radius is drawn to fill): the colour picker's glow
// and sharp rings. Cached like the disc.
ImagePtr hueSaturationRing(double radius, double brightness, double lineWidth, double blur);

} // namespace velisto
