/*
 * Every setter goes through one write routine, which stores the value, signals observers and then
 * runs the single hook. The text and preview helpers are pure functions of the values handed to
 * them, so a panel has to call them again after a change.
 */
#include "CoreFolder/Masks/BrushProperties.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

template <class T>
bool differs(T a, T b) {
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(a) || std::isnan(b))
            return true;
    return a != b;
}

} // namespace

template <class T>
void BrushProperties::write(T& field, T value, BrushProperty property) {
    const bool changed = differs(field, value);
    // Stored before anyone is told, so a callback that reads the settings back sees the new value.
    field = value;
    if (changed)
        m_changed.send(property);
    if (onPropertiesChanged)
        onPropertiesChanged();
}

void BrushProperties::setBrushSize(double size) {
    write(m_brushSize, size, BrushProperty::brushSize);
}
void BrushProperties::setBrushOpacity(float opacity) {
    write(m_brushOpacity, opacity, BrushProperty::brushOpacity);
}
void BrushProperties::setBrushSoftness(float softness) {
    write(m_brushSoftness, softness, BrushProperty::brushSoftness);
}
void BrushProperties::setEraseMode(bool erase) {
    write(m_isEraseMode, erase, BrushProperty::isEraseMode);
}

Subscription BrushProperties::onChange(std::function<void(BrushProperty)> callback) const {
    return m_changed.connect([callback = std::move(callback)](BrushProperty p) { callback(p); });
}

std::string brushSizeText(double size) {
    return std::to_string(static_cast<long long>(std::trunc(size)));
}

std::string brushPercentText(float fraction) {
    constexpr double kEpsilon = 1e-4;
    const double percent = static_cast<double>(fraction) * 100;
    return std::to_string(
               static_cast<long long>(std::trunc(percent + (percent >= 0 ? kEpsilon : -kEpsilon)))) +
           "%";
}

BrushPreview BrushPreview::of(const BrushProperties& brush) {
    BrushPreview preview;
    // Size 290 gives 17.4 points; sizes up to 100 all stay at 6.
    preview.diameter = std::max(brush.brushSize() / 500 * 30, 6.0);
    preview.isRed = brush.isEraseMode();
    const double base = brush.isEraseMode() ? 0.6 : brush.brushOpacity();
    const double softness = brush.brushSoftness();
    // At the defaults, opacity 0.75 and softness 0.4, the middle stop is about 0.75 x 0.6 = 0.45;
    // softness of 0.1 or less keeps full opacity out to 0.95.
    if (brush.brushSoftness() > 0.1f)
        preview.stops = {{0, base}, {0.7, base * (1 - softness)}, {1, 0}};
    else
        preview.stops = {{0, base}, {0.95, base}, {1, 0}};
    return preview;
}

} // namespace velisto
