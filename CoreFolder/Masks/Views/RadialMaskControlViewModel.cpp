#include "CoreFolder/Masks/Views/RadialMaskControlViewModel.h"

namespace velisto {

RadialMaskControlViewModel::RadialMaskControlViewModel(ValueBinding<ImageMaskItem::RadialData> data,
                                                       QObject* parent)
    : QObject(parent), m_control(std::make_unique<RadialMaskControl>(std::move(data))) {
    m_control->onControlStateChanged = [this](bool dragging) { emit controlStateChanged(dragging); };
    m_control->onVisibilityChanged = [this](MaskVisibility) { emit visibilityChanged(); };
    m_control->onEditingReloaded = [this] { emit geometryChanged(); };
}

QPointF RadialMaskControlViewModel::center() const {
    const PointF c = m_control->editing().points.center;
    return {c.x, c.y};
}

void RadialMaskControlViewModel::appear(double width, double height) {
    m_control->appear({width, height});
}

void RadialMaskControlViewModel::setViewSize(double width, double height) {
    m_control->setViewSize({width, height});
}

void RadialMaskControlViewModel::dragChanged(double startX, double startY, double x, double y) {
    m_control->dragChanged({startX, startY}, {x, y});
    emit geometryChanged();
}

void RadialMaskControlViewModel::dragEnded() {
    m_control->dragEnded();
}

void RadialMaskControlViewModel::tap() {
    m_control->singleTap();
}

void RadialMaskControlViewModel::doubleTap() {
    m_control->doubleTap();
}

} // namespace velisto
