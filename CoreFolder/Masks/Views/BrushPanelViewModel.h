/*
 * Exposes the brush settings to QML without keeping a copy of them: getters read the brush
 * directly and setters write straight to it. A change made here or elsewhere comes back through
 * the brush's own notification, which emits the signal that makes bindings read again.
 */
#pragma once

#include "CoreFolder/Masks/BrushProperties.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The brush panel over the editor's brush settings: three sliders, the
// paint and erase toggles and the preview circle.
class BrushPanelViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the editor's brush settings")
    Q_PROPERTY(double brushSize READ brushSize WRITE setBrushSize NOTIFY brushChanged)
    Q_PROPERTY(double brushOpacity READ brushOpacity WRITE setBrushOpacity NOTIFY brushChanged)
    Q_PROPERTY(double brushSoftness READ brushSoftness WRITE setBrushSoftness NOTIFY brushChanged)
    Q_PROPERTY(bool isEraseMode READ isEraseMode WRITE setEraseMode NOTIFY brushChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY brushChanged)
    Q_PROPERTY(QString opacityText READ opacityText NOTIFY brushChanged)
    Q_PROPERTY(QString softnessText READ softnessText NOTIFY brushChanged)
    Q_PROPERTY(double previewDiameter READ previewDiameter NOTIFY brushChanged)
    Q_PROPERTY(bool previewIsRed READ previewIsRed NOTIFY brushChanged)
    // [location, opacity] pairs from the centre outward.
    Q_PROPERTY(QVariantList previewStops READ previewStops NOTIFY brushChanged)
    Q_PROPERTY(double sizeMinimum READ sizeMinimum CONSTANT)
    Q_PROPERTY(double sizeMaximum READ sizeMaximum CONSTANT)
    Q_PROPERTY(double sizeStep READ sizeStep CONSTANT)

public:
    // The brush is kept by reference and has to outlive this object.
    explicit BrushPanelViewModel(BrushProperties& brush, QObject* parent = nullptr);

    double brushSize() const { return m_brush.brushSize(); }
    double brushOpacity() const { return m_brush.brushOpacity(); }
    double brushSoftness() const { return m_brush.brushSoftness(); }
    bool isEraseMode() const { return m_brush.isEraseMode(); }
    // The setters emit nothing themselves; brushChanged() follows from the brush's change
    // callback.
    void setBrushSize(double size) { m_brush.setBrushSize(size); }
    // QML numbers are doubles, so the value is narrowed to float here and one such as 0.1 loses
    // some precision.
    void setBrushOpacity(double opacity) { m_brush.setBrushOpacity(static_cast<float>(opacity)); }
    void setBrushSoftness(double softness) { m_brush.setBrushSoftness(static_cast<float>(softness)); }
    void setEraseMode(bool erase) { m_brush.setEraseMode(erase); }
    QString sizeText() const;
    QString opacityText() const;
    QString softnessText() const;
    // The preview is computed anew on each read, so it cannot lag behind the brush settings.
    double previewDiameter() const { return BrushPreview::of(m_brush).diameter; }
    bool previewIsRed() const { return BrushPreview::of(m_brush).isRed; }
    QVariantList previewStops() const;
    // The limits come from a constant range, which is why their properties are CONSTANT and need
    // no signal.
    double sizeMinimum() const { return kBrushSizeRange.minimum; }
    double sizeMaximum() const { return kBrushSizeRange.maximum; }
    double sizeStep() const { return kBrushSizeRange.step; }

signals:
    // Shared by all the changing properties, so a change to one makes QML read the others again as
    // well.
    void brushChanged();

private:
    BrushProperties& m_brush;
    // Kept as a member because the subscribed callback captures this object.
    Subscription m_subscription;
};

} // namespace velisto
