#pragma once

// The sizes and colours of the editor's video composition, decided when a
// composition is built:
// - Preview quality with smooth playback caps the long side at 1920 pixels
//   (frames are resized before grading, the output size follows); full
//   quality (export) and preview without smooth playback keep the asset's size.
// - A capped preview whose display size is known renders no larger than the
//   display shows it: the output (after the crop) is fitted inside the
//   display's pixels and the frames are resized to match; never enlarged.
// - The output size follows the crop of the GLOBAL filter store, the one that
//   crops the content (a mask layer's own crop record never sizes the frame).
// - HDR output only when the video is HDR and the user asked for it.

#include "GradingTools/Values/CropValue.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/Media/MediaTypes.h"

namespace velisto {

enum class CompositionQuality { preview, full };

inline constexpr int kSmoothPlaybackMaxSide = 1920;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct RenderSizeF {
    double width = 0;
    double height = 0;
    bool operator==(const RenderSizeF&) const = default;
};

// The whole number nearest to x, halves away from zero.
long long roundHalfAway(double x);

// Whether a composition of this quality renders at the asset's own size.
bool rendersFullResolution(CompositionQuality quality, bool smoothPlayback);

// (w, h) scaled so the longer side is at most 1920 unless full resolution;
// each side at least 1.
PixelSize cappedSize(PixelSize size, bool fullResolution);

// The output size of a composition: the capped natural size, then the crop
// (a crop region that solves gives its viewport, else a normalised rectangle
// scales the size, not made whole).
RenderSizeF compositionRenderSize(PixelSize naturalSize, bool fullResolution,
                                  const payload::Crop& globalCrop);

// The sizes a composition works at: the size frames are resized to before
// the grade, and the output size.
struct CompositionSizes {
    PixelSize frame;
    RenderSizeF render;
    bool operator==(const CompositionSizes&) const = default;
};

// As compositionRenderSize(), and unless full resolution, the whole plan
// scaled down further so the output fits inside `display` (the preview
// area in device pixels; a zero or negative side means not known yet).
CompositionSizes compositionSizes(PixelSize naturalSize, bool fullResolution, const payload::Crop& globalCrop,
                                  PixelSize display = {});

// The decoder's downscale box (PlayerOptions' maximum width and height, 0 =
// free) that gives frames of exactly `frame` from a source of its aspect:
// the longer side alone, since bounding both could round one side off by a
// pixel and cost a resample of every frame.
PixelSize decodeBox(PixelSize frame);

// The tags and engine colour space of the composition's output.
struct VideoColorProperties {
    ColorTags tags;
    ColorSpaceId colorSpace = ColorSpaceId::Rec709;
    bool operator==(const VideoColorProperties&) const = default;
};
VideoColorProperties videoColorProperties(bool isHDR);

} // namespace velisto
