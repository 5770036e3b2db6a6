#pragma once

#include "CoreFolder/Masks/LinearMaskControl.h"
#include "CoreFolder/Masks/Views/MaskControlFace.h"

#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// What the linear control draws for a centre C and an end E (view points):
// the dashed line between the handles, the guide lines through C and E at
// right angles to the gradient, and the stem out to the rotation handle.
struct LinearControlGeometry {
    static constexpr double kHandleRadius = 6;
    static constexpr double kGuideLength = 10000;

    PointF lineStart;
    PointF lineEnd;
    PointF centerGuideStart;
    PointF centerGuideEnd;
    PointF endGuideStart;
    PointF endGuideEnd;
    PointF stemStart;
    PointF stemEnd;
    bool operator==(const LinearControlGeometry&) const = default;

    static LinearControlGeometry of(PointF center, PointF end, PointF rotationHandle);
};

// The red preview of a linear mask: nine [location, opacity] stops from the
// centre (0) to the end (1) along a smoothstep, fading out (inverted: in);
// none when centre and end coincide.
QVariantList linearPreviewStops(PointF center, PointF end, bool isInverted);

// The view model of the linear mask control: the handles in the view's
// points, the gestures forwarded to LinearMaskControl. The view gives the
// size at which it shows the image (zoom included). On the photo surface
// the overlay model sets the shared state and routes touches here, and the
// view shows the draw list.
class LinearMaskControlViewModel : public MaskControlFace {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the mask overlay for one linear mask")
    Q_PROPERTY(QPointF center READ center NOTIFY geometryChanged)
    Q_PROPERTY(QPointF end READ end NOTIFY geometryChanged)
    Q_PROPERTY(QPointF rotationHandle READ rotationHandle NOTIFY geometryChanged)
    Q_PROPERTY(QPointF lineStart READ lineStart NOTIFY geometryChanged)
    Q_PROPERTY(QPointF lineEnd READ lineEnd NOTIFY geometryChanged)
    Q_PROPERTY(QPointF centerGuideStart READ centerGuideStart NOTIFY geometryChanged)
    Q_PROPERTY(QPointF centerGuideEnd READ centerGuideEnd NOTIFY geometryChanged)
    Q_PROPERTY(QPointF endGuideStart READ endGuideStart NOTIFY geometryChanged)
    Q_PROPERTY(QPointF endGuideEnd READ endGuideEnd NOTIFY geometryChanged)
    Q_PROPERTY(QPointF stemStart READ stemStart NOTIFY geometryChanged)
    Q_PROPERTY(QPointF stemEnd READ stemEnd NOTIFY geometryChanged)
    Q_PROPERTY(QVariantList previewStops READ previewStops NOTIFY geometryChanged)
    Q_PROPERTY(bool showsLines READ showsLines NOTIFY visibilityChanged)
    Q_PROPERTY(bool showsPreview READ showsPreview NOTIFY visibilityChanged)
    // Mask overlays hidden for a moment: no preview, transparent handles.
    Q_PROPERTY(
        bool temporarilyHidden READ temporarilyHidden WRITE setTemporarilyHidden NOTIFY visibilityChanged)
    Q_PROPERTY(double handleRadius READ handleRadius CONSTANT)
    Q_PROPERTY(double rotationHandleRadius READ rotationHandleRadius CONSTANT)
    Q_PROPERTY(bool isPhotoSurface READ isPhotoSurface CONSTANT)

public:
    LinearMaskControlViewModel(ValueBinding<ImageMaskItem::LinearData> data, QObject* parent = nullptr);
    LinearMaskControlViewModel(ValueBinding<ImageMaskItem::LinearData> data,
                               LinearMaskControl::Surface surface, QObject* parent = nullptr);
    bool isPhotoSurface() const { return m_control->surface() == LinearMaskControl::Surface::photo; }
    MaskDrawing::DrawList drawList() const override;
    bool isHandleHit(PointF point) const override { return m_control->isHandleHit(point); }
    bool acceptsTouch(PointF point) const override { return m_control->acceptsTouch(point); }
    // Photo surface: re-read the stored mask (a refresh of the overlay).
    void refreshFromModel();

    LinearMaskControl& control() { return *m_control; }
    QPointF center() const;
    QPointF end() const;
    QPointF rotationHandle() const;
    QPointF lineStart() const { return toQt(geometry().lineStart); }
    QPointF lineEnd() const { return toQt(geometry().lineEnd); }
    QPointF centerGuideStart() const { return toQt(geometry().centerGuideStart); }
    QPointF centerGuideEnd() const { return toQt(geometry().centerGuideEnd); }
    QPointF endGuideStart() const { return toQt(geometry().endGuideStart); }
    QPointF endGuideEnd() const { return toQt(geometry().endGuideEnd); }
    QPointF stemStart() const { return toQt(geometry().stemStart); }
    QPointF stemEnd() const { return toQt(geometry().stemEnd); }
    QVariantList previewStops() const;
    bool showsLines() const { return m_control->showsLines(); }
    bool showsPreview() const;
    bool temporarilyHidden() const { return m_control->temporarilyHidden; }
    void setTemporarilyHidden(bool hidden);
    double handleRadius() const { return LinearControlGeometry::kHandleRadius; }
    double rotationHandleRadius() const { return LinearMaskControl::kRotationHandleRadius; }

    // The stored data may have changed elsewhere: its inversion is written
    // back at once, its visibility shown.
    void storedDataChanged();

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
    void dragUpdated();

protected:
    void sharedStateChanged(const MaskDrawing::ControlState& before) override;

private:
    static QPointF toQt(PointF p) { return {p.x, p.y}; }
    LinearControlGeometry geometry() const;

    ValueBinding<ImageMaskItem::LinearData> m_data;
    std::unique_ptr<LinearMaskControl> m_control;
    bool m_isInverted = false;
    MaskVisibility m_visibility = MaskVisibility::full;
};

} // namespace velisto
