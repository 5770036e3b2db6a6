#pragma once

#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QConicalGradient;

namespace velisto {

// The hue ramp's 121 stops as a gradient over `gradient` (a conical one,
// which runs counter-clockwise, gets them mirrored so that they run
// clockwise from 3 o'clock), each colour at `opacity`, `saturation` and
// `brightness`. The slice wheel uses the same ramp, darker.
void setHueRampStops(QConicalGradient& gradient, double opacity, double saturation = 1,
                     double brightness = 1);

// The trackball wheel drawn like a hardware grading panel's: bezel, progress
// ring, hue disc with its glowing rim, crosshair and knob. It draws only the
// values it is given; the touches belong to TrackballWheelControl. The
// layers that do not move (and need the engine's blur) are cached per size.
class TrackballWheelLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double ringProgress READ ringProgress WRITE setRingProgress NOTIFY ringProgressChanged)
    Q_PROPERTY(QPointF knobOffset READ knobOffset WRITE setKnobOffset NOTIFY knobOffsetChanged)
    Q_PROPERTY(bool showsKnob READ showsKnob WRITE setShowsKnob NOTIFY showsKnobChanged)

public:
    explicit TrackballWheelLayer(QQuickItem* parent = nullptr);

    double ringProgress() const { return m_ringProgress; }
    void setRingProgress(double progress);
    QPointF knobOffset() const { return m_knobOffset; }
    void setKnobOffset(QPointF offset);
    bool showsKnob() const { return m_showsKnob; }
    void setShowsKnob(bool shows);

    void paint(QPainter* painter) override;

signals:
    void ringProgressChanged();
    void knobOffsetChanged();
    void showsKnobChanged();

private:
    void renderCache(double outerRadius, double pixelRatio);
    void paintRing(QPainter& painter, QPointF centre, double outerRadius) const;
    void paintKnob(QPainter& painter, QPointF at) const;

    double m_ringProgress = 0;
    QPointF m_knobOffset;
    bool m_showsKnob = true;
    // Cached layers: the disc with its rim (centred) and the knob's shadow.
    double m_cacheRadius = -1;
    double m_cacheRatio = 0;
    QImage m_bezel;
    QImage m_disc;
    QImage m_knobShadow;
};

} // namespace velisto
