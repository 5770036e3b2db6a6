#pragma once

// The red, green and blue histogram of an image, counted on the CPU from a
// copy at most 256 pixels on its longer side, and scaled to 0..255 for
// drawing: a bin holding five times the average count per bin or more
// reaches 255.
//
// Standard range (headroom 1) measures sRGB-encoded values over 0..1 from an
// 8-bit render; HDR (headroom above 1) measures a float render over
// 0..max(1, log2(headroom)), so values above 1 keep their own bins.
//
// process() is const and thread-safe; one processor may serve any number of
// computations at once (each has buffers of its own).

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velisto {

struct RGBHistogramChannels {
    std::vector<std::uint32_t> red;
    std::vector<std::uint32_t> green;
    std::vector<std::uint32_t> blue;
    bool operator==(const RGBHistogramChannels&) const = default;
};

inline constexpr int kRGBHistogramBins = 256;

class RGBHistogramProcessor {
public:
    static const RGBHistogramProcessor& shared();

    // None when the image cannot be measured (no image, an infinite or empty
    // one, a failed render).
    std::optional<RGBHistogramChannels> process(const ImagePtr& image, RenderContext& context,
                                                float maxHeadroom) const;

    // The top of the measured range for a headroom.
    static float rangeTop(float maxHeadroom);
    // Raw counters (red, then green, then blue; 3 x binCount) into scaled
    // channels; an error for a list of the wrong size.
    static Expected<RGBHistogramChannels> splitChannels(std::span<const std::uint32_t> counters, int binCount,
                                                        std::int64_t pixelCount);
};

} // namespace velisto
