#pragma once

// The six hue, saturation and luminance curves. The curves are sampled into
// a 512 x 2 lookup image (RGBA half floats; row 0 hue-vs-hue, hue-vs-sat,
// hue-vs-lum, lum-vs-sat; row 1 sat-vs-sat, sat-vs-lum, 0, 1), kept until the
// curves change, and the kernel maps each pixel's HSL through it as the
// value model's ResolveCurvesLookup::applyToHSL does. Works on
// display-encoded values; colours outside 0..1 keep their excess (the change
// is applied as an offset).

#include "GradingTools/Kernels/ShaderFilter.h"
#include "GradingTools/Values/ResolveCurves.h"

#include <memory>
#include <mutex>

namespace velisto {

class ResolveCurvesFilter final : public GradingFilter {
public:
    ImagePtr inputImage;
    int outputPixelFormat = 0; // see BloomFilter

    const payload::ResolveCurves& value() const { return m_value; }
    // Drops the cached lookup when active curve, Bezier flag or curves differ.
    void setValue(payload::ResolveCurves value);

    ImagePtr outputImage() const { return apply(inputImage); }
    // Default curves: the input itself, and no lookup is built.
    ImagePtr apply(const ImagePtr& input) const override;

    // The lookup image for the current value, built on first need.
    ImagePtr lookupImage() const;
    bool hasCachedLookup() const;

private:
    payload::ResolveCurves m_value;
    mutable std::mutex m_cacheMutex;
    mutable ImagePtr m_cachedLookupImage;
};

} // namespace velisto
