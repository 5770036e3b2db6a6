#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "GradingTools/Values/ColorValues.h"
#include "TuCommon/Binding.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velisto {

// The hue and saturation of a touch on a wheel of diameter `radius`: the
// angle about the centre (0 to the right, counter-clockwise on screen, in
// degrees 0 <= h < 360) and the distance over the rim's (radius / 2),
// capped at 1. `touch` and `centre` are in screen coordinates (y down).
HSV wheelColor(QPointF centre, QPointF touch, double radius, double brightness);
// Where the knob of `colour` sits relative to the centre, in screen
// coordinates: saturation x radius / 2 away at the colour's hue.
QPointF knobOffset(const RGB& colour, double radius);

// The colour picker of the colour-grade controls: a disc with a knob, bound
// to one colour. A drag (only while active) writes the colour of the touch
// at the picker's brightness on every change, reporting dragging true each
// time and false once at the end; a double tap on the knob writes white
// (active or not), bracketed by true and false. Showing the picker writes
// nothing. Main thread only.
class ColorGradeColorPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its row or panel")
    Q_PROPERTY(double radius READ radius NOTIFY configChanged)
    Q_PROPERTY(double padding READ padding NOTIFY configChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)
    // The knob's centre relative to the wheel's centre.
    Q_PROPERTY(QPointF knobOffset READ knobPosition NOTIFY colorChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY draggingChanged)
    Q_PROPERTY(velisto::EngineImageHandle disc READ disc NOTIFY configChanged)
    // The two rings at brightness 3: a soft glow and a sharp ring.
    Q_PROPERTY(velisto::EngineImageHandle glow READ glow NOTIFY configChanged)
    Q_PROPERTY(velisto::EngineImageHandle ring READ ring NOTIFY configChanged)

public:
    struct Options {
        double radius = 220;
        bool isActive = true;
        double brightness = 1;
        double padding = 8;
        std::function<void(const HSV&)> onChange;
        std::function<void(bool)> onDragging;
    };

    explicit ColorGradeColorPickerModel(QObject* parent = nullptr);

    void configure(Binding<RGB> colour, Options options);
    // Re-reads the bound colour after a change from outside.
    void refresh();

    double radius() const { return m_options.radius; }
    double padding() const { return m_options.padding; }
    QColor color() const;
    QPointF knobPosition() const { return knobOffset(m_shown, m_options.radius); }
    bool isDragging() const { return m_isDragging; }
    EngineImageHandle disc() const { return m_disc; }
    EngineImageHandle glow() const { return m_glow; }
    EngineImageHandle ring() const { return m_ring; }

    // A drag at `point` relative to the wheel's centre.
    Q_INVOKABLE void dragChanged(QPointF point);
    Q_INVOKABLE void dragEnded();
    Q_INVOKABLE void doubleTapKnob();

signals:
    void configChanged();
    void colorChanged();
    void draggingChanged();

private:
    void setDragging(bool dragging);
    void renderImages();
    void dragging(bool isDragging) const;

    Binding<RGB> m_colour;
    Options m_options;
    RGB m_shown{1, 1, 1};
    bool m_isDragging = false;
    EngineImageHandle m_disc;
    EngineImageHandle m_glow;
    EngineImageHandle m_ring;
};

} // namespace velisto
