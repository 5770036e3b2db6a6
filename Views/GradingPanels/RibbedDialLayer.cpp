/*
 * Paints the dial as a stack in which order matters: a light lower rim, then the background, ribs,
 * end shading and inner shadows clipped to the capsule, and the outline on top. Setting the
 * pattern offset only stores it and schedules a repaint; the rib positions are worked out afresh
 * in each paint.
 */
#include "Views/GradingPanels/RibbedDialLayer.h"

#include "Views/GradingPanels/ResolveControlGestures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velisto {
namespace {

QColor rgb(int r, int g, int b, double opacity = 1) {
    QColor colour(r, g, b);
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    const double radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

RibbedDialLayer::RibbedDialLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitHeight(17);
}

void RibbedDialLayer::setPatternOffset(double offset) {
    if (m_patternOffset == offset)
        return;
    m_patternOffset = offset;
    emit patternOffsetChanged();
    update();
}

void RibbedDialLayer::paint(QPainter* painter) {
    const double w = width();
    const double h = 17;
    if (w <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Centres the fixed 17 points in the item: at height 25 the body starts at y = 4.
    const QRectF body(0, (height() - h) / 2, w, h);
    painter->setPen(Qt::NoPen);
    // Drawn one point lower and before the body covers it, so just a thin light edge stays visible
    // underneath.
    painter->fillPath(capsule(body.translated(0, 1)), rgb(255, 255, 255, 0.06));

    painter->save();
    // The clip is set in item coordinates before the translation; everything up to restore() then
    // draws with the body's corner as origin.
    painter->setClipPath(capsule(body));
    painter->translate(body.topLeft());
    QLinearGradient background(0, 0, 0, h);
    background.setColorAt(0, rgb(10, 11, 12));
    background.setColorAt(0.35, rgb(23, 25, 27));
    background.setColorAt(1, rgb(27, 30, 32));
    painter->fillRect(QRectF(0, 0, w, h), background);

    // The first rib starts left of the edge, so no gap opens while dragging: offset 5 gives -3, 1,
    // 5 and offset -1 gives -5, -1, 3.
    for (const double x : dialRibPositions(m_patternOffset, w)) {
        painter->setBrush(rgb(0, 0, 0, 0.55));
        // The shadow is 2.5 wide against the rib's 1.5 and starts half a point earlier, so it
        // shows 0.5 on both sides.
        painter->drawRoundedRect(QRectF(x - 0.5, 3, 2.5, h - 5), 1.25, 1.25);
        QLinearGradient rib(x, 2.5, x, h - 2.5);
        rib.setColorAt(0.1, rgb(199, 204, 208));
        rib.setColorAt(0.55, rgb(154, 160, 165));
        rib.setColorAt(1, rgb(98, 103, 108));
        painter->setBrush(rib);
        painter->drawRoundedRect(QRectF(x, 2.5, 1.5, h - 5.5), 0.75, 0.75);
    }

    // Laid over the ribs so that they fade towards both ends; the middle, from 34% to 66% of the
    // width, stays clear.
    QLinearGradient ends(0, 0, w, 0);
    ends.setColorAt(0, rgb(18, 20, 22));
    ends.setColorAt(0.14, rgb(18, 20, 22, 0.25));
    ends.setColorAt(0.34, rgb(18, 20, 22, 0));
    ends.setColorAt(0.66, rgb(18, 20, 22, 0));
    ends.setColorAt(0.86, rgb(18, 20, 22, 0.25));
    ends.setColorAt(1, rgb(18, 20, 22));
    painter->fillRect(QRectF(0, 0, w, h), ends);

    QLinearGradient top(0, 0, 0, 5);
    top.setColorAt(0, rgb(0, 0, 0, 0.7));
    top.setColorAt(1, rgb(0, 0, 0, 0));
    painter->fillRect(QRectF(0, 0, w, 5), top);
    QLinearGradient bottom(0, h - 3, 0, h);
    bottom.setColorAt(0, rgb(0, 0, 0, 0));
    bottom.setColorAt(1, rgb(0, 0, 0, 0.35));
    painter->fillRect(QRectF(0, h - 3, w, 3), bottom);
    painter->restore();

    painter->setPen(QPen(rgb(0, 0, 0, 0.9), 1));
    painter->setBrush(Qt::NoBrush);
    // Half the pen width inwards, so the one-point stroke lies wholly within the body.
    const QRectF border = body.adjusted(0.5, 0.5, -0.5, -0.5);
    painter->drawRoundedRect(border, border.height() / 2, border.height() / 2);
}

} // namespace velisto
