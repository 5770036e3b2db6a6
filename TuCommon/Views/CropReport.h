#pragma once

#include "TuCommon/ViewGeometry.h"
#include <optional>

namespace velisto {

// The records of a crop as the crop editor reports it. Coordinates follow
// the interface convention: origin top-left, y down. "Normalised" means in
// units of the image's width and height (0...1). Angles are radians.

// The four corners of the crop box, normalised to the (unflipped) image,
// named by where they are on screen.
struct CropRegion {
    ViewPoint topLeft;
    ViewPoint topRight;
    ViewPoint bottomLeft;
    ViewPoint bottomRight;
    bool operator==(const CropRegion&) const = default;
};

// The crop information of a confirmed crop. `translation` is the image
// centre's offset from the crop box centre (along the image's own axes, at
// its zoom) and `cropSize`/`imageViewSize` are the crop box and the fitted
// image, all in view points; `scaleX`/`scaleY` are the image's zoom on
// screen, negative when flipped.
struct CropInfo {
    ViewPoint translation;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    ViewSize cropSize;
    ViewSize imageViewSize;
    std::optional<CropRegion> cropRegion;
    bool operator==(const CropInfo&) const = default;
};

// The crop editor's own record of a crop, handed back to it to reopen the
// same crop: `maskFrame` is the crop box normalised to the unflipped image
// before rotation, `rotation` the straightening angle, `offset` the
// translation of CropInfo and `scale` the zoom (1: the image fits the view).
struct CropTransformation {
    ViewPoint offset;
    double rotation = 0;
    double scale = 1;
    ViewRect maskFrame{0, 0, 1, 1};
    bool horizontallyFlipped = false;
    bool verticallyFlipped = false;
    bool operator==(const CropTransformation&) const = default;
};

struct CropEditorResult {
    ViewRect normalizedRect;
    CropTransformation transformation;
    CropInfo cropInfo;
    bool operator==(const CropEditorResult&) const = default;
};

} // namespace velisto
