#pragma once

// The frame of the grading filters.
//
// GradingFilter: what the render chain and the masking filter apply. apply()
// is const and builds a new recipe from the filter's current properties and
// the given image; it writes nothing, so one filter may serve several
// renders at once while nobody changes its properties.
//
// ShaderFilter: a single-input filter that names one kernel of the filter
// shader library (FilterShaderLibrary.h) and hands it a parameters
// dictionary built from its stored properties on every read. Members store
// their properties as public fields named as the kernel's documentation says;
// setting a field only stores it, nothing renders until an output is built.
// A member whose settings are neutral hands back its input image itself.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/Kernel.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velisto {

class GradingFilter {
public:
    virtual ~GradingFilter() = default;
    // The filtered recipe of `input`; nullptr for a null input.
    virtual ImagePtr apply(const ImagePtr& input) const = 0;
};

// Argument name -> value, in the order the kernel's signature lists them.
using ShaderParameters = std::vector<std::pair<std::string, KernelArg>>;

class ShaderFilter : public GradingFilter {
public:
    // The picture of outputImage(); apply() takes its image explicitly instead.
    ImagePtr inputImage;

    ImagePtr outputImage() const { return apply(inputImage); }
    ShaderParameters parameters() const { return parameters(inputImage.get()); }

    // The kernel's function name, fixed per class.
    virtual std::string_view functionName() const = 0;
    // The dictionary for an input image (some entries depend on its size; no
    // image counts as 1 x 1).
    virtual ShaderParameters parameters(const Image* input) const = 0;
    virtual bool isNeutral() const { return false; }

    ImagePtr apply(const ImagePtr& input) const override;

protected:
    // Images the kernel takes after the input (a blurred copy, ...).
    virtual std::vector<ImagePtr> extraImages(const ImagePtr& input) const;
};

// Width and height of an image's extent in pixels; 1 x 1 for none, an empty
// or an infinite extent.
Vec2 imageSizeOf(const Image* image);

// rgb' = M rgb (row-major 3 x 3) on linear colour, as the engine's affine
// colour stage: vectorised, and merged with the affine stages around it.
// nullptr when the engine refuses it.
ImagePtr colorMatrixImage(const ImagePtr& input, const std::array<float, 9>& m);

} // namespace velisto
