#pragma once

#include "CoreFolder/Masks/RadialMaskControl.h"
#include "CoreFolder/Masks/Views/MaskControlFace.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The view model of the radial mask control: the ellipse and handles in
// the view's points, the gestures forwarded to RadialMaskControl. The view
// gives the size at which it shows the image (zoom included).
class RadialMaskControlViewModel : public MaskControlFace {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the mask overlay for one radial mask")
    Q_PROPERTY(QPointF center READ center NOTIFY geometryChanged)
    Q_PROPERTY(double radiusX READ radiusX NOTIFY geometryChanged)
    Q_PROPERTY(double radiusY READ radiusY NOTIFY geometryChanged)
    Q_PROPERTY(double feathering READ feathering NOTIFY geometryChanged)
    Q_PROPERTY(bool isInverted READ isInverted NOTIFY geometryChanged)
    // Only the red preview follows the visibility; the ellipse and the
    // handles always show.
    Q_PROPERTY(bool showsPreview READ showsPreview NOTIFY visibilityChanged)
    Q_PROPERTY(double handleRadius READ handleRadius CONSTANT)
    Q_PROPERTY(bool isPhotoSurface READ isPhotoSurface CONSTANT)

public:
    RadialMaskControlViewModel(ValueBinding<ImageMaskItem::RadialData> data, QObject* parent = nullptr);
    // The photo surface: shared state and touches from the overlay model,
    // drawn from the draw list (outline, handles and the fill preview).
    RadialMaskControlViewModel(ValueBinding<ImageMaskItem::RadialData> data,
                               RadialMaskControl::Surface surface, QObject* parent = nullptr);
    bool isPhotoSurface() const { return m_control->surface() == RadialMaskControl::Surface::photo; }
    MaskDrawing::DrawList drawList() const override;
    bool isHandleHit(PointF point) const override { return m_control->isHandleHit(point); }
    bool acceptsTouch(PointF point) const override { return m_control->acceptsTouch(point); }
    void refreshFromModel();

    RadialMaskControl& control() { return *m_control; }
    QPointF center() const;
    double radiusX() const { return m_control->editing().points.radiusX; }
    double radiusY() const { return m_control->editing().points.radiusY; }
    double feathering() const { return m_control->editing().points.feathering; }
    bool isInverted() const { return m_control->editing().points.isInverted; }
    bool showsPreview() const { return m_control->visibility() == MaskVisibility::full; }
    double handleRadius() const { return RadialMaskControl::kHandleRadius; }

    Q_INVOKABLE void appear(double width, double height);
    Q_INVOKABLE void setViewSize(double width, double height);
    Q_INVOKABLE void dragChanged(double startX, double startY, double x, double y);
    Q_INVOKABLE void dragEnded();
    Q_INVOKABLE void tap();
    Q_INVOKABLE void doubleTap();

signals:
    void geometryChanged();
    void visibilityChanged();
    void controlStateChanged(bool dragging);

protected:
    void sharedStateChanged(const MaskDrawing::ControlState& before) override;

private:
    ValueBinding<ImageMaskItem::RadialData> m_data;
    std::unique_ptr<RadialMaskControl> m_control;
};

} // namespace velisto
