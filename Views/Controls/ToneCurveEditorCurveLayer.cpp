/*
 * Paints a tone curve from stored properties. Every setter goes through assign(), which emits
 * appearanceChanged on a real change, and the constructor ties that signal to update(). paint()
 * then rebuilds everything from the fields: values become points through curvePoints(), points
 * become a path, and the pen gets its colour, width and dashes. Nothing is cached between paints,
 * so a new size needs no extra handling here.
 */
#include "Views/Controls/ToneCurveEditorCurveLayer.h"

#include "Views/Controls/CurveControls.h"

#include <QPainter>
#include <QPainterPath>

namespace velisto {

ToneCurveEditorCurveLayer::ToneCurveEditorCurveLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The only link between a property change and a repaint; a setter that did not emit the signal
    // would leave the old picture. Several changes before the next frame are painted together.
    connect(this, &ToneCurveEditorCurveLayer::appearanceChanged, this, [this] { update(); });
}

template <class T>
void ToneCurveEditorCurveLayer::assign(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    emit appearanceChanged();
}

void ToneCurveEditorCurveLayer::setValues(const QList<double>& values) {
    assign(m_values, values);
}
void ToneCurveEditorCurveLayer::setLineColor(const QColor& color) {
    assign(m_lineColor, color);
}
void ToneCurveEditorCurveLayer::setLineWidth(double width) {
    assign(m_lineWidth, width);
}
void ToneCurveEditorCurveLayer::setCurveShape(CurveShape shape) {
    assign(m_curveShape, shape);
}
void ToneCurveEditorCurveLayer::setIsDashed(bool dashed) {
    assign(m_isDashed, dashed);
}
void ToneCurveEditorCurveLayer::setDashPattern(const QList<double>& pattern) {
    assign(m_dashPattern, pattern);
}
void ToneCurveEditorCurveLayer::setDashPhase(double phase) {
    assign(m_dashPhase, phase);
}

void ToneCurveEditorCurveLayer::paint(QPainter* painter) {
    const std::vector<double> values(m_values.begin(), m_values.end());
    const std::vector<CurvePoint> points = curvePoints(values, width(), height());
    if (points.empty())
        return;
    QPainterPath path;
    if (m_curveShape == Curved) {
        BezierPath curve;
        addSmoothCurve(curve, points, kCurveSmoothing);
        for (const PathElement& element : curve.elements) {
            // Whatever is not a MoveTo is read as a cubic with two control points, so another
            // element kind from addSmoothCurve() would need its own branch.
            if (element.kind == PathElement::Kind::MoveTo)
                path.moveTo(element.point.x, element.point.y);
            else
                path.cubicTo(element.control1.x, element.control1.y, element.control2.x, element.control2.y,
                             element.point.x, element.point.y);
        }
    } else {
        // A single value gives a path with only this start point, which draws nothing.
        path.moveTo(points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i)
            path.lineTo(points[i].x, points[i].y);
    }
    QPen pen(m_lineColor, m_lineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    // A width of 0 would divide by zero below. Qt draws such a pen as a one-pixel line, and here
    // it stays solid.
    if (m_isDashed && m_lineWidth > 0) {
        // Qt's dash lengths are in line widths.
        QList<qreal> dashes;
        // Lengths 6 and 3 with a line width of 2 become 3 and 1.5, so the dashes keep their length
        // when the width changes.
        for (double length : m_dashPattern)
            dashes.append(length / m_lineWidth);
        pen.setDashPattern(dashes);
        // The phase is scaled in the same way, to stay in step with the pattern.
        pen.setDashOffset(m_dashPhase / m_lineWidth);
    }
    painter->setPen(pen);
    painter->drawPath(path);
}

} // namespace velisto
