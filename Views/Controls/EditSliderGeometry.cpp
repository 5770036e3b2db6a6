/*
 * Hands the Qt-free track functions to QML, converting their optional, span and struct results
 * into variant maps and lists. It holds no state and adds no geometry rules of its own.
 */
#include "Views/Controls/EditSliderGeometry.h"

#include "Views/Controls/EditSliderTrack.h"

#include <QColor>

namespace velisto {

QVariantMap EditSliderGeometry::progressFill(double trackWidth, double value, double lower,
                                             double upper) const {
    const auto fill = velisto::progressFill(trackWidth, value, lower, upper);
    // With no fill, all three keys are still present, with zeros for the numbers, so QML can bind
    // to them without checking.
    return {
        {"visible", fill.has_value()}, {"x", fill ? fill->offset : 0.0}, {"width", fill ? fill->width : 0.0}};
}

double EditSliderGeometry::thumbOffset(double trackWidth, double value, double lower, double upper) const {
    // The qualification is needed: the member hides the free function of the same name, and a
    // plain call would call itself without end.
    return velisto::thumbOffset(trackWidth, value, lower, upper);
}

double EditSliderGeometry::valueAt(double offset, double trackWidth, double lower, double upper,
                                   double steps) const {
    return velisto::valueAt(offset, trackWidth, lower, upper, steps);
}

QVariantList EditSliderGeometry::gradientStops(const QString& name) const {
    // Stays empty for an unknown name, which then gives an empty list.
    std::span<const GradientStop> stops;
    if (name == QLatin1String("temperature"))
        stops = temperatureGradient();
    else if (name == QLatin1String("tint"))
        stops = tintGradient();
    else if (name == QLatin1String("hue"))
        stops = hueGradient();
    QVariantList list;
    for (const GradientStop& stop : stops)
        list.append(QVariantMap{{"position", stop.location},
                                {"color", QColor::fromRgbF(stop.red, stop.green, stop.blue, stop.alpha)}});
    return list;
}

} // namespace velisto
