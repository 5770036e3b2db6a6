#include "Views/GradingPanels/TrackballWheelLayer.h"

#include "Views/GradingPanels/LayerBlur.h"
#include "Views/GradingPanels/ResolveControlGestures.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QQuickWindow>
#include <QRadialGradient>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace velisto {
namespace {

QColor rgb(int r, int g, int b, double opacity = 1) {
    QColor colour(r, g, b);
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

using Stops = std::initializer_list<std::pair<double, QColor>>;

void setStops(QGradient& gradient, Stops stops) {
    for (const auto& [at, colour] : stops)
        gradient.setColorAt(at, colour);
}

QRectF circle(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Room around a blurred layer for the blur to spread into, in points.
constexpr double kBlurRoom = 8;

QImage transparentImage(double sidePoints, double pixelRatio) {
    const int side = std::max(1, static_cast<int>(std::ceil(sidePoints * pixelRatio)));
    QImage image(side, side, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void setHueRampStops(QConicalGradient& gradient, double opacity, double saturation, double brightness) {
    for (int k = 0; k <= 120; ++k) {
        const double location = k / 120.0;
        QColor colour = QColor::fromHsvF(static_cast<float>(hueRampHue(location) / 360),
                                         static_cast<float>(saturation), static_cast<float>(brightness));
        colour.setAlphaF(static_cast<float>(opacity));
        // Qt's conical gradient turns counter-clockwise: mirror the ramp.
        gradient.setColorAt(1 - location, colour);
    }
}

TrackballWheelLayer::TrackballWheelLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void TrackballWheelLayer::setRingProgress(double progress) {
    if (m_ringProgress == progress)
        return;
    m_ringProgress = progress;
    emit ringProgressChanged();
    update();
}

void TrackballWheelLayer::setKnobOffset(QPointF offset) {
    if (m_knobOffset == offset)
        return;
    m_knobOffset = offset;
    emit knobOffsetChanged();
    update();
}

void TrackballWheelLayer::setShowsKnob(bool shows) {
    if (m_showsKnob == shows)
        return;
    m_showsKnob = shows;
    emit showsKnobChanged();
    update();
}

void TrackballWheelLayer::renderCache(double outerRadius, double pixelRatio) {
    if (m_cacheRadius == outerRadius && m_cacheRatio == pixelRatio)
        return;
    m_cacheRadius = outerRadius;
    m_cacheRatio = pixelRatio;
    const double s = outerRadius / 98;
    const double discRadius = 80 * s;
    const double side = 2 * (87 * s + kBlurRoom);
    const QPointF c(side / 2, side / 2);

    auto rimStroke = [&](double width, double opacity, double blur) {
        QImage layer = transparentImage(side, pixelRatio);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixelRatio, pixelRatio);
        QConicalGradient ramp(c, 0);
        setHueRampStops(ramp, opacity);
        painter.setPen(QPen(QBrush(ramp), width * s));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle(c, discRadius));
        painter.end();
        return engineBlurred(layer, blur * pixelRatio);
    };
    const QImage glow = rimStroke(3.5, 0.45, 2.5);
    const QImage line = rimStroke(1.8, 1.0, 0.6);

    m_disc = transparentImage(side, pixelRatio);
    QPainter painter(&m_disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelRatio, pixelRatio);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb(11, 12, 13));
    painter.drawEllipse(circle(c, 87 * s));
    QConicalGradient ramp(c, 0);
    setHueRampStops(ramp, 0.5);
    painter.setBrush(QBrush(ramp));
    painter.drawEllipse(circle(c, discRadius));
    QRadialGradient shade(c, discRadius);
    setStops(shade, {{0, rgb(34, 36, 38, 0.95)},
                     {0.35, rgb(29, 31, 33, 0.86)},
                     {0.65, rgb(23, 25, 27, 0.65)},
                     {0.9, rgb(20, 22, 24, 0.4)},
                     {1.0, rgb(20, 22, 24, 0.26)}});
    painter.setBrush(QBrush(shade));
    painter.drawEllipse(circle(c, discRadius));
    painter.resetTransform();
    painter.drawImage(0, 0, glow);
    painter.drawImage(0, 0, line);
    painter.end();
    // The image of the cached disc is placed by its centre.
    m_disc.setDevicePixelRatio(pixelRatio);

    const double knobSide = 10 + 2 * kBlurRoom;
    QImage shadow = transparentImage(knobSide, pixelRatio);
    QPainter knob(&shadow);
    knob.setRenderHint(QPainter::Antialiasing);
    knob.scale(pixelRatio, pixelRatio);
    knob.setPen(Qt::NoPen);
    knob.setBrush(rgb(0, 0, 0, 0.55));
    knob.drawEllipse(circle({knobSide / 2, knobSide / 2}, 5));
    knob.end();
    m_knobShadow = engineBlurred(shadow, 1.5 * pixelRatio);
    m_knobShadow.setDevicePixelRatio(pixelRatio);
}

void TrackballWheelLayer::paintRing(QPainter& painter, QPointF c, double outerRadius) const {
    const double s = outerRadius / 98;
    const double radius = 91 * s;
    auto stroke = [&](QPointF centre, const QBrush& brush, double width, Qt::PenCapStyle cap = Qt::FlatCap) {
        QPen pen(brush, width * s);
        pen.setCapStyle(cap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        return circle(centre, radius);
    };
    painter.drawEllipse(stroke(c + QPointF(0, 1), rgb(255, 255, 255, 0.07), 6.5));
    painter.drawEllipse(stroke(c, rgb(6, 7, 8), 5.5));
    {
        // The groove's shadow shows only inside the groove.
        QPainterPath groove;
        groove.addEllipse(circle(c, radius));
        QPainterPathStroker stroker;
        stroker.setWidth(5.5 * s);
        painter.save();
        painter.setClipPath(stroker.createStroke(groove));
        painter.drawEllipse(stroke(c - QPointF(0, 0.75), rgb(0, 0, 0, 0.8), 5.5));
        painter.restore();
    }
    // Qt's angles turn counter-clockwise in sixteenths of a degree.
    const int start = static_cast<int>(std::lround(-kRingArcStartDegrees * 16));
    const int span = static_cast<int>(std::lround(-ringArcSpanDegrees(m_ringProgress) * 16));
    painter.drawArc(stroke(c + QPointF(0, 1.5 * s), rgb(0, 0, 0, 0.45), 3.5, Qt::RoundCap), start, span);
    const QRectF bounds = circle(c, radius);
    QLinearGradient metal(bounds.left() + 0.1 * bounds.width(), bounds.top(),
                          bounds.left() + 0.8 * bounds.width(), bounds.bottom());
    setStops(metal, {{0, rgb(242, 244, 245)}, {0.6, rgb(195, 199, 202)}, {1.0, rgb(141, 146, 151)}});
    painter.drawArc(stroke(c, QBrush(metal), 3.5, Qt::RoundCap), start, span);
}

void TrackballWheelLayer::paintKnob(QPainter& painter, QPointF at) const {
    const QSizeF shadowSize = m_knobShadow.deviceIndependentSize();
    painter.drawImage(QPointF(at.x() - shadowSize.width() / 2, at.y() + 1.2 - shadowSize.height() / 2),
                      m_knobShadow);
    const QRectF face = circle(at, 4.5);
    QRadialGradient shine(QPointF(face.left() + 0.35 * face.width(), face.top() + 0.28 * face.height()), 7);
    setStops(shine, {{0, rgb(243, 246, 248)},
                     {0.45, rgb(201, 206, 210)},
                     {0.8, rgb(140, 146, 150)},
                     {1.0, rgb(99, 104, 109)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(shine));
    painter.drawEllipse(face);
    painter.setPen(QPen(rgb(0, 0, 0, 0.4), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(face.adjusted(0.25, 0.25, -0.25, -0.25));
}

void TrackballWheelLayer::paint(QPainter* painter) {
    const TrackballGeometry geometry = trackballGeometry(width(), height());
    const double outer = geometry.outerRadius;
    if (outer <= 0)
        return;
    const double s = geometry.scale();
    const QPointF c(geometry.centre.x, geometry.centre.y);
    renderCache(outer, window() ? window()->effectiveDevicePixelRatio() : 1.0);
    painter->setRenderHint(QPainter::Antialiasing);

    QRadialGradient bezel(QPointF(c.x(), c.y() - 0.08 * outer), outer);
    setStops(bezel, {{0.84, rgb(11, 12, 13)},
                     {0.88, rgb(20, 22, 24)},
                     {0.93, rgb(47, 50, 53)},
                     {0.965, rgb(38, 41, 44)},
                     {0.99, rgb(20, 22, 24)},
                     {1.0, rgb(16, 18, 20)}});
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(bezel));
    painter->drawEllipse(circle(c, outer));

    if (m_showsKnob)
        paintRing(*painter, c, outer);

    const QSizeF discSize = m_disc.deviceIndependentSize();
    painter->drawImage(QPointF(c.x() - discSize.width() / 2, c.y() - discSize.height() / 2), m_disc);

    const QColor hair = rgb(176, 182, 187, 0.5);
    painter->fillRect(QRectF(c.x() - 81 * s, c.y() - 0.5, 162 * s, 1), hair);
    painter->fillRect(QRectF(c.x() - 0.5, c.y() - 81 * s, 1, 162 * s), hair);

    if (m_showsKnob) {
        const double r = geometry.innerRadius;
        paintKnob(*painter, QPointF(c.x() + r * m_knobOffset.x(), c.y() + r * m_knobOffset.y()));
    }
}

} // namespace velisto
