#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The level lines of the waveforms and the parade over the scope picture,
// with the parade's two section separators.
class WaveformGraticule : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isParade READ isParade WRITE setIsParade NOTIFY isParadeChanged)

public:
    explicit WaveformGraticule(QQuickItem* parent = nullptr);
    bool isParade() const { return m_isParade; }
    void setIsParade(bool on);
    void paint(QPainter* painter) override;

signals:
    void isParadeChanged();

private:
    bool m_isParade = false;
};

// The level labels 0, 256, 512, 768 and 1023 in the column beside a
// waveform, each centred at its level and kept 5 points inside.
class WaveformLabels : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WaveformLabels(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

} // namespace velisto
