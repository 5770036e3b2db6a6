/*
 * Paints one part of the curves graph, chosen by m_part, straight from the panel's view model.
 * Each call of paint reads the model afresh and hands it to the helper for that part. A changed
 * signal from the panel schedules a repaint through update, as does a new panel or part. Markers
 * are placed with the same CurvesGraphGeometry and sizes that CurvesGraphGestures tests touches
 * against, so a change to either has to keep drawing and touch together.
 */
#include "Views/CurvesEditor/ResolveCurvesGraphLayer.h"

#include "Views/CurvesEditor/ResolveCurvesPanelModel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace velisto {
namespace {

using curves::CurveKind;

// The hue axis from red round to red, as the graph's background shows it.
const QLinearGradient& hueGradient(double width) {
    static const std::array<QColor, 9> colors = {
        QColor::fromRgbF(0.50f, 0.03f, 0.05f), QColor::fromRgbF(0.41f, 0.22f, 0.03f),
        QColor::fromRgbF(0.36f, 0.33f, 0.02f), QColor::fromRgbF(0.05f, 0.33f, 0.04f),
        QColor::fromRgbF(0.03f, 0.39f, 0.33f), QColor::fromRgbF(0.05f, 0.16f, 0.38f),
        QColor::fromRgbF(0.23f, 0.05f, 0.37f), QColor::fromRgbF(0.44f, 0.04f, 0.27f),
        QColor::fromRgbF(0.45f, 0.03f, 0.06f)};
    // The colours are fixed, so the gradient is built once and later calls move just its end
    // point. Its nine stops lie 1/8 apart. The returned reference is shared: use it before the
    // next call, which may set another width.
    static QLinearGradient gradient = [] {
        QLinearGradient made(0, 0, 1, 0);
        for (std::size_t i = 0; i < colors.size(); ++i)
            made.setColorAt(static_cast<double>(i) / (colors.size() - 1), colors[i]);
        return made;
    }();
    gradient.setFinalStop(width, 0);
    return gradient;
}

QColor white(double alpha) {
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(alpha));
}

QColor srgb(double r, double g, double b) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

void paintBackground(QPainter& painter, CurveKind kind, double w, double h) {
    if (curves::isHueKind(kind)) {
        painter.fillRect(QRectF(0, 0, w, h), hueGradient(w));
        return;
    }
    // The other kinds run from dark to light along x. Both ends have the same alpha of 0.88, so
    // what lies behind shows through evenly.
    QLinearGradient gradient(0, 0, w, 0);
    gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.88f));
    gradient.setColorAt(1, white(0.88));
    painter.fillRect(QRectF(0, 0, w, h), gradient);
}

