#pragma once

#include "CoreFolder/Masks/MaskControlDrawing.h"
#include "Platform/UI/GestureRecognizers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velisto {

// What the overlay model needs of every on-canvas control on the photo
// surface: the shared state it sets, the touch tests of its routing, the
// touches it hands over once a control took a touch, and the control's
// draw list (shown by MaskDrawListItem). Linear and radial controls turn
// touches into a pan, a double tap and a single tap that waits out the
// double tap; the brush control takes raw touches.
class MaskControlFace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the on-canvas mask controls")
    Q_PROPERTY(int drawRevision READ drawRevision NOTIFY drawListChanged)

public:
    using QObject::QObject;

    // The draw list for the current state, in content points.
    virtual MaskDrawing::DrawList drawList() const { return {}; }
    virtual bool isHandleHit(PointF) const { return false; }
    virtual bool acceptsTouch(PointF) const { return false; }

    const MaskDrawing::ControlState& sharedState() const { return m_state; }
    // The overlay's shared state, bounds and media size; a control reacts
    // only to real changes.
    // `bounds`: the overlay's rectangle in content points (it may begin left
    // of and above the medium); its size is the state's bounds.
    void setSharedState(const MaskDrawing::ControlState& state, RectF bounds = {});
    RectF overlayBounds() const { return m_bounds; }

    Q_INVOKABLE virtual void touchDown(double x, double y);
    Q_INVOKABLE virtual void touchMoved(double x, double y);
    Q_INVOKABLE virtual void touchUp(double x, double y);
    Q_INVOKABLE virtual void touchCancelled();
    int drawRevision() const { return m_drawRevision; }

signals:
    void drawListChanged();

protected:
    virtual void sharedStateChanged([[maybe_unused]] const MaskDrawing::ControlState& before) {}
    void redraw();
    // The gestures of the handle controls: pan, double tap, single tap.
    struct Gestures {
        std::function<void(PointF)> onTouchDown;
        std::function<void()> onPanBegan;
        std::function<void(PointF)> onPanChanged;
        std::function<void()> onPanEnded;
        std::function<void()> onTap;
        std::function<void()> onDoubleTap;
    };
    void installGestures(Gestures gestures);

private:
    MaskDrawing::ControlState m_state;
    RectF m_bounds;
    int m_drawRevision = 0;
    Gestures m_gestures;
    std::unique_ptr<PanRecognizer> m_pan;
    std::unique_ptr<TapRecognizer> m_doubleTap;
    std::unique_ptr<TapRecognizer> m_singleTap;
    std::unique_ptr<GestureSet> m_set;
};

} // namespace velisto
