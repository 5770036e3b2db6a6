#include "Platform/UI/PresentationStack.h"

#include <QGuiApplication>
#include <QJSValue>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace velisto {

PresentationStack::PresentationStack(QObject* parent) : QObject(parent) {}

void PresentationStack::setWindow(QQuickWindow* window) {
    if (m_window == window)
        return;
    if (!m_window && window)
        qApp->installEventFilter(this);
    m_window = window;
    emit windowChanged();
    emit changed();
}

QObject* PresentationStack::topMost() const {
    if (!m_window || !m_window->isVisible())
        return nullptr;
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
        if (*it)
            return it->data();
    }
    return m_window->contentItem();
}

void PresentationStack::opened(QObject* popup) {
    if (!popup)
        return;
    prune();
    std::erase(m_open, popup);
    m_open.emplace_back(popup);
    emit changed();
}

void PresentationStack::closed(QObject* popup) {
    const auto before = m_open.size();
    std::erase(m_open, popup);
    prune();
    if (m_open.size() != before)
        emit changed();
    finishDismissals();
}

QObject* PresentationStack::present(QQmlComponent* component, const QVariantMap& properties) {
    if (!component || !m_window)
        return nullptr;
    QQmlContext* context = component->creationContext() ? component->creationContext() : qmlContext(this);
    QObject* object = component->createWithInitialProperties(properties, context);
    if (!object)
        return nullptr;
    // The popup parents itself to the window's overlay; the content item
    // keeps it alive until it closes.
    object->setParent(m_window->contentItem());
    object->setProperty("parent", QVariant::fromValue(m_window->contentItem()));
    QObject::connect(object, SIGNAL(closed()), object, SLOT(deleteLater()));
    if (!object->setProperty("presented", true))
        QMetaObject::invokeMethod(object, "open");
    return object;
}

void PresentationStack::dismissAll(std::function<void()> done) {
    prune();
    if (done)
        m_pendingDismissals.push_back(std::move(done));
    // Copy: closing may report back synchronously.
    const auto open = m_open;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (*it)
            QMetaObject::invokeMethod(it->data(), "close");
    }
    finishDismissals();
}

void PresentationStack::dismissAll(const QJSValue& done) {
    dismissAll([done]() mutable {
        if (done.isCallable())
            done.call();
    });
}

PresentationStack* PresentationStack::of(QObject* itemOrPopup) {
    if (!itemOrPopup)
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(itemOrPopup);
    if (!item)
        item = qvariant_cast<QQuickItem*>(itemOrPopup->property("parent"));
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window)
        return nullptr;
    return qvariant_cast<PresentationStack*>(window->property("presentationStack"));
}

namespace {

// The popup item (a QQuickPopupItem, private to Qt) an item is shown in, if any.
QQuickItem* popupItemOf(QQuickItem* item) {
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return item;
    }
    return nullptr;
}

// The first shown, enabled close or cancel button of a popup: an item that
// declares `property bool closesOnEscape: true`.
QQuickItem* escapeButtonIn(QQuickItem* item) {
    if (!item || !item->isVisible() || !item->isEnabled())
        return nullptr;
    if (item->property("closesOnEscape").toBool())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = escapeButtonIn(child))
            return found;
    }
    return nullptr;
}

QQuickItem* popupItemOfPopup(QObject* popup) {
    return popupItemOf(qvariant_cast<QQuickItem*>(popup->property("contentItem")));
}

} // namespace

QObject* PresentationStack::topOpen() {
    prune();
    const auto top = std::find_if(m_open.rbegin(), m_open.rend(), [](const QPointer<QObject>& popup) {
        return popup->property("opened").toBool();
    });
    return top == m_open.rend() ? nullptr : top->data();
}

bool PresentationStack::takesEscape(QObject* popup) {
    QQuickItem* button = escapeButtonIn(popupItemOfPopup(popup));
    if (!button)
        return false;
    // After this event: the button may close the popup it sits in.
    QMetaObject::invokeMethod(button, "clicked", Qt::QueuedConnection);
    return true;
}

bool PresentationStack::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_escapeTaken) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Its close button has answered it: the popup's own close
            // policy must not answer it again.
            m_escapeTaken = false;
            return true;
        }
    }
    // Before a key becomes a shortcut, the focus item is asked whether it
    // takes it as a key press instead: Escape over a popup is the top
    // popup's key press, so it closes by that popup's own close policy.
    if (event->type() != QEvent::ShortcutOverride || !m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    auto* item = qobject_cast<QQuickItem*>(watched);
    if (watched != m_window && !(item && item->window() == m_window))
        return false;
    m_escapeTaken = false;
    const QQuickItem* inPopup = popupItemOf(m_window->activeFocusItem());
    const bool focusInPopup = inPopup && inPopup->isVisible();
    QObject* top = topOpen();
    // One rule for every presentation: the top one with a close or cancel
    // button closes as if that button were pressed (a popup whose button
    // is hidden, such as an export sheet while its export runs, stays). A
    // menu that is on no stack and holds the focus goes first.
    const bool focusInOwnPopup =
        focusInPopup && std::none_of(m_open.begin(), m_open.end(), [inPopup](const QPointer<QObject>& popup) {
            return popup && popupItemOfPopup(popup) == inPopup;
        });
    if (top && !focusInOwnPopup && takesEscape(top)) {
        m_escapeTaken = true;
        event->accept();
        return true;
    }
    if (!focusInPopup) {
        // The focus fell behind the popups (one closed or is closing):
        // the top one still open takes it, and the key press with it.
        if (!top)
            return false;
        QMetaObject::invokeMethod(top, "forceActiveFocus");
    }
    event->accept();
    return true;
}

void PresentationStack::prune() {
    std::erase_if(m_open, [](const QPointer<QObject>& popup) { return popup.isNull(); });
}

void PresentationStack::finishDismissals() {
    if (!m_open.empty() || m_pendingDismissals.empty())
        return;
    // On the next turn: the last popup is still inside its closed handler,
    // and `done` may destroy the screen that holds it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_open.empty())
                return;
            auto pending = std::exchange(m_pendingDismissals, {});
            for (auto& done : pending)
                done();
        },
        Qt::QueuedConnection);
}

void PresentationTracker::opened(QObject* popup) {
    if (auto* stack = PresentationStack::of(popup))
        stack->opened(popup);
}

void PresentationTracker::closed(QObject* popup) {
    if (auto* stack = PresentationStack::of(popup))
        stack->closed(popup);
}

void PresentationTracker::dismissAll(QObject* popup, const QJSValue& done) {
    auto run = [guard = QPointer<QObject>(popup), done]() mutable {
        if (guard && done.isCallable())
            done.call();
    };
    if (auto* stack = PresentationStack::of(popup))
        stack->dismissAll(std::move(run));
    else
        run();
}

} // namespace velisto
