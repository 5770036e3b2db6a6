#pragma once

#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The small slice wheel of a slice button: the darkened hue ramp (hue h at
// 240 - h degrees clockwise from 3 o'clock) under a grey centre glow, the
// selected slice's highlight, one spoke per centre and a thin outline. A
// drawing only: `centres` are the seven resolved centre hues, `selectedSlice`
// the highlighted one (-1 for none).
class ColorSliceWheelLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> centres READ centres WRITE setCentres NOTIFY centresChanged)
    Q_PROPERTY(int selectedSlice READ selectedSlice WRITE setSelectedSlice NOTIFY selectedSliceChanged)

public:
    explicit ColorSliceWheelLayer(QQuickItem* parent = nullptr);

    QList<double> centres() const { return m_centres; }
    void setCentres(const QList<double>& centres);
    int selectedSlice() const { return m_selectedSlice; }
    void setSelectedSlice(int slice);
    void paint(QPainter* painter) override;

signals:
    void centresChanged();
    void selectedSliceChanged();

private:
    QList<double> m_centres;
    int m_selectedSlice = -1;
};

} // namespace velisto
