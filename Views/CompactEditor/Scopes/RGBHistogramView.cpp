#include "Views/CompactEditor/Scopes/RGBHistogramView.h"

#include "Views/CompactEditor/Scopes/HistogramGeometry.h"

#include <QPainter>
#include <QPainterPath>

namespace velisto {

namespace {

std::vector<float> floats(const QList<qreal>& values) {
    return {values.begin(), values.end()};
}

void drawCurve(QPainter* painter, const std::vector<CurvePoint>& points, QColor colour, double fillOpacity) {
    if (points.empty())
        return;
    QPainterPath path(QPointF(points.front().x, points.front().y));
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    QColor fill = colour;
    fill.setAlphaF(fillOpacity);
    painter->fillPath(path, fill);
    painter->strokePath(path, QPen(colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

RGBHistogramView::RGBHistogramView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void RGBHistogramView::setChannel(QList<qreal>& channel, const QList<qreal>& values) {
    if (channel == values)
        return;
    channel = values;
    emit channelsChanged();
    update();
}

void RGBHistogramView::setDrawAuxiliary(bool on) {
    if (m_drawAuxiliary == on)
        return;
    m_drawAuxiliary = on;
    emit drawAuxiliaryChanged();
    update();
}

bool RGBHistogramView::hasLuminanceCurve() const {
    return !luminanceCurve(floats(m_red), floats(m_green), floats(m_blue), 1, 1).empty();
}

void RGBHistogramView::paint(QPainter* painter) {
    const double w = width();
    const double h = height();
    // The system red, green and blue.
    drawCurve(painter, channelCurve(floats(m_red), w, h), QColor(255, 59, 48), 0.2);
    drawCurve(painter, channelCurve(floats(m_green), w, h), QColor(52, 199, 89), 0.2);
    drawCurve(painter, channelCurve(floats(m_blue), w, h), QColor(0, 122, 255), 0.2);
    drawCurve(painter, luminanceCurve(floats(m_red), floats(m_green), floats(m_blue), w, h), Qt::white, 0.12);
    if (!m_drawAuxiliary)
        return;
    QPen guide(QColor(255, 255, 255, 64), 1, Qt::CustomDashLine, Qt::FlatCap);
    guide.setDashPattern({2, 2});
    painter->setPen(guide);
    for (double fraction : kHistogramGuides)
        painter->drawLine(QPointF(w * fraction, 0), QPointF(w * fraction, h));
}

} // namespace velisto
