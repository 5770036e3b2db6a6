/*
 * Keeps a disc image in step with a radius and a brightness, fetching it once at construction for
 * the defaults and again after each real change.
 */
#include "Views/FilterSliders/HueSaturationValueGradientModel.h"

#include "Views/FilterControls/HueSaturationDisc.h"

namespace velisto {

HueSaturationValueGradientModel::HueSaturationValueGradientModel(QObject* parent) : QObject(parent) {
    remake();
}

void HueSaturationValueGradientModel::setRadius(double radius) {
    if (radius == m_radius)
        return;
    m_radius = radius;
    // Sent before remake(), so a listener that reads image here still gets the previous one.
    emit inputsChanged();
    remake();
}

void HueSaturationValueGradientModel::setBrightness(double brightness) {
    if (brightness == m_brightness)
        return;
    m_brightness = brightness;
    emit inputsChanged();
    remake();
}

void HueSaturationValueGradientModel::remake() {
    const EngineImageHandle image = hueSaturationValueGradient(m_radius, m_brightness);
    // An equal handle means the view need not reload.
    if (image == m_image)
        return;
    m_image = image;
    emit imageChanged();
}

} // namespace velisto
