#include "Views/FilterControls/ChannelChips.h"
#include "Platform/ImageCore/ColorSpace.h"

#include <algorithm>

namespace velisto {

QColor namedColor(NamedColor color) {
    switch (color) {
    case NamedColor::red:
        return QColor(0xff, 0x3b, 0x30);
    case NamedColor::orange:
        return QColor(0xff, 0x95, 0x00);
    case NamedColor::yellow:
        return QColor(0xff, 0xcc, 0x00);
    case NamedColor::green:
        return QColor(0x34, 0xc7, 0x59);
    case NamedColor::cyan:
        return QColor(0x32, 0xad, 0xe6);
    case NamedColor::blue:
        return QColor(0x00, 0x7a, 0xff);
    case NamedColor::purple:
        return QColor(0xaf, 0x52, 0xde);
    case NamedColor::pink:
        return QColor(0xff, 0x2d, 0x55);
    case NamedColor::white:
        break;
    }
    return QColor(Qt::white);
}

double swatchSaturation(double currentValue) {
    return std::clamp(currentValue + 1, 0.0, 2.0);
}

QColor saturated(const QColor& color, double amount) {
    const double r = color.redF(), g = color.greenF(), b = color.blueF();
    const double luma = kRec709Luma[0] * r + kRec709Luma[1] * g + kRec709Luma[2] * b;
    const auto mix = [&](double c) { return std::clamp(luma + (c - luma) * amount, 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(mix(r)), static_cast<float>(mix(g)),
                            static_cast<float>(mix(b)), color.alphaF());
}

namespace {
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}
} // namespace

ChipRing desatchRing(bool selected, bool modified, const QColor& swatch) {
    if (selected)
        return {withAlpha(Qt::white, 0.9), 1.5};
    if (modified)
        return {swatch, 1.5};
    return {withAlpha(Qt::white, 0.2), 1};
}

ChipRing tetraRing(bool selected, bool edited, const QColor& own) {
    if (selected)
        return {withAlpha(Qt::white, 0.9), 1.5};
    if (edited)
        return {withAlpha(own, 0.3), 1.5};
    return {withAlpha(Qt::white, 0.2), 1};
}

double pickerOpacity(bool focusModeEnabled, bool focusModeActive) {
    return focusModeEnabled && focusModeActive ? 0.01 : 1.0;
}

} // namespace velisto
