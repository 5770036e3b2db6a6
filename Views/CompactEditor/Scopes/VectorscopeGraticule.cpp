/*
 * Paints the static overlay of the vectorscope and tells QML where to put the icon beside it.
 * Nothing is stored: painting and the two icon getters each ask vectorscopeGeometry() again for
 * the current item size, so they agree as long as they read the same width and height. A resize
 * emits geometryUpdated, which makes QML bindings read the icon getters again. Within paint() the
 * order of the calls is the stacking order, from the dashed lines at the bottom to the cross on
 * top.
 */
#include "Views/CompactEditor/Scopes/VectorscopeGraticule.h"

#include "Views/CompactEditor/Scopes/ScopeGeometry.h"

#include <QConicalGradient>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace velisto {

namespace {

QColor colourOf(const std::array<double, 3>& rgb, double alpha = 1) {
    return QColor::fromRgbF(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                            static_cast<float>(rgb[2]), static_cast<float>(alpha));
}

QPointF toQt(ScopePoint p) {
    return {p.x, p.y};
}

} // namespace

VectorscopeGraticule::VectorscopeGraticule(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QPointF VectorscopeGraticule::iconCentre() const {
    return toQt(vectorscopeGeometry(width(), height()).iconCentre);
}

double VectorscopeGraticule::iconSide() const {
    return vectorscopeGeometry(width(), height()).iconSide;
}

void VectorscopeGraticule::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The icon values depend on width and height alone, so a mere move of the item sends no
    // signal.
    if (newGeometry.size() != oldGeometry.size())
        emit geometryUpdated();
}

void VectorscopeGraticule::paint(QPainter* painter) {
    const VectorscopeGeometry g = vectorscopeGeometry(width(), height());
    // Written as a negation so that a NaN stops here too, before the divisions by the line width
    // below.
    if (!(g.g > 0))
        return;
    const QPointF centre(g.cx, g.cy);

    // The round cap lengthens each dash by half a line width at both ends and shortens the gap by
    // as much.
    QPen dashed(QColor::fromRgbF(1, 1, 1, 0.2), g.targetLineWidth, Qt::CustomDashLine, Qt::RoundCap,
                Qt::MiterJoin);
    // Qt's dash lengths are in line widths.
    dashed.setDashPattern({g.dash / g.targetLineWidth, g.dash / g.targetLineWidth});
    painter->setPen(dashed);
    for (const VectorscopeTarget& target : vectorscopeTargets())
        painter->drawLine(centre, toQt(g.onRing(target.angleDegrees)));

    painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.78), g.skinLineWidth, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(centre, toQt(g.onRing(kSkinToneAngleDegrees)));

    // QConicalGradient runs counter-clockwise from its angle: mirror the
    // clockwise stops.
    QConicalGradient ring(centre, 0);
    // A stop at 0.25 goes to 0.75, which is 270 degrees counter-clockwise and so a quarter turn
    // clockwise from three o'clock.
    for (const RingStop& stop : vectorscopeRingStops())
        ring.setColorAt(1 - stop.location, colourOf(stop.rgb));
    painter->setPen(QPen(QBrush(ring), g.ringLineWidth, Qt::SolidLine, Qt::RoundCap));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(centre, g.ringRadius, g.ringRadius);

    // The dots come after the ring because they sit on it and must cover its line.
    painter->setPen(Qt::NoPen);
    for (const VectorscopeTarget& target : vectorscopeTargets()) {
        painter->setBrush(colourOf(target.rgb));
        painter->drawEllipse(toQt(g.onRing(target.angleDegrees)), g.dotRadius, g.dotRadius);
    }

    painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.86), g.crossLineWidth, Qt::SolidLine, Qt::SquareCap));
    // The square cap carries each arm half a line width past crossArm.
    painter->drawLine(centre - QPointF(g.crossArm, 0), centre + QPointF(g.crossArm, 0));
    painter->drawLine(centre - QPointF(0, g.crossArm), centre + QPointF(0, g.crossArm));
}

} // namespace velisto
