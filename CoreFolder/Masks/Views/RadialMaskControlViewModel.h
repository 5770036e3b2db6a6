#pragma once

#include "CoreFolder/Masks/RadialMaskControl.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The view model of the radial mask control: the ellipse and handles in
// the view's points, the gestures forwarded to RadialMaskControl. The view
// gives the size at which it shows the image (zoom included).
class RadialMaskControlViewModel : public QObject {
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

public:
    RadialMaskControlViewModel(ValueBinding<ImageMaskItem::RadialData> data, QObject* parent = nullptr);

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

private:
    std::unique_ptr<RadialMaskControl> m_control;
};

} // namespace velisto