void paintGrid(QPainter& painter, double w, double h) {
    for (int i = 0; i <= 24; ++i) {
        // Every fourth of the 24 steps is a strong line, which splits the width into sixths: 60
        // degrees each on a hue kind.
        const bool major = i % 4 == 0;
        painter.setPen(QPen(white(major ? 0.26 : 0.07), major ? 1.25 : 0.8));
        const double x = w * i / 24;
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    for (int i = 0; i <= 10; ++i) {
        const bool middle = i == 5;
        painter.setPen(QPen(white(middle ? 0.18 : 0.09), middle ? 1.0 : 0.8));
        const double y = h * i / 10;
        painter.drawLine(QPointF(0, y), QPointF(w, y));
    }
}

void paintHistogram(QPainter& painter, CurveKind kind, const std::vector<double>& values, double w,
                    double h) {
    // A single bin has no step between bins: two are needed for a shape.
    if (values.size() < 2)
        return;
    const double largest = *std::max_element(values.begin(), values.end());
    // Written as a negation so that a NaN maximum is turned away along with zero and negative
    // ones; the loop below divides by it.
    if (!(largest > 0))
        return;
    // The path starts and ends on the bottom edge, so that closing it gives an area that can be
    // filled.
    QPainterPath path(QPointF(0, h));
    // There is one step fewer than bins, which puts the last bin on the right edge: 256 bins over
    // a width of 510 are 2 apart.
    const double step = w / static_cast<double>(values.size() - 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Non-finite bins count as empty. With a largest bin of 0.5 and a height of 100, a bin of
        // 0.25 is drawn halfway up, at y = 50.
        const double v = std::isfinite(values[i]) ? std::clamp(values[i], 0.0, largest) : 0;
        path.lineTo(step * static_cast<double>(i), h - v / largest * h);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    if (curves::isHueKind(kind)) {
        // The gradient's colours are opaque, so the fill is thinned through the painter. The
        // opacity goes back to 1 afterwards, or the outline below would be thinned as well.
        painter.setOpacity(0.24);
        painter.fillPath(path, hueGradient(w));
        painter.setOpacity(1);
    } else {
        painter.fillPath(path, white(0.18));
    }
    QPen outline(white(0.24), 1.4);
    outline.setCapStyle(Qt::RoundCap);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, outline);
}

void paintCurve(QPainter& painter, const ResolveCurvesViewModel& model, double w, double h) {
    QPen pen(Qt::white, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // The runs come back in view coordinates, ready to draw. Each is stroked as a path of its own,
    // so no line joins the end of one run to the start of the next.
    const auto paths = ResolveCurvesViewModel::curvePaths(model.activeState().points, model.activeCurve(),
                                                          model.bezierEnabled(), w, h);
    for (const CurveRun& run : paths) {
        if (run.empty())
            continue;
        QPainterPath path(QPointF(run.front().x, run.front().y));
        for (std::size_t i = 1; i < run.size(); ++i)
            path.lineTo(run[i].x, run[i].y);
        painter.strokePath(path, pen);
    }
}

void paintMarker(QPainter& painter, GesturePoint centre, CurvesMarkerSize frame, const QColor& fill,
                 const QColor& stroke, double lineWidth) {
    // The frame is the touch area, and the circle takes its shorter side: an 8 by 13 frame shows a
    // circle 8 across.
    const double diameter = std::min(frame.width, frame.height);
    const QRectF circle(centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(stroke, lineWidth));
    painter.drawEllipse(circle.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2));
}

void paintHandles(QPainter& painter, const ResolveCurvesViewModel& model,
                  const CurvesGraphGeometry& geometry) {
    const auto point = model.selectedPoint();
    // The same condition under which hitTest looks for knobs, so a knob that is not drawn cannot
    // be grabbed.
    if (!model.bezierEnabled() || !point)
        return;
    const GesturePoint centre = geometry.viewPoint(point->x, point->y);
    QPen line(white(0.38), 1.1);
    line.setCapStyle(Qt::RoundCap);
    painter.setPen(line);
    for (curves::HandleSide side : {curves::HandleSide::leading, curves::HandleSide::trailing}) {
        const GesturePoint knob = geometry.handlePoint(*point, side);
        painter.drawLine(QPointF(centre.x, centre.y), QPointF(knob.x, knob.y));
    }
    // A second loop, so that both lines are down before either knob and no line crosses a knob.
    for (curves::HandleSide side : {curves::HandleSide::leading, curves::HandleSide::trailing})
        paintMarker(painter, geometry.handlePoint(*point, side), handleKnobMarker, srgb(0.2, 0.2, 0.22),
                    white(0.66), 1.8);
}

void paintPoints(QPainter& painter, const ResolveCurvesViewModel& model,
                 const CurvesGraphGeometry& geometry) {
    const curves::CurveState state = model.activeState();
    // Later points cover earlier ones where they overlap; hitTest relies on this order.
    for (const curves::Point& point : state.points) {
        const GesturePoint at = geometry.viewPoint(point.x, point.y);
        if (state.selectedPointID == point.id)
            paintMarker(painter, at, selectedPointMarker, srgb(0.19, 0.19, 0.21), srgb(0.78, 0.76, 0.78), 2);
        else
            paintMarker(painter, at, pointMarker, srgb(0.86, 0.84, 0.82), QColor::fromRgbF(0, 0, 0, 0.9f), 1);
    }
}

} // namespace

ResolveCurvesGraphLayer::ResolveCurvesGraphLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void ResolveCurvesGraphLayer::setPanel(ResolveCurvesPanelModel* panel) {
    if (m_panel == panel)
        return;
    // Without this the item would go on repainting for a panel it no longer shows. On the first
    // call the connection is empty and nothing happens.
    disconnect(m_connection);
    m_panel = panel;
    if (m_panel)
        m_connection = connect(m_panel, &ResolveCurvesPanelModel::changed, this, [this] { update(); });
    update();
    emit panelChanged();
}

void ResolveCurvesGraphLayer::setPart(Part part) {
    if (m_part == part)
        return;
    m_part = part;
    update();
    emit partChanged();
}

void ResolveCurvesGraphLayer::paint(QPainter* painter) {
    const ResolveCurvesViewModel* model = m_panel ? m_panel->viewModel() : nullptr;
    const double w = width();
    const double h = height();
    // An item without a panel or model, or one that has no size yet, paints nothing; the helpers
    // below count on a positive size.
    if (!model || w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const CurvesGraphGeometry geometry{w, h};
    switch (m_part) {
    case Background:
        paintBackground(*painter, model->activeCurve(), w, h);
        break;
    case Grid:
        paintGrid(*painter, w, h);
        break;
    case Histogram:
        paintHistogram(*painter, model->activeCurve(), model->activeState().histogram, w, h);
        break;
    case NeutralLine:
        painter->setPen(QPen(white(0.88), 0.6));
        // Half the height is y = 0.5 in graph units, where a curve changes nothing.
        painter->drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
        break;
    case Curve:
        paintCurve(*painter, *model, w, h);
        break;
    case Handles:
        paintHandles(*painter, *model, geometry);
        break;
    case Points:
        paintPoints(*painter, *model, geometry);
        break;
    }
}

} // namespace velisto
