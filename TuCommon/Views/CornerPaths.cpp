#include "TuCommon/Views/CornerPaths.h"

namespace velisto {

QPainterPath roundedCornerPath(QSizeF size, double radius, Corners corners) {
    const double w = size.width();
    const double h = size.height();
    const double r = std::max(radius, 0.0);
    auto rounded = [&](Corner c) { return r > 0 && corners.testFlag(c); };
    QPainterPath path;
    path.moveTo(rounded(Corner::TopLeft) ? r : 0, 0);
    // Each corner: the edge into it, then the curve (or nothing) out of it.
    auto corner = [&](Corner c, QPointF at, QPointF before, QPointF after) {
        if (!rounded(c)) {
            path.lineTo(at);
            return;
        }
        path.lineTo(before);
        path.cubicTo(at, at, after);
    };
    corner(Corner::TopRight, {w, 0}, {w - r, 0}, {w, r});
    corner(Corner::BottomRight, {w, h}, {w, h - r}, {w - r, h});
    corner(Corner::BottomLeft, {0, h}, {r, h}, {0, h - r});
    corner(Corner::TopLeft, {0, 0}, {0, r}, {r, 0});
    path.closeSubpath();
    return path;
}

QString CornerPaths::svgPath(double width, double height, double radius, int corners) const {
    const QPainterPath path = roundedCornerPath({width, height}, radius, Corners::fromInt(corners & 15));
    QString svg;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            svg += QStringLiteral("M %1 %2 ").arg(e.x).arg(e.y);
            break;
        case QPainterPath::LineToElement:
            svg += QStringLiteral("L %1 %2 ").arg(e.x).arg(e.y);
            break;
        case QPainterPath::CurveToElement: {
            const auto c2 = path.elementAt(i + 1);
            const auto end = path.elementAt(i + 2);
            svg += QStringLiteral("C %1 %2 %3 %4 %5 %6 ")
                       .arg(e.x)
                       .arg(e.y)
                       .arg(c2.x)
                       .arg(c2.y)
                       .arg(end.x)
                       .arg(end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return svg + "Z";
}

} // namespace velisto
