#include "Platform/UI/GestureArea.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace velisto {
namespace {

// The mouse counts as one touch of its own.
constexpr int kMouseTouchID = -1;

GesturePoint pointOf(const QPointF& p) {
    return {p.x(), p.y()};
}

} // namespace

GestureArea::GestureArea(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void GestureArea::setGestures(GestureSetModel* gestures) {
    if (m_gestures == gestures)
        return;
    cancel();
    m_gestures = gestures;
    emit gesturesChanged();
}

void GestureArea::setKeepsGrab(bool keep) {
    if (keep == keepMouseGrab())
        return;
    setKeepMouseGrab(keep);
    setKeepTouchGrab(keep);
    emit keepsGrabChanged();
}

void GestureArea::cancel() {
    if (m_gestures)
        m_gestures->set().cancelAll();
}

void GestureArea::mousePressEvent(QMouseEvent* event) {
    if (!m_gestures)
        return event->ignore();
    m_gestures->set().touchDown(kMouseTouchID, pointOf(event->position()));
    event->accept();
}

void GestureArea::mouseMoveEvent(QMouseEvent* event) {
    if (m_gestures)
        m_gestures->set().touchMoved(kMouseTouchID, pointOf(event->position()));
}

void GestureArea::mouseReleaseEvent(QMouseEvent* event) {
    if (m_gestures)
        m_gestures->set().touchUp(kMouseTouchID, pointOf(event->position()));
}

void GestureArea::mouseUngrabEvent() {
    cancel();
}

void GestureArea::touchEvent(QTouchEvent* event) {
    if (!m_gestures)
        return event->ignore();
    for (const QEventPoint& point : event->points()) {
        switch (point.state()) {
        case QEventPoint::Pressed:
            m_gestures->set().touchDown(point.id(), pointOf(point.position()));
            break;
        case QEventPoint::Updated:
            m_gestures->set().touchMoved(point.id(), pointOf(point.position()));
            break;
        case QEventPoint::Released:
            m_gestures->set().touchUp(point.id(), pointOf(point.position()));
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::TouchCancel)
        cancel();
    event->accept();
}

void GestureArea::touchUngrabEvent() {
    cancel();
}

void GestureArea::itemChange(ItemChange change, const ItemChangeData& value) {
    if ((change == ItemVisibleHasChanged || change == ItemEnabledHasChanged) && !value.boolValue)
        cancel();
    QQuickItem::itemChange(change, value);
}

} // namespace velisto
