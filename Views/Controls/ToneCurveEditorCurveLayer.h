/*
 * Declares a painted QML item whose look is held entirely in its properties. They share one change
 * signal, so a change to one makes QML read bindings to the others again too; this is harmless
 * because the getters only return fields. The setters compare, store and signal through a common
 * helper, and paint() reads the fields.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// Draws one curve through values in 0...1 (CurveControls.h gives where the
// points lie): smoothed or as straight segments, solid or dashed. Redrawn
// when a property changes.
class ToneCurveEditorCurveLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> values READ values WRITE setValues NOTIFY appearanceChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY appearanceChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY appearanceChanged)
    Q_PROPERTY(CurveShape curveShape READ curveShape WRITE setCurveShape NOTIFY appearanceChanged)
    Q_PROPERTY(bool isDashed READ isDashed WRITE setIsDashed NOTIFY appearanceChanged)
    Q_PROPERTY(QList<double> dashPattern READ dashPattern WRITE setDashPattern NOTIFY appearanceChanged)
    Q_PROPERTY(double dashPhase READ dashPhase WRITE setDashPhase NOTIFY appearanceChanged)

public:
    // paint() tests for Curved alone and draws anything else with straight segments.
    enum CurveShape { Curved, Straight };
    Q_ENUM(CurveShape)

    explicit ToneCurveEditorCurveLayer(QQuickItem* parent = nullptr);

    QList<double> values() const { return m_values; }
    void setValues(const QList<double>& values);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    CurveShape curveShape() const { return m_curveShape; }
    void setCurveShape(CurveShape shape);
    bool isDashed() const { return m_isDashed; }
    void setIsDashed(bool dashed);
    QList<double> dashPattern() const { return m_dashPattern; }
    // Alternating dash and gap lengths in item units; Qt expects an even number of them.
    void setDashPattern(const QList<double>& pattern);
    double dashPhase() const { return m_dashPhase; }
    void setDashPhase(double phase);

    void paint(QPainter* painter) override;

signals:
    void appearanceChanged();

private:
    // Defined in the .cpp file, so only code there can use it. T needs == and assignment.
    template <class T>
    void assign(T& field, const T& value);

    // Empty at first, so nothing is drawn until values are set.
    QList<double> m_values;
    QColor m_lineColor = Qt::white;
    // In item units, and also the divisor that turns dash lengths and phase into Qt's units.
    double m_lineWidth = 1;
    CurveShape m_curveShape = Curved;
    bool m_isDashed = false;
    // Kept while isDashed is false, so dashing can be switched on and off without setting the
    // pattern again.
    QList<double> m_dashPattern{6, 3};
    // How far into the pattern the line starts: with the default pattern, 6 would start it at the
    // first gap.
    double m_dashPhase = 0;
};

} // namespace velisto
