#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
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

public:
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
    mutable ColourWheel m_wheel;
    QPointer<QObject> m_scope;
    EngineImageHandle m_disc;
    void renderDisc();
};

} // namespace velisto
