#pragma once

// The on-canvas editor of one radial mask, as a model the view draws and
// sends gestures to. It keeps an editing copy of the geometry in view points
// (origin top-left, y down) and writes the stored, normalised data 10 ms
// after the last move (4 ms after the last size change it reloads).
//
// The visibility only decides whether the red preview shows: the ellipse
// and all five handles stay drawn and draggable in dotOnly too.
//
// Zoom: the view hands the size at which it shows the image (zoom
// included) and its drags in the same points, so the normalised geometry
// follows the image while handle hit radii stay constant on screen.
//
// The photo surface (Surface::photo): geometry in the medium's unzoomed
// content points with both radii scaled by the width, every change
// committed at once with a new points id, the handle picked from where the
// touch went down (edge handles only while shown), and a pan that holds no
// handle does and reports nothing (MaskControlRules.h).
//
// Main thread only; the debounces run on the main dispatcher.

#include "CoreFolder/Masks/MaskControlRules.h"
#include "CoreFolder/Masks/MaskTypes.h"
#include "CoreFolder/Masks/ValueBinding.h"
#include "TuCommon/Debounce.h"

#include <functional>
#include <optional>

namespace velisto {

class RadialMaskControl {
public:
    static constexpr double kHandleRadius = 120.0 / 13;
    static constexpr double kMinimumRadius = 24;

    using Handle = RadialMaskRules::Handle;
    enum class Surface { declarative, photo };

    RadialMaskControl(ValueBinding<ImageMaskItem::RadialData> data,
                      MainDispatcher& dispatcher = mainDispatcher());
    RadialMaskControl(ValueBinding<ImageMaskItem::RadialData> data, Surface surface,
                      MainDispatcher& dispatcher = mainDispatcher());
    Surface surface() const { return m_surface; }

    std::function<void(bool)> onControlStateChanged;
    std::function<void()> onDragUpdate;
    std::function<void(MaskVisibility)> onVisibilityChanged;
    // The editing copy was reloaded from the stored data (size change, appear).
    std::function<void()> onEditingReloaded;

    // First appearance: takes the size and converts the stored data.
    void appear(SizeF viewSize);
    void setViewSize(SizeF viewSize);
    // The stored feathering or inversion changed elsewhere.
    void storedDataChanged();

    const ImageMaskItem::RadialData& editing() const { return m_editing; }
    SizeF currentSize() const { return m_currentSize; }
    MaskVisibility visibility() const { return m_data.get().settings.visibility; }
    Handle heldHandle() const { return m_held; }

    // A drag from `start` now at `location` (view points).
    void dragChanged(PointF start, PointF location);
    void dragEnded();
    // A single tap hides the preview (dotOnly), a double tap shows it (full).
    void singleTap();
    void doubleTap();

    // ---- Photo surface -----------------------------------------------------
    std::function<void()> onSelectRequested;
    bool isActiveMask = true;
    bool isOverlayHidden = false;
    void layout(RectF bounds, SizeF mediaCoordinateSize);
    SizeF effectiveMediaSize() const { return m_layout.effectiveMediaSize(); }
    void refreshFromModel();
    // The ellipse in content points.
    const RadialMaskRules::Geometry& geometry() const { return m_geometry; }
    void touchDown(PointF location) { m_touchDown = location; }
    void panBegan();
    void panChanged(PointF location);
    void panEnded();
    void tapped();
    void doubleTapped();
    bool isHandleHit(PointF point) const;
    bool acceptsTouch(PointF point) const;

private:
    void syncFromValue();
    void commitPhoto();
    void rebuild(SizeF size);
    void commit();
    void setVisibility(MaskVisibility visibility);
    void pointsChanged();

    ValueBinding<ImageMaskItem::RadialData> m_data;
    ImageMaskItem::RadialData m_editing;
    SizeF m_currentSize;
    Handle m_held = Handle::none;
    PointF m_dragOffset;
    bool m_previousControlState = false;
    Debouncer<bool> m_commit;
    Debouncer<SizeF> m_resize;
    Surface m_surface = Surface::declarative;
    RadialMaskRules::Geometry m_geometry;
    PhotoControlLayout m_layout;
    PointF m_touchDown;
};

} // namespace velisto
