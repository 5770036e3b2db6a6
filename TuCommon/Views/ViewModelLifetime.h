#pragma once

// How C++ view models ("faces") and the QML items bound to them live and die.
//
// Owner. Every view model handed to QML has one C++ owner: its QObject
// parent, or the screen's session or host that holds it in a unique_ptr or
// shared_ptr. QML never owns one: nothing returned to QML from a
// Q_INVOKABLE is left without a parent (that would give it to the
// JavaScript heap, whose collector may delete it while C++ still holds it),
// unless QQmlEngine::JavaScriptOwnership is set on purpose. A value QML
// reads (a gadget, a QVariant) is copied onto the JavaScript heap and those
// copies stay until a garbage collection, which an idle app may not run for
// a long time: a value type handed to QML names heavy state (a player, a
// session) through a weak_ptr, never owns it (PlayerHandle).
//
// Letting go. Items go before the models they are bound to. A screen that
// drops a model first makes the property that hands it out read null (and
// notifies), so a Loader deactivates or a Repeater removes its delegates,
// and deletes the model only on a later turn of the event loop:
// releaseAfterViews() below, or deleteLater() on a model taken out of its
// owner. Never `delete` a model while an item may still be bound to it.
//
// Delegates. A Loader's or Repeater's delegate binds only to what its host
// hands it (a required property, the host's model property) and reads it
// through that property, never through a raw pointer kept elsewhere. A
// handler that can run while its item is torn down (geometry changes, a
// Component.onDestruction) checks that its model is still there.
//
// Connections. A connection that can outlive its receiver has a context
// object (the receiver or a QObject it owns) or captures a QPointer or a
// weak_ptr; a queued call or a posted closure never captures a raw `this`
// of an object that may be gone when it runs.

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

namespace velisto {

// Takes `model` out of its owner, runs `tellViews` (which emits the change of
// the property that handed it out, now null) and deletes the model on the
// next turn of `context`'s event loop, once the items bound to it are gone.
template <typename Model>
void releaseAfterViews(QObject* context, std::unique_ptr<Model>& model,
                       const std::function<void()>& tellViews) {
    std::shared_ptr<Model> retired = std::move(model);
    if (tellViews)
        tellViews();
    if (retired)
        QMetaObject::invokeMethod(
            context, [retired]() mutable { retired.reset(); }, Qt::QueuedConnection);
}

} // namespace velisto
