#include "Platform/UI/WheelScrolling.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QWheelEvent>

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
    if (event->type() != QEvent::Wheel || !qobject_cast<QQuickItem*>(watched))
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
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
