/*
 * Paints the strip and reports picks from the mouse. The setters store a value, notify and ask for
 * a repaint; paint() then lays the bars out again from the stored histogram and the current item
 * size. Press and move go through pickAt(), which emits but leaves m_selection alone, so the
 * highlight moves only when setSelection() is called.
 */
#include "Views/FilterControls/ColorShiftHistogramItem.h"

#include "Views/FilterControls/ColorShiftHistogram.h"

#include <QMouseEvent>
#include <QPainter>

namespace velisto {

ColorShiftHistogramItem::ColorShiftHistogramItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // A QQuickItem accepts no mouse buttons by default, so the press handler would not be called
    // without this.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void ColorShiftHistogramItem::setHistogram(const QList<qreal>& histogram) {
    if (m_histogram == histogram)
        return;
    m_histogram = histogram;
    emit histogramChanged();
    update();
}

void ColorShiftHistogramItem::setSelection(int selection) {
    if (m_selection == selection)
        return;
    m_selection = selection;
    emit selectionChanged();
    update();
}

void ColorShiftHistogramItem::paint(QPainter* painter) {
    std::vector<float> bins(m_histogram.begin(), m_histogram.end());
    for (const HistogramBar& bar : histogramBars(bins, hslBandHues, m_selection, width(), height())) {
        QColor color = QColor::fromHsvF(static_cast<float>(bar.hue), 0.95f, 1.0f);
        color.setAlphaF(bar.highlighted ? 1.0f : 0.4f);
        painter->fillRect(QRectF(bar.x, bar.y, bar.width, bar.height), color);
    }
}

void ColorShiftHistogramItem::pickAt(double x) {
    // The comparison is with m_selection, so until the owner answers through setSelection(), each
    // further move over the new band emits `picked` again.
    if (const auto band = pickBand(x, width(), hslBandHues, m_selection))
        emit picked(*band);
}

void ColorShiftHistogramItem::mousePressEvent(QMouseEvent* event) {
    pickAt(event->position().x());
    // Accepting the press makes this item the mouse grabber, which brings the moves and the
    // release of the drag here.
    event->accept();
}

void ColorShiftHistogramItem::mouseMoveEvent(QMouseEvent* event) {
    pickAt(event->position().x());
    event->accept();
}

void ColorShiftHistogramItem::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace velisto
