#pragma once

#include "Views/CurvesEditor/ResolveCurvesPanelModel.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// One painted layer of the curves graph, drawn from the panel's model:
// the kind's background gradient, the grid (one pass), the histogram, the
// neutral line, the curve, the selected point's handles or the points.
// Repainted whenever the model changes; the graph's QML stacks the layers
// and sets their opacity.
class ResolveCurvesGraphLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::ResolveCurvesPanelModel* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(Part part READ part WRITE setPart NOTIFY partChanged)

public:
    enum Part { Background, Grid, Histogram, NeutralLine, Curve, Handles, Points };
    Q_ENUM(Part)

    explicit ResolveCurvesGraphLayer(QQuickItem* parent = nullptr);

    ResolveCurvesPanelModel* panel() const { return m_panel; }
    void setPanel(ResolveCurvesPanelModel* panel);
    Part part() const { return m_part; }
    void setPart(Part part);

    void paint(QPainter* painter) override;

signals:
    void panelChanged();
    void partChanged();

private:
    QPointer<ResolveCurvesPanelModel> m_panel;
    QMetaObject::Connection m_connection;
    Part m_part = Background;
};

} // namespace velisto
