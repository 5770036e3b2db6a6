#include "Platform/UI/WheelScrolling.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>

namespace velisto {

namespace {

// A flickable (Flickable, ListView, GridView and the views built on them)
// that takes the wheel and can move only sideways. Read through the
// properties every flickable publishes.
bool scrollsOnlySideways(const QObject& item) {
    if (!item.inherits("QQuickFlickable") || !item.property("interactive").toBool())
        return false;
    const qreal width = item.property("width").toReal();
    const qreal height = item.property("height").toReal();
    const qreal contentWidth = item.property("contentWidth").toReal();
    const qreal contentHeight = item.property("contentHeight").toReal();
    return contentWidth > width + 0.5 && contentHeight <= height + 0.5;
}

// The topmost shown child of `parent` under the scene point, in paint order.
QQuickItem* shownChildAt(const QQuickItem& parent, QPointF scenePoint) {
    QList<QQuickItem*> children = parent.childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QQuickItem* child = *it;
        if (child->isVisible() && child->isEnabled() && child->opacity() > 0 &&
            child->contains(child->mapFromScene(scenePoint)))
            return child;
    }
    return nullptr;
}

// The popup item that is the topmost thing under the point, or none (the
// point is over the window's own content, a dimmer or anything else).
QQuickItem* topPopupAt(const QQuickWindow& window, QPointF scenePoint) {
    const auto* overlay = window.property("_q_QQuickOverlay").value<QQuickItem*>();
    if (!overlay || !overlay->isVisible())
        return nullptr;
    QQuickItem* top = shownChildAt(*overlay, scenePoint);
    return top && top->inherits("QQuickPopupItem") ? top : nullptr;
}

// Hands a turn over the top popup to the flickables under it, innermost
// first, until one takes it; true when one did.
bool deliverInPopup(QQuickItem& popupItem, const QWheelEvent& wheel) {
    const QPointF scenePoint = wheel.scenePosition();
    QQuickItem* item = &popupItem;
    while (QQuickItem* child = shownChildAt(*item, scenePoint))
        item = child;
    for (; item && item != &popupItem; item = item->parentItem()) {
        if (!item->inherits("QQuickFlickable") || !item->property("interactive").toBool())
            continue;
        const QPointF local = item->mapFromScene(scenePoint);
        QWheelEvent copy(local, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                         wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(),
                         wheel.pointingDevice());
        copy.setTimestamp(wheel.timestamp());
        QCoreApplication::sendEvent(item, &copy);
        if (copy.isAccepted())
            return true;
    }
    return false;
}

} // namespace

void WheelScrolling::install() {
    static QPointer<WheelScrolling> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new WheelScrolling(app);
    app->installEventFilter(installed);
}

bool WheelScrolling::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Qt's overlay (6.4) swallows every turn over a modal popup's own
    // content, so a list in a full-window picker or sheet never scrolls.
    // A turn whose topmost target is a popup goes to that popup's lists
    // here, before the overlay sees it; what lies under a popup stays blocked.
    if (auto* window = qobject_cast<QQuickWindow*>(watched)) {
        QQuickItem* popupItem = topPopupAt(*window, wheel->scenePosition());
        if (!popupItem || !deliverInPopup(*popupItem, *wheel))
            return false;
        wheel->accept();
        return true;
    }
    if (!qobject_cast<QQuickItem*>(watched))
        return false;
    const QPoint angle = wheel->angleDelta();
    if (angle.x() != 0 || angle.y() == 0 || wheel->pixelDelta().x() != 0 ||
        (wheel->modifiers() & Qt::ControlModifier) || !scrollsOnlySideways(*watched))
        return false;

    QWheelEvent sideways(wheel->position(), wheel->globalPosition(), QPoint(wheel->pixelDelta().y(), 0),
                         QPoint(angle.y(), 0), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                         wheel->inverted(), wheel->source(), wheel->pointingDevice());
    sideways.setTimestamp(wheel->timestamp());
    QCoreApplication::sendEvent(watched, &sideways);
    if (!sideways.isAccepted())
        return false;
    wheel->accept();
    return true;
}

} // namespace velisto
