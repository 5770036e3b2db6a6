#pragma once

// The zoom and pan of the editor's preview container as plain maths (no
// Qt): the medium is laid out aspect-fitted at zoom 1 (the content size),
// zoomed as a whole between 1 and 10 (or up to its actual size when that
// lies above 10) and scrolled by a content offset, with
// insets that centre content smaller than the view. The mask overlay and
// the split keep the unzoomed content coordinates at every zoom.
//
// The offset is the visible area's top-left corner in zoomed content
// points (it is negative by the inset while the content is centred).

#include "CoreFolder/Preview/PreviewFitting.h"
#include "TuCommon/ViewGeometry.h"

#include <algorithm>
#include <optional>

namespace velisto {

class ZoomPanController {
public:
    static constexpr double kMinZoom = 1;
    static constexpr double kMaxZoom = 10;
    static constexpr double kDoubleTapZoom = 3;
    static constexpr double kWheelNotchScale = 1.1;

    struct Insets {
        double top = 0;
        double left = 0;
        double bottom = 0;
        double right = 0;
        bool operator==(const Insets&) const = default;
    };

    double zoomScale() const { return m_zoom; }
    ViewPoint contentOffset() const { return m_offset; }
    ViewSize boundsSize() const { return m_bounds; }
    // The medium aspect-fitted into the bounds at zoom 1 (the bounds without
    // a media size).
    ViewSize contentSize() const { return m_fitted; }
    Insets contentInset() const { return m_inset; }

    // The layout pass: a new fitted size resets the zoom to 1 and, when it
    // was zoomed (and this is not the first layout), restores the zoom and
    // the medium's point in the middle of the view. Returns whether the
    // layout changed.
    bool layout(ViewSize bounds, std::optional<ViewSize> mediaSize);

    // A zoom (pinch, wheel) keeping the content point under `anchor` (view
    // points) where it is; clamped to 1...maxZoom().
    void zoom(double scale, ViewPoint anchor);
    // A Ctrl+wheel turn of `notches` (10 % each, positive zooms in) about
    // `anchor`. A turn that would pass the actual size stops on it, so the
    // wheel always comes to rest at 1:1 on its way.
    void wheelZoom(double notches, ViewPoint anchor);
    // To the actual size about `anchor`, and back to the whole medium.
    void zoomToActualSize(ViewPoint anchor);
    void zoomToFit();
    // A one-finger pan step by a delta in view points.
    void pan(double dx, double dy);
    // Back to 1 above 1.01; otherwise 3x around `contentPoint` (unzoomed
    // content points).
    void doubleTap(ViewPoint contentPoint);

    // The zoom at which one pixel of the full-resolution medium lies on one
    // device pixel (0 while unknown). The zoom may go up to it when it lies
    // above kMaxZoom, so a large photo can always be seen pixel for pixel.
    void setActualSizeZoom(double zoom) { m_actualSizeZoom = zoom > 0 ? zoom : 0; }
    double actualSizeZoom() const { return m_actualSizeZoom; }
    double maxZoom() const { return std::max(kMaxZoom, m_actualSizeZoom); }

    // `rect` grown to cover the margins of a zoomed medium smaller than the
    // view, in unzoomed content points; `rect` itself at a zoom <= 0.
    ViewRect overlayFrame(ViewRect rect) const;
    // The medium's unit point in the middle of the view; (0.5, 0.5) for
    // empty content.
    ViewPoint visibleCenterUnitPoint() const;
    // Scrolls so the unit point is in the middle of the view, clamped.
    void restoreVisibleCenter(ViewPoint unit);
    // A view point in unzoomed content points.
    ViewPoint contentPoint(ViewPoint viewPoint) const;

private:
    void setZoom(double scale);
    void centerContent();
    void clampOffset();

    double m_zoom = 1;
    double m_actualSizeZoom = 0;
    ViewPoint m_offset;
    ViewSize m_bounds;
    ViewSize m_fitted;
    ViewSize m_lastBounds;
    ViewSize m_lastFitted;
    Insets m_inset;
};

// Which of the container's recognisers may take a touch: the single tap
// unless it lies on the selected mask's control; the double tap unless
// that, or the touch lies on the split while it is on.
bool singleTapMayReceive(bool hitsMaskControl);
bool doubleTapMayReceive(bool hitsMaskControl, bool inSplit);
// The one-finger pan scrolls only while no mask control and no split take
// drags; pinches always zoom.
bool scrollPanEnabled(bool selectedMaskHasControl, bool splitEnabled);

} // namespace velisto
