#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"

#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// Blurs a grabbed picture of an item with the image engine, for views that
// draw a blurred copy of what lies under or inside them (the tutorial
// backdrop, the panel's variable blur). No GPU layer effects: the view grabs
// its item (grabToImage) and hands the picture here; `image` is the lazy
// recipe a GpuImageViewView renders.
//
// `variable` false: a Gaussian blur of `radius` points at `scale` pixels per
// point. `variable` true: the engine's "VariableBlur" with the arguments in
// this order: radius, maxSampleCount, the mask (its red channel, drawn at
// the picture's size), the size, and the direction of the first pass
// (`vertical`); the second pass takes the other one.
class ItemBlurModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY configChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY configChanged)
    Q_PROPERTY(bool variable READ variable WRITE setVariable NOTIFY configChanged)
    Q_PROPERTY(int maxSampleCount READ maxSampleCount WRITE setMaxSampleCount NOTIFY configChanged)
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY configChanged)
    Q_PROPERTY(velisto::EngineImageHandle image READ image NOTIFY imageChanged)

public:
    explicit ItemBlurModel(QObject* parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    double scale() const { return m_scale; }
    void setScale(double scale);
    bool variable() const { return m_variable; }
    void setVariable(bool variable);
    int maxSampleCount() const { return m_maxSampleCount; }
    void setMaxSampleCount(int count);
    bool vertical() const { return m_vertical; }
    void setVertical(bool vertical);
    EngineImageHandle image() const { return m_image; }

    // A grabbed picture (QQuickItemGrabResult.image).
    Q_INVOKABLE void setSource(const QImage& picture);
    Q_INVOKABLE void setMask(const QImage& mask);

    // A picture as an engine image (premultiplied RGBA8); null for none.
    static ImagePtr engineImage(const QImage& picture);

signals:
    void configChanged();
    void imageChanged();

private:
    void rebuild();

    double m_radius = 10;
    double m_scale = 1;
    bool m_variable = false;
    int m_maxSampleCount = 16;
    bool m_vertical = false;
    ImagePtr m_source;
    ImagePtr m_mask;
    EngineImageHandle m_image;
};

} // namespace velisto
