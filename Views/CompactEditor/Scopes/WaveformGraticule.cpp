/*
 * Paints two overlays for the waveform scopes: the horizontal level lines, with vertical
 * separators in parade mode, and the column of level numbers. Both take their vertical positions
 * from the ScopeGeometry functions and the item's current height, so lines and numbers match only
 * while the two items have the same height and vertical position.
 */
#include "Views/CompactEditor/Scopes/WaveformGraticule.h"

#include "Views/CompactEditor/Scopes/ScopeGeometry.h"

#include <QFont>
#include <QPainter>

namespace velisto {

WaveformGraticule::WaveformGraticule(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void WaveformGraticule::setIsParade(bool on) {
    // Setting the same mode again neither signals nor repaints, which also keeps a two-way QML
    // binding from looping.
    if (m_isParade == on)
        return;
    m_isParade = on;
    emit isParadeChanged();
    update();
}

void WaveformGraticule::paint(QPainter* painter) {
    const double w = width();
    const double h = height();
    for (const WaveformLevel& level : waveformLevels()) {
        painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, level.opacity), 0.5));
        const double y = waveformLevelY(level.level, h);
        painter->drawLine(QPointF(0, y), QPointF(w, y));
    }
    // The separators are the only difference between the modes; the level lines are drawn for
    // both.
    if (!m_isParade)
        return;
    painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.12), 0.5));
    for (double x : paradeSeparators(w))
        painter->drawLine(QPointF(x, 0), QPointF(x, h));
}

WaveformLabels::WaveformLabels(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void WaveformLabels::paint(QPainter* painter) {
    QFont font = painter->font();
    font.setPixelSize(6);
    font.setWeight(QFont::Medium);
    font.setStyleHint(QFont::Monospace);
    painter->setFont(font);
    painter->setPen(QColor::fromRgbF(1, 1, 1, 0.55));
    const QFontMetricsF metrics(font);
    for (int level : kWaveformLabels) {
        const QString text = QString::number(level);
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        const QPointF centre(width() / 2, waveformLabelY(level, height()));
        // The box is built around the centre: text 10 wide and 8 high at y 50 in a column 30 wide
        // fills x 10 to 20 and y 46 to 54.
        painter->drawText(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size),
                          Qt::AlignCenter, text);
    }
}

} // namespace velisto
