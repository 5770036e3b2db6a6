#pragma once

#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The vectorscope graticule over its square picture: dashed lines to the
// colour targets, the skin-tone line, the hue ring, the target dots and the
// centre cross. The person mark beside the skin-tone line is an icon the
// view places at `iconCentre`, `iconSide` points square.
class VectorscopeGraticule : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF iconCentre READ iconCentre NOTIFY geometryUpdated)
    Q_PROPERTY(double iconSide READ iconSide NOTIFY geometryUpdated)

public:
    explicit VectorscopeGraticule(QQuickItem* parent = nullptr);
    QPointF iconCentre() const;
    double iconSide() const;
    void paint(QPainter* painter) override;

signals:
    void geometryUpdated();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

} // namespace velisto
