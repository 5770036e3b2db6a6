#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "Platform/UI/GestureArea.h"
#include "Views/CompactEditor/Controls/ColourWheel.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML face of a ColourWheel: the bound colour (`colour`, written back
// by every change the wheel makes and reported by `change`), the knob's
// offset from the centre and the disc image at the wheel's brightness.
// Touches reach `gestures` (a GestureArea over the wheel's square, `radius`
// points on a side): a drag from touch-down anywhere, and a double tap,
// which counts on the knob's 24-point circle only.
class ColourWheelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY configChanged)
    Q_PROPERTY(double brightness READ brightness WRITE setBrightness NOTIFY configChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY configChanged)
    Q_PROPERTY(QObject* scope READ scope WRITE setScope NOTIFY configChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)
    Q_PROPERTY(QPointF knobOffset READ knobOffset NOTIFY colourChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY colourChanged)
    Q_PROPERTY(velisto::EngineImageHandle disc READ disc NOTIFY configChanged)
    Q_PROPERTY(velisto::GestureSetModel* gestures READ gestures CONSTANT)

public:
    static constexpr double knobHitRadius = 12;

    explicit ColourWheelModel(QObject* parent = nullptr);

    double radius() const { return m_wheel.config().radius; }
    void setRadius(double radius);
    double brightness() const { return m_wheel.config().brightness; }
    void setBrightness(double brightness);
    bool isActive() const { return m_wheel.config().isActive; }
    void setIsActive(bool active);
    QObject* scope() const { return m_scope; }
    void setScope(QObject* scope);
    QColor colour() const;
    void setColour(const QColor& colour);
    QPointF knobOffset() const;
    bool isDragging() const { return m_wheel.isDragging(); }
    EngineImageHandle disc() const { return m_disc; }
    GestureSetModel* gestures() { return &m_gestures; }

    Q_INVOKABLE void appear();
    // A drag at `offset` from the wheel's centre.
    Q_INVOKABLE void dragMoved(QPointF offset);
    Q_INVOKABLE void dragEnded();
    Q_INVOKABLE void doubleTapKnob();

signals:
    void change(double hue, double saturation, double value);
    void configChanged();
    void colourChanged();

private:
    void renderDisc();
    // A point of the wheel's square as an offset from its centre.
    QPointF offsetOf(GesturePoint point) const;

    mutable ColourWheel m_wheel;
    QPointer<QObject> m_scope;
    EngineImageHandle m_disc;
    GestureSetModel m_gestures;
    PanRecognizer m_pan;
    TapRecognizer m_doubleTap;
};

} // namespace velisto
