#pragma once

#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The bar canvas of HueHistogramView: the hue bins as coloured bars
// (hueBars), dimmed outside the selected hue range.
class HueHistogramBars : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> histogram READ histogram WRITE setHistogram NOTIFY histogramChanged)
    // A HueRange raw value ("red" ... "magenta"), or empty for none.
    Q_PROPERTY(
        QString selectedSection READ selectedSection WRITE setSelectedSection NOTIFY selectedSectionChanged)
    Q_PROPERTY(int barCount READ barCount NOTIFY barsChanged)
    // The chips: one {name, color} per hue range, in order.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)

public:
    explicit HueHistogramBars(QQuickItem* parent = nullptr);

    const QList<qreal>& histogram() const { return m_histogram; }
    void setHistogram(const QList<qreal>& histogram);
    const QString& selectedSection() const { return m_selected; }
    void setSelectedSection(const QString& section);
    // Bars drawn at the current size (for tests and accessibility).
    int barCount() const;
    QVariantList sections() const;

    void paint(QPainter* painter) override;

signals:
    void histogramChanged();
    void selectedSectionChanged();
    void barsChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QList<qreal> m_histogram;
    QString m_selected;
};

} // namespace velisto
