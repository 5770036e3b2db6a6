#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velisto {

// Reports the measured size of an item to code that must react to it, the
// way a size callback would: after the layout pass that produced the size
// (at a later turn of the main thread, never inside it), once per changed
// size, divided by `divisor` when given.
//
//     SizeReader { target: preview; onSizeRead: (size) => viewModel.setPreviewSize(size) }
class SizeReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(double divisor READ divisor WRITE setDivisor NOTIFY divisorChanged)

public:
    explicit SizeReader(QObject* parent = nullptr);

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);
    double divisor() const { return m_divisor; }
    void setDivisor(double divisor);

signals:
    void targetChanged();
    void divisorChanged();
    void sizeRead(QSizeF size);

private:
    void schedule();
    void deliver();

    QPointer<QQuickItem> m_target;
    double m_divisor = 1;
    bool m_scheduled = false;
    std::optional<QSizeF> m_lastReported;
};

} // namespace velisto
