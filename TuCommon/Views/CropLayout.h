#pragma once

#include "TuCommon/Views/CropMath.h"
#include "TuCommon/Views/CropReport.h"

namespace velisto {

// The crop editor's picture and box, and the rule that the box always lies
// on the picture: turning the picture zooms it about the box centre just
// enough to cover the box, and drags stop where the box would leave it.
//
// View coordinates are normalised to the picture as fitted in the view: 0...1
// across it when it is level, unzoomed and centred. A view unit is an image
// unit at zoom 1 (the fitted picture keeps the image's shape); turns are
// worked in pixels, so a non-square picture turns without shearing. They are
// taken before the view is mirrored: a flip mirrors the whole view (the
// picture, the box and the turn as shown) and so changes nothing here but
// how the crop is shown and reported.

// How the picture lies in the view: its point `anchor` (normalised to the
// image) is shown at the view point `pivot`, and about there it is turned
// clockwise by `rotationDegrees` and zoomed by `zoom`.
struct CropPlacement {
    ViewPoint pivot{0.5, 0.5};
    ViewPoint anchor{0.5, 0.5};
    double rotationDegrees = 0;
    double zoom = 1;
    bool operator==(const CropPlacement&) const = default;
};

// The crop as the editor holds it: the box in view coordinates (within
// 0...1), the picture under it, and the mirroring of the view.
struct CropLayout {
    ViewRect box{0, 0, 1, 1};
    CropPlacement picture;
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool operator==(const CropLayout&) const = default;
};

// How far a box corner may lie off the picture and still count as on it
// (normalised): room for rounding, far below a pixel.
inline constexpr double kCoverTolerance = 1e-9;

// The picture point (normalised to the image) shown at `viewPoint`, and the
// view point showing `picturePoint`. A level, unzoomed picture whose anchor
// is its pivot maps every point exactly onto itself, and the pivot always
// shows the anchor exactly, so an untouched crop reports back as it came.
ViewPoint pictureAt(const CropPlacement& picture, ViewPoint viewPoint, ViewSize imageSize);
ViewPoint viewAt(const CropPlacement& picture, ViewPoint picturePoint, ViewSize imageSize);

// The least zoom at which the picture, turned by `rotationDegrees` with its
// point `anchor` shown at the centre of `box`, covers the box; infinite when
// the anchor is off the picture.
double coveringZoom(const ViewRect& box, ViewPoint anchor, double rotationDegrees, ViewSize imageSize);

// dragCropHandle() over the placed picture: the box also stays on it. A free
// box moves one axis at a time, so a side the picture's edge stops lets the
// other side follow the pointer; a box of fixed aspect stops as a whole.
ViewRect coveredDrag(const ViewRect& box, CropHandle handle, double dx, double dy, double aspect,
                     const CropPlacement& picture, ViewSize imageSize);

// How the layout is shown: the box and the picture's centre in view
// coordinates after the mirroring, and the turn as seen (one flip, not two,
// mirrors it).
ViewRect displayedBox(const CropLayout& layout);
ViewPoint displayedPictureCentre(const CropLayout& layout, ViewSize imageSize);
double displayedRotationDegrees(const CropLayout& layout);

// The box corners in the image (normalised, unflipped), named by where they
// are shown.
CropRegion cropRegion(const CropLayout& layout, ViewSize imageSize);
// The crop as a rectangle of the image before the turn: the box's centre on
// the picture and its size there. The crop editor's mask frame.
ViewRect unturnedCrop(const CropLayout& layout, ViewSize imageSize);

// The zoom a turn starting from `layout` relaxes back to as it needs less: a
// zoom the cover forced (by an earlier turn or a new aspect) gives way down
// to 1; a zoom with room to spare stays, so the picture does not jump when
// the turn starts.
double restZoomForTurn(const CropLayout& layout, ViewSize imageSize);
// The picture turned to `displayedDegrees` (as seen) about the box centre,
// the picture point there staying put, zoomed to the larger of `restZoom` and
// what covering the box needs. Turns about an unmoved box keep its pivot as
// it is, so turning back lands exactly where the turn began.
CropLayout turnedLayout(CropLayout layout, double displayedDegrees, double restZoom, ViewSize imageSize);
// The picture zoomed about the box centre just enough to cover the box; the
// layout itself when it already does.
CropLayout zoomedToCover(CropLayout layout, ViewSize imageSize);

// A drag of the handle shown as `displayedHandle` by (dx, dy) displayed
// view units: the mirrored handle moves, the picture stays put.
CropLayout draggedLayout(CropLayout layout, CropHandle displayedHandle, double dx, double dy, double aspect,
                         ViewSize imageSize);
// The box of fitCropAspect(), framing the picture afresh: zoomed about the
// new box centre just enough to cover it, and not at all when level.
CropLayout layoutWithAspect(CropLayout layout, double aspect, ViewSize imageSize);

// The layout of a stored transformation, showing the same crop: the mask
// frame at its zoom, made to fit the view, the turn as stored (within
// +-`maxRotationDegrees`). Whatever of it is unusable falls back to the
// whole picture, level, at zoom 1; a crop that left part of the box off the
// turned picture is zoomed until it covers the box.
CropLayout restoredLayout(const CropTransformation& transformation, double maxRotationDegrees,
                          ViewSize imageSize);

// The crop information and the transformation the editor reports for
// `layout`, shown fitted at `imageViewSize` points for an image of
// `imageSize`. The region is clamped into the image (it lies on it up to
// kCoverTolerance). The translation and crop size lead back, through the
// zoom as the scale, to the unturned crop.
CropInfo makeCropInfo(const CropLayout& layout, ViewSize imageViewSize, ViewSize imageSize);
CropTransformation makeCropTransformation(const CropLayout& layout, ViewSize imageViewSize,
                                          ViewSize imageSize);

} // namespace velisto
