#include "Platform/UI/PresentationStack.h"

#include <QJSValue>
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

} // namespace velisto
