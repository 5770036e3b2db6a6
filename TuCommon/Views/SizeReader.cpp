#include "TuCommon/Views/SizeReader.h"

#include <QMetaObject>

namespace velisto {

SizeReader::SizeReader(QObject* parent) : QObject(parent) {}

void SizeReader::setTarget(QQuickItem* target) {
    if (target == m_target)
        return;
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    m_lastReported.reset();
    if (m_target) {
        connect(m_target, &QQuickItem::widthChanged, this, &SizeReader::schedule);
        connect(m_target, &QQuickItem::heightChanged, this, &SizeReader::schedule);
        schedule();
    }
    emit targetChanged();
}

void SizeReader::setDivisor(double divisor) {
    if (divisor == m_divisor || !(divisor > 0))
        return;
    m_divisor = divisor;
    emit divisorChanged();
    schedule();
}

void SizeReader::schedule() {
    // One delivery per turn: a width and a height change of one layout pass
    // report once, with both.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &SizeReader::deliver, Qt::QueuedConnection);
}

void SizeReader::deliver() {
    m_scheduled = false;
    if (!m_target)
        return;
    const QSizeF size(m_target->width() / m_divisor, m_target->height() / m_divisor);
    if (m_lastReported == size)
        return;
    m_lastReported = size;
    emit sizeRead(size);
}

} // namespace velisto
