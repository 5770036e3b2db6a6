#pragma once

// The grade's small compositing and white-balance filters: the masked blend
// of another filter's result (MaskingAlphaFilter), fade to white
// (FadeFilter), temperature and tint (TempTintHueCIFilter) and the legacy
// highlights and shadows (HighlightsShadowsCIFilter).
//
// All of them build their output with a const apply(input): nothing is
// written into the filter or into a filter it holds, and no input image is
// kept once the caller drops its own references. The inputImage fields serve
// outputImage() for callers that prefer the stored form; releaseImages()
// drops what they hold, so a render that used them leaves no picture alive.

#include "GradingTools/Kernels/ShaderFilter.h"
#include "Platform/ImageCore/Filter.h"

#include <memory>

namespace velisto {

// Lays inputFilter's result over the input with its alpha scaled by
// inputAttribute (0: the input unchanged, 1: the filtered picture; for
// opaque pictures input (1 - a) + filtered a). Without inputFilter the
// result is an empty image; the inner filter is shared and only read.
class MaskingAlphaFilter final : public GradingFilter {
public:
    MaskingAlphaFilter() = default;
    MaskingAlphaFilter(ImagePtr image, std::shared_ptr<const GradingFilter> filter, float attribute)
        : inputImage(std::move(image)), inputFilter(std::move(filter)), inputAttribute(attribute) {}

    ImagePtr inputImage;
    std::shared_ptr<const GradingFilter> inputFilter;
    float inputAttribute = 0;

    ImagePtr outputImage() const { return apply(inputImage); }
    // Image::empty() without inputFilter or without input.
    ImagePtr apply(const ImagePtr& input) const override;
    void releaseImages() { inputImage.reset(); }
};

// Runs an engine filter (a colour cube, a built-in) as a GradingFilter
// without touching it: each application makes a fresh filter of the same
// name from the FilterRegistry with a copy of the held filter's inputs and the
// given image. The held filter must be of a registered kind.
class EngineFilterAdapter final : public GradingFilter {
public:
    explicit EngineFilterAdapter(std::shared_ptr<const Filter> filter) : m_filter(std::move(filter)) {}
    ImagePtr apply(const ImagePtr& input) const override;

private:
    std::shared_ptr<const Filter> m_filter;
};

// A white layer of alpha inputIntensity over the picture (working space,
// white = 1); 0 leaves the picture, 1 gives white over its extent.
class FadeFilter : public GradingFilter {
public:
    ImagePtr inputImage;
    float inputIntensity = 0;

    ImagePtr outputImage() const { return fadeImage(inputImage); }
    ImagePtr apply(const ImagePtr& input) const override { return fadeImage(input); }
    virtual ImagePtr fadeImage(const ImagePtr& image) const;
    void releaseImages() { inputImage.reset(); }
};

// White balance: the picture is taken as lit at 6500 K + temperature with a
// green-magenta tint and adapted to 6500 K (working space; maths in
// ColorKernels.h). Positive temperature warms, positive tint turns magenta.
class TempTintHueCIFilter final : public GradingFilter {
public:
    ImagePtr inputImage;
    float temperature = 0; // kelvin offset from 6500 K
    float tint = 0;
    float hue = 0; // kept with the record; the render does not use it

    ImagePtr outputImage() const { return apply(inputImage); }
    ImagePtr apply(const ImagePtr& input) const override;
    void releaseImages() { inputImage.reset(); }
};

// The legacy highlights and shadows path (display-encoded; maths in
// ToneKernels.h). 0 and 0 are neutral.
class HighlightsShadowsCIFilter final : public GradingFilter {
public:
    ImagePtr inputImage;
    float highlights = 0;
    float shadows = 0;

    ImagePtr outputImage() const { return apply(inputImage); }
    ImagePtr apply(const ImagePtr& input) const override;
    void releaseImages() { inputImage.reset(); }
};

} // namespace velisto
