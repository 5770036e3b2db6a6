#pragma once

#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The RGB histogram: the red, green and blue curves (values 0..255 = full
// height) filled faintly and stroked, the luminance curve over them when the
// channels match, and optional dashed guides at 0.2, 0.5 and 0.8 of the width.
class RGBHistogramView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> red READ red WRITE setRed NOTIFY channelsChanged)
    Q_PROPERTY(QList<qreal> green READ green WRITE setGreen NOTIFY channelsChanged)
    Q_PROPERTY(QList<qreal> blue READ blue WRITE setBlue NOTIFY channelsChanged)
    Q_PROPERTY(bool drawAuxiliary READ drawAuxiliary WRITE setDrawAuxiliary NOTIFY drawAuxiliaryChanged)
    Q_PROPERTY(bool hasLuminanceCurve READ hasLuminanceCurve NOTIFY channelsChanged)

public:
    explicit RGBHistogramView(QQuickItem* parent = nullptr);

    const QList<qreal>& red() const { return m_red; }
    void setRed(const QList<qreal>& values) { setChannel(m_red, values); }
    const QList<qreal>& green() const { return m_green; }
    void setGreen(const QList<qreal>& values) { setChannel(m_green, values); }
    const QList<qreal>& blue() const { return m_blue; }
    void setBlue(const QList<qreal>& values) { setChannel(m_blue, values); }
    bool drawAuxiliary() const { return m_drawAuxiliary; }
    void setDrawAuxiliary(bool on);
    bool hasLuminanceCurve() const;

    void paint(QPainter* painter) override;

signals:
    void channelsChanged();
    void drawAuxiliaryChanged();

private:
    void setChannel(QList<qreal>& channel, const QList<qreal>& values);

    QList<qreal> m_red, m_green, m_blue;
    bool m_drawAuxiliary = false;
};

} // namespace velisto
