#pragma once

#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The HSL panel's strip: draws the bars histogramBars() lays out for its
// size and picks bands under a touch or drag through pickBand(). It holds
// no selection of its own: a pick is a request (`picked`) its panel answers
// by setting `selection`.
class ColorShiftHistogramItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ColorShiftHistogram)
    Q_PROPERTY(QList<qreal> histogram READ histogram WRITE setHistogram NOTIFY histogramChanged)
    Q_PROPERTY(int selection READ selection WRITE setSelection NOTIFY selectionChanged)

public:
    explicit ColorShiftHistogramItem(QQuickItem* parent = nullptr);

    QList<qreal> histogram() const { return m_histogram; }
    void setHistogram(const QList<qreal>& histogram);
    int selection() const { return m_selection; }
    void setSelection(int selection);

    void paint(QPainter* painter) override;

signals:
    void histogramChanged();
    void selectionChanged();
    void picked(int band);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(double x);

    QList<qreal> m_histogram;
    int m_selection = 0;
};

} // namespace velisto
