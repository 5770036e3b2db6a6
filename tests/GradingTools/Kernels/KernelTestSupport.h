#pragma once

// Helpers of the grading kernel tests: a small generated test picture
// (gradients, colour patches and a face-like skin patch), renders to floats
// and a contact-sheet writer.

#include "GradingTools/Kernels/PixelMath.h"
#include "GradingTools/Kernels/ShaderFilter.h"
#include "Platform/ImageCore/PixelBuffer.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velisto::test {

inline constexpr int kPictureWidth = 240;
inline constexpr int kPictureHeight = 160;

// The test picture as an sRGB RGBA8 image (240 x 160): a grey ramp (top
// band), a hue sweep, eight colour patches (lower left) and a face-like skin
// patch on a blue-grey background (lower right).
ImagePtr testPicture();
// Places in the picture (pixel centres, from the top-left).
struct Spot {
    float x = 0;
    float y = 0;
};
inline constexpr Spot kSkinSpot{185, 115};
inline constexpr Spot kMidGreySpot{110, 10};
inline constexpr Spot kRedPatch{15, 80};
inline constexpr Spot kGreenPatch{45, 80};

// The straight, working-space (linear) pixels of an image's extent.
struct WorkingPixels {
    int width = 0;
    int height = 0;
    std::vector<float> rgba; // top row first, straight alpha
    kernels::Rgba at(Spot s) const;
    kernels::Rgba at(int x, int y) const;
    bool allFinite() const;
    float maxDifference(const WorkingPixels& other) const;
};
WorkingPixels renderWorking(const ImagePtr& image);

// Runs a filter that works on display-encoded values between conversions to
// and from sRGB, as the render chain brackets it.
ImagePtr applyDisplayEncoded(const GradingFilter& filter, const ImagePtr& input);

// One labelled tile of a contact sheet.
struct SheetTile {
    std::string label;
    ImagePtr image;
};
// Writes the tiles side by side (wrapping after four) as `name`.png under
// outputDir("contact-sheet"); returns the path.
std::filesystem::path writeContactSheet(const std::string& name, const std::vector<SheetTile>& tiles);

} // namespace velisto::test
