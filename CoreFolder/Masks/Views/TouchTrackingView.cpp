#include "CoreFolder/Masks/Views/TouchTrackingView.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace velisto {

namespace {

// Touch point ids are non-negative; the mouse gets its own.
constexpr int kMousePointID = -1;

PointF toPoint(QPointF p) {
    return {p.x(), p.y()};
}

} // namespace

TouchTrackingView::TouchTrackingView(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    m_tracker.onBegan = [this](PointF p) { emit touchBegan({p.x, p.y}); };
    m_tracker.onMoved = [this](PointF p) { emit touchMoved({p.x, p.y}); };
    m_tracker.onEnded = [this] { emit touchEnded(); };
    m_tracker.onBoundsChanged = [this](SizeF s) { emit boundsChanged({s.width, s.height}); };
}

void TouchTrackingView::componentComplete() {
    QQuickItem::componentComplete();
    layOut();
}

void TouchTrackingView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (isComponentComplete())
        layOut();
}

void TouchTrackingView::layOut() {
    m_tracker.laidOut({width(), height()});
}

void TouchTrackingView::touchEvent(QTouchEvent* event) {
    if (event->type() == QEvent::TouchCancel) {
        m_tracker.cancelled();
        event->accept();
        return;
    }
    for (const QEventPoint& point : event->points()) {
        switch (point.state()) {
        case QEventPoint::Pressed:
            m_tracker.pressed(point.id(), toPoint(point.position()));
            break;
        case QEventPoint::Updated:
            m_tracker.moved(point.id(), toPoint(point.position()));
            break;
        case QEventPoint::Released:
            m_tracker.released(point.id());
            break;
        default:
            break;
        }
    }
    event->accept();
}

void TouchTrackingView::touchUngrabEvent() {
    m_tracker.cancelled();
}

void TouchTrackingView::mousePressEvent(QMouseEvent* event) {
    m_tracker.pressed(kMousePointID, toPoint(event->position()));
    event->accept();
}

void TouchTrackingView::mouseMoveEvent(QMouseEvent* event) {
    m_tracker.moved(kMousePointID, toPoint(event->position()));
    event->accept();
}

void TouchTrackingView::mouseReleaseEvent(QMouseEvent* event) {
    m_tracker.released(kMousePointID);
    event->accept();
}

void TouchTrackingView::mouseUngrabEvent() {
    m_tracker.cancelled();
}

} // namespace velisto
