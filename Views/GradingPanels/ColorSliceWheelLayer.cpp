#include "Views/GradingPanels/ColorSliceWheelLayer.h"

#include "Views/GradingPanels/ColorSlicePanel.h"
#include "Views/GradingPanels/TrackballWheelLayer.h"

#include <QConicalGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace velisto {

ColorSliceWheelLayer::ColorSliceWheelLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void ColorSliceWheelLayer::setCentres(const QList<double>& centres) {
    if (m_centres == centres)
        return;
    m_centres = centres;
    emit centresChanged();
    update();
}

void ColorSliceWheelLayer::setSelectedSlice(int slice) {
    if (m_selectedSlice == slice)
        return;
    m_selectedSlice = slice;
    emit selectedSliceChanged();
    update();
}

void ColorSliceWheelLayer::paint(QPainter* painter) {
    const double r = std::min(width(), height()) / 2;
    if (!(r > 0))
        return;
    const QPointF c(width() / 2, height() / 2);
    const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    QConicalGradient ramp(c, 0);
    setHueRampStops(ramp, 1, 0.8, 0.62);
    painter->setBrush(ramp);
    painter->drawEllipse(disc);

    QRadialGradient glow(c, r);
    glow.setColorAt(0, QColor::fromRgbF(0.62f, 0.62f, 0.62f, 1));
    glow.setColorAt(1, QColor::fromRgbF(0.62f, 0.62f, 0.62f, 0));
    painter->setBrush(glow);
    painter->drawEllipse(disc);

    std::vector<float> centres(m_centres.begin(), m_centres.end());
    const std::optional<std::size_t> selected =
        m_selectedSlice >= 0 ? std::optional(static_cast<std::size_t>(m_selectedSlice)) : std::nullopt;
    const std::vector<double> highlight = sliceHighlightOpacities(centres, selected);
    if (!highlight.empty()) {
        QConicalGradient gradient(c, 0);
        for (int k = 0; k < kSliceWheelStops; ++k) {
            // Qt's conical gradient turns counter-clockwise: mirror the stops.
            gradient.setColorAt(
                1 - k / 120.0,
                QColor::fromRgbF(1, 1, 1, static_cast<float>(highlight[static_cast<std::size_t>(k)])));
        }
        painter->setBrush(gradient);
        painter->drawEllipse(disc);
    }

    for (std::size_t i = 0; i < centres.size(); ++i) {
        const bool isSelected = selected == i;
        const double angle = sliceSpokeAngle(centres[i]) * std::numbers::pi / 180;
        painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, isSelected ? 0.9f : 0.3f), isSelected ? 1.5 : 0.75));
        // Clockwise on screen: y grows downwards.
        painter->drawLine(c, c + QPointF(r * std::cos(angle), r * std::sin(angle)));
    }

    painter->setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.35f), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace velisto
