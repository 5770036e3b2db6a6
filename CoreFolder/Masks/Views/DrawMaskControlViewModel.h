#pragma once

#include "CoreFolder/Masks/DrawMaskControl.h"
#include "CoreFolder/Masks/Views/MaskControlFace.h"
#include "Platform/UI/PixelBufferHandle.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The view model of the draw-mask control over the preview: the strokes
// painted so far (the renderer's published canvas) and the touches of its
// surface forwarded to DrawMaskControl, which paints them with the brush
// settings. Touch points are in the surface's points, which the renderer
// maps onto its canvas by the surface's size (zoom included).
class DrawMaskControlViewModel : public MaskControlFace {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the mask overlay for one drawn mask")
    Q_PROPERTY(velisto::PixelBufferHandle strokes READ strokes NOTIFY strokesChanged)
    Q_PROPERTY(bool showsStrokes READ showsStrokes NOTIFY showsStrokesChanged)
    Q_PROPERTY(bool isPhotoSurface READ isPhotoSurface CONSTANT)

public:
    DrawMaskControlViewModel(std::shared_ptr<Renderer> renderer, ValueBinding<ImageMaskItem::MaskData> data,
                             BrushProperties& brush, QObject* parent = nullptr);
    // The photo surface: raw touches from the overlay model, the dot from
    // the draw list.
    DrawMaskControlViewModel(std::shared_ptr<Renderer> renderer, ValueBinding<ImageMaskItem::MaskData> data,
                             BrushProperties& brush, DrawMaskControl::Surface surface,
                             QObject* parent = nullptr);
    MaskDrawing::DrawList drawList() const override;
    bool isPhotoSurface() const { return m_control->surface() == DrawMaskControl::Surface::photo; }
    bool isHandleHit(PointF point) const override;
    bool acceptsTouch(PointF point) const override;
    void touchDown(double x, double y) override { touchBegan(x, y); }
    // touchMoved is shared by both surfaces.
    void touchUp(double, double) override { touchEnded(); }
    void touchCancelled() override { touchEnded(); }

    // The owner sets onImageOutput here; the other callbacks are signals.
    DrawMaskControl& control() { return *m_control; }
    const PixelBufferHandle& strokes() const { return m_strokes; }
    bool showsStrokes() const { return m_showsStrokes; }
    // The stored visibility may have changed elsewhere (the mask menu).
    void storedDataChanged();

    // First appearance only; a later call does nothing.
    Q_INVOKABLE void appear();
    // The strokes stay hidden for good afterwards; the renderer keeps its canvas.
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void touchBegan(double x, double y);
    Q_INVOKABLE void touchMoved(double x, double y) override;
    Q_INVOKABLE void touchEnded();
    Q_INVOKABLE void boundsChanged(double width, double height);

signals:
    void strokesChanged();
    void showsStrokesChanged();
    void controlStateChanged(bool drawing);
    void dragUpdated();
    void strokeRendered();
    void strokeCommitted();

protected:
    void sharedStateChanged(const MaskDrawing::ControlState& before) override;

private:
    PointF dot() const;
    void updateShowsStrokes();
    ValueBinding<ImageMaskItem::MaskData> m_data;

    std::unique_ptr<DrawMaskControl> m_control;
    PixelBufferHandle m_strokes;
    bool m_showsStrokes = false;
};

} // namespace velisto
