#pragma once

// The before/after comparison: part of the picture shows the ungraded image,
// the rest the graded one, with an optional divider. Vertical: before on the
// left of position * width; horizontal: before above position * height
// (from the top). The divider is dividerWidth pixels wide, centred on the
// split. Kernel "splitScreenFragment" (MaskKernels.h).

#include "GradingTools/Kernels/ShaderFilter.h"

namespace velisto {

class SplitScreenFilter final {
public:
    enum class Orientation { vertical = 0, horizontal = 1 };

    float position = 0.5f;
    Orientation orientation = Orientation::vertical;
    bool showDivider = true;
    float dividerWidth = 2;
    Vec3 dividerColor{1, 1, 1};
    ImagePtr inputImage;     // before grading
    ImagePtr processedImage; // graded, of the input's size

    // compose(inputImage, processedImage).
    ImagePtr outputImage() const { return compose(inputImage, processedImage); }
    // No before image: none; no after image: the before image itself.
    ImagePtr compose(const ImagePtr& before, const ImagePtr& after) const;
    // The kernel's arguments for a before image of `imageSize` pixels.
    ShaderParameters parameters(Vec2 imageSize) const;

    // Drops both images, so nothing of a render stays alive in the filter.
    void releaseImages();

private:
    // `after` cut to its side of the split (with a pixel to spare), so that a
    // render grades only that side. Where the kernel gives the after picture
    // no weight it returns the before picture whatever the after one holds,
    // so the composite's pixels stay the same.
    ImagePtr afterSide(const ImagePtr& before, const ImagePtr& after) const;
};

} // namespace velisto
