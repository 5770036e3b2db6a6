#include "Views/CompactEditor/Scopes/HueHistogramBars.h"

#include "Views/CompactEditor/Scopes/HistogramGeometry.h"

#include <QColor>
#include <QPainter>
#include <QVariantMap>

namespace velisto {

namespace {

std::vector<HueBar> barsOf(const QList<qreal>& histogram, const QString& selected, double width,
                           double height) {
    const std::vector<float> bins(histogram.begin(), histogram.end());
    return hueBars(bins, width, height, hueRangeFromRawValue(selected.toStdString()));
}

} // namespace

HueHistogramBars::HueHistogramBars(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void HueHistogramBars::setHistogram(const QList<qreal>& histogram) {
    if (m_histogram == histogram)
        return;
    m_histogram = histogram;
    emit histogramChanged();
    emit barsChanged();
    update();
}

void HueHistogramBars::setSelectedSection(const QString& section) {
    if (m_selected == section)
        return;
    m_selected = section;
    emit selectedSectionChanged();
    update();
}

int HueHistogramBars::barCount() const {
    return static_cast<int>(barsOf(m_histogram, m_selected, width(), height()).size());
}

QVariantList HueHistogramBars::sections() const {
    QVariantList out;
    for (const HueRangeInfo& info : hueRanges())
        out.append(QVariantMap{
            {"name", QString::fromUtf8(info.rawValue.data(), static_cast<qsizetype>(info.rawValue.size()))},
            {"color",
             QColor::fromHsvF(static_cast<float>(info.chipHsv[0]), static_cast<float>(info.chipHsv[1]),
                              static_cast<float>(info.chipHsv[2]))}});
    return out;
}

void HueHistogramBars::paint(QPainter* painter) {
    painter->setPen(Qt::NoPen);
    for (const HueBar& bar : barsOf(m_histogram, m_selected, width(), height())) {
        QColor colour = QColor::fromHsvF(bar.hueDegrees / 360.0, 0.95, 1.0);
        colour.setAlphaF(bar.opacity);
        painter->fillRect(QRectF(bar.x, bar.y, bar.width, bar.height), colour);
    }
}

void HueHistogramBars::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        emit barsChanged();
}

} // namespace velisto
