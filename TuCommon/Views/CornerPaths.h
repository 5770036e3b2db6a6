#pragma once

#include <QObject>
#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// Corners of a rectangle as they appear on screen (y down). The bits run
// bottom-left 1, top-left 2, bottom-right 4, top-right 8, not in reading order.
enum class Corner { BottomLeft = 1, TopLeft = 2, BottomRight = 4, TopRight = 8 };
Q_DECLARE_FLAGS(Corners, Corner)
Q_DECLARE_OPERATORS_FOR_FLAGS(Corners)

// The outline of a rectangle of `size` rounded only at `corners`: one
// closed clockwise path from the top-left along the top edge; at a rounded
// corner the edge stops `radius` short and a cubic Bézier whose two control
// points both lie on the corner joins the next edge (a slightly tighter bend
// than a circular arc); other corners are sharp. The radius is not limited
// to half a side, so large radii overlap rather than make a capsule.
QPainterPath roundedCornerPath(QSizeF size, double radius, Corners corners);

// QML face: `CornerPaths.svgPath(width, height, radius, corners)` for a
// PathSvg, with `corners` a sum of CornerPaths.TopLeft etc.
class CornerPaths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum CornerBit { BottomLeft = 1, TopLeft = 2, BottomRight = 4, TopRight = 8, AllCorners = 15 };
    Q_ENUM(CornerBit)

    explicit CornerPaths(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE QString svgPath(double width, double height, double radius, int corners) const;
};

} // namespace velisto
