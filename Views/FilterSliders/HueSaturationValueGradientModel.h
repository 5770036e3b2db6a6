#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The QML face of the plain hue, saturation and value disc of a colour
// wheel (hueSaturationValueGradient()): the image for the wheel's radius
// and brightness, taken from the shared cache whenever either changes; the
// view showing it stays the same item.
class HueSaturationValueGradientModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY inputsChanged)
    Q_PROPERTY(double brightness READ brightness WRITE setBrightness NOTIFY inputsChanged)
    Q_PROPERTY(velisto::EngineImageHandle image READ image NOTIFY imageChanged)

public:
    explicit HueSaturationValueGradientModel(QObject* parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    double brightness() const { return m_brightness; }
    void setBrightness(double brightness);
    EngineImageHandle image() const { return m_image; }

signals:
    void inputsChanged();
    void imageChanged();

private:
    void remake();

    double m_radius = 200;
    double m_brightness = 1;
    EngineImageHandle m_image;
};

} // namespace velisto
