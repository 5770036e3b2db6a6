#include "Views/FilterControls/ColorGradeColorPickerModel.h"

#include "Views/FilterControls/HueSaturationDisc.h"

#include "Platform/ImageCore/FilterRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velisto {
namespace {

// The rings around the wheel are drawn at this brightness.
constexpr double kRingBrightness = 3;

} // namespace

HSV wheelColor(QPointF centre, QPointF touch, double radius, double brightness) {
    const double dx = touch.x() - centre.x();
    const double dy = centre.y() - touch.y();
    double angle = std::atan2(dy, dx);
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    double hue = angle * 180 / std::numbers::pi;
    if (hue >= 360)
        hue -= 360;
    const double saturation = radius > 0 ? std::min(1.0, std::hypot(dx, dy) / (radius * 0.5)) : 0;
    return {hue, saturation, brightness};
}

QPointF knobOffset(const RGB& colour, double radius) {
    const HSV hsv = colour.toHSV();
    const double distance = radius / 2 * std::clamp(hsv.s, 0.0, 1.0);
    const double angle = std::max(0.0, hsv.h) * std::numbers::pi / 180;
    return {distance * std::cos(angle), -distance * std::sin(angle)};
}

ColorGradeColorPickerModel::ColorGradeColorPickerModel(QObject* parent) : QObject(parent) {}

void ColorGradeColorPickerModel::configure(Binding<RGB> colour, Options options) {
    const bool sizeChanged = options.radius != m_options.radius ||
                             options.brightness != m_options.brightness ||
                             options.padding != m_options.padding;
    m_colour = std::move(colour);
    m_options = std::move(options);
    if (sizeChanged || m_disc.isNull()) {
        renderImages();
        emit configChanged();
    }
    refresh();
}

void ColorGradeColorPickerModel::refresh() {
    const RGB current = m_colour.get ? m_colour.get() : RGB{1, 1, 1};
    if (current == m_shown)
        return;
    m_shown = current;
    emit colorChanged();
}

QColor ColorGradeColorPickerModel::color() const {
    return QColor::fromRgbF(static_cast<float>(std::clamp(m_shown.r, 0.0, 1.0)),
                            static_cast<float>(std::clamp(m_shown.g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(m_shown.b, 0.0, 1.0)));
}

void ColorGradeColorPickerModel::renderImages() {
    // The disc under the knob, at the picker's brightness, softened by 1 point.
    const ImagePtr sharp = hueSaturationDisc(m_options.radius, m_options.brightness);
    const auto soft = sharp ? FilterRegistry::shared().apply("CIGaussianBlur",
                                                             {{"inputImage", sharp}, {"inputRadius", 1.0}})
                            : Expected<ImagePtr>(ImagePtr());
    m_disc = soft && *soft ? (*soft)->cropped(sharp->extent()) : sharp;
    m_glow = hueSaturationRing(m_options.radius, kRingBrightness, 0.6 * m_options.padding, m_options.padding);
    m_ring = hueSaturationRing(m_options.radius, kRingBrightness, 0.7 * m_options.padding, 2);
}

void ColorGradeColorPickerModel::dragging(bool isDragging) const {
    if (const auto report = m_options.onDragging)
        report(isDragging);
}

void ColorGradeColorPickerModel::setDragging(bool dragging) {
    if (m_isDragging == dragging)
        return;
    m_isDragging = dragging;
    emit draggingChanged();
}

void ColorGradeColorPickerModel::dragChanged(QPointF point) {
    if (!m_options.isActive)
        return;
    const HSV picked = wheelColor({0, 0}, point, m_options.radius, m_options.brightness);
    // Through a copy: the write may reconfigure this picker, replacing the binding.
    if (const auto set = m_colour.set)
        set(picked.toRGB());
    refresh();
    if (m_options.onChange)
        m_options.onChange(picked);
    dragging(true);
    setDragging(true);
}

void ColorGradeColorPickerModel::dragEnded() {
    if (!m_options.isActive || !m_isDragging)
        return;
    dragging(false);
    setDragging(false);
}

void ColorGradeColorPickerModel::doubleTapKnob() {
    dragging(true);
    if (const auto set = m_colour.set)
        set(RGB{1, 1, 1});
    refresh();
    dragging(false);
}

} // namespace velisto
