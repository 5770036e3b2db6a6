/*
 * Connects the wheel's rules to QML. Gestures arrive in coordinates of the square, become offsets
 * from its centre and go to the wheel, whose callback emits change; colourChanged follows once the
 * wheel holds its new state. Setting the colour from outside emits colourChanged alone. The disc
 * image depends on radius and brightness, so both setters render it again before signalling.
 */
#include "Views/CompactEditor/Controls/ColourWheelModel.h"

#include "Views/FilterControls/HueSaturationDisc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velisto {

ColourWheelModel::ColourWheelModel(QObject* parent)
    : QObject(parent),
      m_wheel({}, RGB{1, 1, 1}, [this](const HSV& hsv) { emit change(hsv.h, hsv.s, hsv.v); }),
      m_pan(0,
            [this](const PanRecognizer::Event& event) {
                // Every phase other than these two ends the drag.
                if (event.phase == GesturePhase::began || event.phase == GesturePhase::changed)
                    dragMoved(offsetOf(event.location));
                else
                    dragEnded();
            }),
      m_doubleTap({.count = 2}, [this](GesturePoint point) {
          // The distance is measured from the knob, not from the wheel's centre. With radius 200
          // and the knob at offset (0, -50), a tap at (100, 60) lies 10 away and counts; one at
          // (100, 65) lies 15 away and doesn't.
          const QPointF fromKnob = offsetOf(point) - knobOffset();
          if (std::hypot(fromKnob.x(), fromKnob.y()) <= knobHitRadius)
              doubleTapKnob();
      }) {
    m_gestures.set().add(m_pan);
    m_gestures.set().add(m_doubleTap);
    renderDisc();
}

QPointF ColourWheelModel::offsetOf(GesturePoint point) const {
    return {point.x - radius() / 2, point.y - radius() / 2};
}

void ColourWheelModel::renderDisc() {
    m_disc = hueSaturationDisc(radius(), brightness());
}

void ColourWheelModel::setRadius(double radius) {
    if (radius == m_wheel.config().radius)
        return;
    m_wheel.config().radius = radius;
    renderDisc();
    emit configChanged();
    // knobOffset scales with the radius but notifies through colourChanged, so both signals are
    // needed.
    emit colourChanged();
}

void ColourWheelModel::setBrightness(double brightness) {
    if (brightness == m_wheel.config().brightness)
        return;
    m_wheel.config().brightness = brightness;
    renderDisc();
    emit configChanged();
}

void ColourWheelModel::setIsActive(bool active) {
    if (active == m_wheel.config().isActive)
        return;
    m_wheel.config().isActive = active;
    emit configChanged();
}

void ColourWheelModel::setScope(QObject* scope) {
    if (scope == m_scope)
        return;
    m_scope = scope;
    m_wheel.config().scope = scope;
    emit configChanged();
}

QColor ColourWheelModel::colour() const {
    const RGB& c = m_wheel.colour();
    return QColor::fromRgbF(float(std::clamp(c.r, 0.0, 1.0)), float(std::clamp(c.g, 0.0, 1.0)),
                            float(std::clamp(c.b, 0.0, 1.0)));
}

void ColourWheelModel::setColour(const QColor& colour) {
    const RGB value{colour.redF(), colour.greenF(), colour.blueF()};
    if (value == m_wheel.colour())
        return;
    m_wheel.setColour(value);
    emit colourChanged();
}

QPointF ColourWheelModel::knobOffset() const {
    const WheelPosition knob = m_wheel.knob();
    // The inverse of wheelPosition(): with radius 200, saturation 0.5 and hue 90 give distance 50
    // and the offset (0, -50).
    const double distance = knob.saturation * radius() * 0.5;
    const double angle = knob.hue * std::numbers::pi / 180;
    // Hue grows counter-clockwise; view y grows downwards.
    return {distance * std::cos(angle), -distance * std::sin(angle)};
}

void ColourWheelModel::appear() {
    m_wheel.appear();
    emit colourChanged();
}

void ColourWheelModel::dragMoved(QPointF offset) {
    // The wheel ignores an inactive drag by itself; this check also holds back colourChanged.
    if (!isActive())
        return;
    m_wheel.dragMoved({0, 0}, {offset.x(), offset.y()});
    emit colourChanged();
}

void ColourWheelModel::dragEnded() {
    m_wheel.dragEnded();
    emit colourChanged();
}

void ColourWheelModel::doubleTapKnob() {
    m_wheel.doubleTap();
    emit colourChanged();
}

} // namespace velisto
