#pragma once

// The on-canvas editor of one linear mask: centre, end and rotation
// handles in view points (origin top-left, y down), written back normalised
// 10 ms after the last move. Sizes and drags are in the points at which the
// image is shown (zoom included), so hit radii stay constant on screen.
//
// The photo surface (Surface::photo) follows other rules: geometry in the
// medium's unzoomed content points, every change committed at once with a
// new points id, the handle picked from where the touch went down, the
// centre snap with one impact per entry, and no edit from a pan that holds
// no handle (MaskControlRules.h).
//
// Main thread only; the debounces run on the main dispatcher.

#include "CoreFolder/Masks/MaskControlRules.h"
#include "CoreFolder/Masks/MaskTypes.h"
#include "CoreFolder/Masks/ValueBinding.h"
#include "TuCommon/Debounce.h"

#include <functional>

namespace velisto {

class LinearMaskControl {
public:
    static constexpr double kHandleHitRadius = 17;
    static constexpr double kRotationHandleExtension = 60;
    static constexpr double kRotationHandleRadius = 5;
    static constexpr double kMinimumFeatherDistance = 50;
    static constexpr double kSnapThreshold = 10;

    using Handle = LinearMaskRules::Handle;
    enum class Surface { declarative, photo };

    LinearMaskControl(ValueBinding<ImageMaskItem::LinearData> data,
                      MainDispatcher& dispatcher = mainDispatcher());
    LinearMaskControl(ValueBinding<ImageMaskItem::LinearData> data, Surface surface,
                      MainDispatcher& dispatcher = mainDispatcher());
    Surface surface() const { return m_surface; }

    std::function<void(bool)> onControlStateChanged;
    std::function<void()> onDragUpdate;
    // An impact as the centre snaps onto the view's centre.
    std::function<void()> onSnapFeedback;
    // The editing points were reloaded from the stored data (size change, appear).
    std::function<void()> onEditingReloaded;

    void appear(SizeF viewSize);
    void setViewSize(SizeF viewSize);
    // The stored inversion changed: written back at once.
    void storedInversionChanged();

    PointF center() const { return m_center; }
    PointF end() const { return m_end; }
    PointF rotationHandle() const;
    // Lines and the end and rotation handles show unless the mask is dotOnly
    // or the overlays are hidden for a moment.
    bool showsLines() const;
    bool temporarilyHidden = false;
    MaskVisibility visibility() const { return m_data.get().settings.visibility; }
    Handle heldHandle() const { return m_held; }
    SizeF currentSize() const { return m_currentSize; }

    void dragChanged(PointF start, PointF location);
    void dragEnded();
    // full -> linesOnly -> dotOnly -> full.
    void singleTap();
    void doubleTap();

    // ---- Photo surface -----------------------------------------------------
    // Selecting another mask: a touch on this control while it is not selected.
    std::function<void()> onSelectRequested;
    bool isActiveMask = true;
    bool isOverlayHidden = false;
    // The control's bounds and the medium's size in them; re-reads the mask
    // when the effective media size changes.
    void layout(RectF bounds, SizeF mediaCoordinateSize);
    SizeF effectiveMediaSize() const { return m_layout.effectiveMediaSize(); }
    RectF bounds() const { return m_layout.bounds; }
    // Re-reads the stored mask unless a handle is held.
    void refreshFromModel();
    bool isInverted() const { return m_data.get().points.isInverted; }
    void touchDown(PointF location) { m_touchDown = location; }
    void panBegan();
    void panChanged(PointF location);
    void panEnded();
    // Another mask: asks to be selected. The selected one: cycles or resets.
    void tapped();
    void doubleTapped();
    bool isHandleHit(PointF point) const;
    bool acceptsTouch(PointF point) const;
    // The snap impacts fired (the haptic stands in as a counter).
    int impactCount() const { return m_impacts; }

private:
    void syncFromValue();
    void load(SizeF size);
    void commit();
    void setVisibility(MaskVisibility visibility);

    ValueBinding<ImageMaskItem::LinearData> m_data;
    PointF m_center;
    PointF m_end;
    SizeF m_currentSize;
    Handle m_held = Handle::none;
    PointF m_dragOffset;
    bool m_isSnapped = false;
    bool m_previousControlState = false;
    Debouncer<bool> m_commit;
    Debouncer<SizeF> m_resize;
    Surface m_surface = Surface::declarative;
    PhotoControlLayout m_layout;
    PointF m_touchDown;
    int m_impacts = 0;
};

} // namespace velisto
