/*
 * Turns touches on a colour disc into a colour and reports drags and double taps to a callback.
 * wheelPosition() derives hue and saturation, the configured brightness completes the HSV, and
 * knob() goes the other way for drawing. appear() must run before a double tap has a stored colour
 * to restore. While inactive, drags change and send nothing.
 */
#include "Views/CompactEditor/Controls/ColourWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velisto {

WheelPosition wheelPosition(ViewPoint centre, ViewPoint touch, double radius) {
    // The y difference is flipped because view y grows downwards. With radius 200, a touch 50
    // straight above the centre gives hue 90 and, as 50 / 100, saturation 0.5.
    double angle = std::atan2(centre.y - touch.y, touch.x - centre.x);
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    const double distance = std::hypot(centre.x - touch.x, centre.y - touch.y);
    const double full = radius * 0.5;
    return {angle * 180 / std::numbers::pi, full > 0 ? std::min(distance / full, 1.0) : 1.0};
}

PassthroughSubject<ColourWheelDrag>& colorWheelDraggingSubject() {
    static PassthroughSubject<ColourWheelDrag> subject;
    return subject;
}

ColourWheel::ColourWheel(Config config, RGB colour, std::function<void(const HSV&)> onChange)
    : m_config(config), m_colour(colour), m_onChange(std::move(onChange)) {}

WheelPosition ColourWheel::knob() const {
    const HSV hsv = m_colour.toHSV();
    // A grey has hue -1 (no hue): it sits at the centre, drawn grey.
    return {std::max(hsv.h, 0.0), hsv.s};
}

void ColourWheel::appear() {
    // A later appearance must not replace the restore colour with an edited one.
    if (m_initial)
        return;
    const HSV hsv = m_colour.toHSV();
    m_colour = HSV{hsv.h, hsv.s, m_config.brightness}.toRGB();
    m_initial = m_colour;
}

void ColourWheel::dragMoved(ViewPoint centre, ViewPoint touch) {
    if (!m_config.isActive)
        return;
    colorWheelDraggingSubject().send({m_config.scope, true});
    const WheelPosition at = wheelPosition(centre, touch, m_config.radius);
    const HSV hsv{at.hue, at.saturation, m_config.brightness};
    m_colour = hsv.toRGB();
    if (m_onChange)
        m_onChange(hsv);
    m_isDragging = true;
}

void ColourWheel::dragEnded() {
    if (!m_config.isActive)
        return;
    m_isDragging = false;
    colorWheelDraggingSubject().send({m_config.scope, false});
}

void ColourWheel::doubleTap() {
    // Before appear() nothing is stored, so the current colour stays, yet the callback still runs.
    m_colour = m_initial.value_or(m_colour);
    const HSV hsv = m_colour.toHSV();
    if (m_onChange)
        m_onChange(HSV{hsv.h, hsv.s, m_config.brightness});
}

} // namespace velisto
