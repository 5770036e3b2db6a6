#pragma once

// The touch rules of the on-canvas mask controls on the photo surface, as
// pure functions over (state, touch). Coordinates are the medium's unzoomed
// content points (origin top-left, y down); a control's bounds may reach
// past the medium so handles can be dragged off it. Hit distances are
// Euclidean and inclusive.

#include "CoreFolder/Masks/MaskTypes.h"
#include "GradingTools/Values/Geometry.h"

namespace velisto {

// Where a photo-surface control's handles may lie: the overlay's frame and
// the medium's coordinate size, which the overlay sets together.
struct PhotoControlLayout {
    RectF bounds;
    SizeF mediaCoordinateSize;
    SizeF lastSize;

    // The medium's size when known, else the frame's.
    SizeF effectiveMediaSize() const {
        return mediaCoordinateSize.width > 0 && mediaCoordinateSize.height > 0 ? mediaCoordinateSize
                                                                               : bounds.size;
    }
    // Takes a new frame and size; true when either changes where the
    // handles may lie, so the control re-reads its mask.
    bool update(RectF newBounds, SizeF newMediaSize) {
        const bool boundsChanged = newBounds != bounds;
        bounds = newBounds;
        mediaCoordinateSize = newMediaSize;
        const SizeF size = effectiveMediaSize();
        if (size == lastSize && !boundsChanged)
            return false;
        lastSize = size;
        return true;
    }
};

namespace LinearMaskRules {

inline constexpr double kCenterHitRadius = 15.5;
inline constexpr double kEndHitRadius = 15.5;
inline constexpr double kRotationHitRadius = 14.75;
inline constexpr double kHandleInset = 5;
inline constexpr double kRotationHandleExtension = 60;
inline constexpr double kMinimumFeatherDistance = 50;
inline constexpr double kSnapThreshold = 10;

enum class Handle { none, center, end, rotation };

struct Geometry {
    PointF center;
    PointF end;
    bool operator==(const Geometry&) const = default;
};

// The bounds inset by 5 on every side when wider and taller than 10, else
// the bounds themselves. The bounds may start left of and above the medium
// (the overlay reaches over the margins around it).
RectF draggableRect(RectF bounds);
PointF rotationHandle(const Geometry& g);

// The handle a pan picks from where the touch went down: the centre when
// the overlay is hidden or the mask shows its dot only; else the nearest of
// centre, end and rotation handle within reach; anywhere else the centre.
Handle pickHandle(const Geometry& g, PointF touchDown, MaskVisibility visibility, bool overlayHidden);
// The same choice over the distances to the centre, end and rotation handle.
Handle pickHandle(double dc, double de, double dr, bool dotOnly);

// The centre clamped into the rectangle; the end along the same direction
// at the stored length, at least 50 (unless the edge is nearer), clamped.
Geometry clampToBounds(const Geometry& g, RectF rect);

struct Drag {
    Handle handle = Handle::none;
    PointF dragOffset;
    bool isSnapped = false;
};
struct DragResult {
    Geometry geometry;
    bool isSnapped = false;
    // The snap was entered now (one impact per entry).
    bool snapEntered = false;
};
// One step of a drag at `location`; `middle` is the middle of the bounds.
// `impactAllowed`: the mask is selected, the overlay shown, not dotOnly.
DragResult dragHandle(const Geometry& g, const Drag& drag, PointF location, RectF rect, PointF middle);

bool isHandleHit(const Geometry& g, PointF point);
// The selected mask's control takes any touch; another only on its centre.
bool acceptsTouch(const Geometry& g, PointF point, bool isActiveMask);

} // namespace LinearMaskRules

namespace RadialMaskRules {

inline constexpr double kHitRadius = 11.25;
inline constexpr double kMinimumRadius = 24;

enum class Handle { none, center, top, bottom, left, right, ellipse };

struct Geometry {
    PointF center;
    double radiusX = 0;
    double radiusY = 0;
    bool operator==(const Geometry&) const = default;
};

// ((p - c) / r)^2 summed <= 1; a zero radius counts as outside.
bool insideEllipse(const Geometry& g, PointF point);
// Top, bottom, left, right (only while `edgeHandles`), then the centre,
// then the inside; none elsewhere.
Handle pickHandle(const Geometry& g, PointF touchDown, bool edgeHandles);
// Radii follow the finger (at least 24); centre and inside move the centre.
Geometry dragHandle(const Geometry& g, Handle handle, PointF location, PointF dragOffset);

bool isHandleHit(const Geometry& g, PointF point);
bool acceptsTouch(const Geometry& g, PointF point, bool isActiveMask);

// View geometry of a stored mask over a medium of `size` (both radii scale
// with the width) and back, with a fresh id; none for a size without area.
Geometry viewGeometry(const NormalizedRadialGradientData& data, SizeF size);

} // namespace RadialMaskRules

namespace DrawMaskRules {

inline constexpr double kHitRadius = 22;

bool isHandleHit(PointF dot, PointF point);
// The selected mask's canvas takes touches inside the medium; another mask
// only on its dot.
bool acceptsTouch(PointF dot, PointF point, bool isActiveMask, SizeF mediaSize);

} // namespace DrawMaskRules

} // namespace velisto
