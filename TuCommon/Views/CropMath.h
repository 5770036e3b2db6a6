#pragma once

#include "TuCommon/Views/CropReport.h"

#include <optional>

namespace velisto {

// The normalised crop rectangle of a confirmed crop, or nothing when no
// rectangle of positive size can be found (the editor then cancels).
//
// From the crop region when it spans an area: its bounding box, with both
// edges clamped into the image before the size is taken (a region from -0.2
// to 0.5 is 0 to 0.5, never 0 to 0.7). Otherwise from the crop size and
// translation in view points, scaled to the image (`imageSize`, in pixels)
// by the magnitude of the view scale, and intersected with the image.
std::optional<ViewRect> normalizedCropRect(const CropInfo& info, ViewSize imageSize);

// The aspect presets of the crop editor, as width / height of the crop in
// pixels; 0 is free and -1 the image's own aspect.
struct CropAspectPreset {
    const char* title;
    double ratio;
};
inline constexpr CropAspectPreset kCropAspectPresets[] = {
    {"Freeform", 0},  {"Original", -1}, {"Square", 1},    {"16:9", 16.0 / 9}, {"9:16", 9.0 / 16},
    {"4:3", 4.0 / 3}, {"3:4", 3.0 / 4}, {"3:2", 3.0 / 2}, {"2:3", 2.0 / 3},   {"4:5", 4.0 / 5},
};

// The smallest side of a crop box, normalised.
inline constexpr double kMinCropSide = 0.05;

// The parts of the crop box a drag can hold.
enum class CropHandle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, Body };

// Moves the held part of `rect` by (dx, dy), normalised, keeping the box
// within 0...1 (the image, or the crop editor's view of it), at least
// kMinCropSide on each side and, when `aspect` > 0, at that pixel aspect
// (`imageSize` turns it into normalised units). The opposite edge or corner
// stays put. coveredDrag() (CropLayout.h) also keeps it on a turned picture.
ViewRect dragCropHandle(ViewRect rect, CropHandle handle, double dx, double dy, double aspect,
                        ViewSize imageSize);

// The largest box of pixel aspect `aspect` inside the image, centred on the
// centre of `rect` as far as the image allows. `aspect` <= 0 leaves `rect`.
ViewRect fitCropAspect(ViewRect rect, double aspect, ViewSize imageSize);

// A starting box from a stored rectangle: clipped to the image (one inside
// it is kept as it is); the whole image when nothing of it is left.
ViewRect sanitizedCropRect(const ViewRect& rect);

} // namespace velisto
