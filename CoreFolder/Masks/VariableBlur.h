#pragma once

// A blur whose radius varies across the image: a mask says, point by point,
// how much of the full radius applies (its red channel, 0 to 1). Two
// separable passes, one per direction. Registered with the image engine as
// the filter "VariableBlur":
//   inputImage, inputMask (image), inputRadius (0: full radius in pixels,
//   also the largest sample offset), inputMaxSampleCount (16: samples per
//   side of a pass at most), inputVerticalPassFirst (0 or 1), inputSize
//   (Vec2: the area the mask covers, from the image's origin; zero means the
//   image's extent), inputEnabled (1; 0 returns the image).
// A Gaussian of sigma = radius / 2 is sampled at evenly spaced offsets out
// to the radius; a mask value of 0 leaves the pixel untouched.

#include "GradingTools/Values/Geometry.h"
#include "Platform/ImageCore/Image.h"

namespace velisto {

inline constexpr const char* kVariableBlurFilterName = "VariableBlur";

ImagePtr variableBlur(const ImagePtr& image, double radius, int maxSampleCount, bool verticalPassFirst,
                      const ImagePtr& mask, SizeF size, bool isEnabled);

// Registers the kernel and the filter once per process; later calls do nothing.
void registerVariableBlurFilter();

} // namespace velisto
