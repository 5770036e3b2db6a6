#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class QJSValue;
class QQmlComponent;

namespace velisto {

// The popups open over one window, oldest first. AppWindow owns one; every
// popup type (sheet, cover, popover, alert, confirmation, share) reports
// itself through PresentationTracker when it opens and when it closes, in any
// order. What presents from outside the view tree (the mail composer, the
// review dialog) asks topMost() where to go.
//
// Each Escape closes the top-most popup, then the next one down: a popup
// that shows a close or cancel button (an item declaring
// `property bool closesOnEscape: true`) as if that button were pressed,
// any other by its own close policy, so one that cannot be dismissed
// stays. Qt 6.4
// does not do that by itself: a closing popup hands the keyboard focus to
// the window's content, where Escape is only a shortcut nobody takes. So
// Escape goes to the focused popup (any popup, menus and dialogs too) as a
// key press, its close policy deciding, and when the focus has fallen
// behind the popups the top open one on the stack takes it first.
// Main thread only.
class PresentationStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QObject* topMost READ topMost NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit PresentationStack(QObject* parent = nullptr);

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);

    // The newest open popup; with none, the window's content item; nothing
    // without a shown window.
    QObject* topMost() const;
    int count() const { return static_cast<int>(m_open.size()); }

    void opened(QObject* popup);
    void closed(QObject* popup);

    // Makes `component` (a popup type) with `properties` above the top and
    // opens it with `presented` true; it is destroyed once it closes.
    // Returns it, or nullptr when there is no window or it cannot be made.
    Q_INVOKABLE QObject* present(QQmlComponent* component, const QVariantMap& properties = {});
    // Closes every open popup, newest first, and runs `done` on the turn
    // after none is open (the next turn when none was).
    void dismissAll(std::function<void()> done);
    Q_INVOKABLE void dismissAll(const QJSValue& done);

    // The stack of the window an item or popup is shown in, if it has one.
    static PresentationStack* of(QObject* itemOrPopup);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void windowChanged();
    void changed();

private:
    void prune();
    void finishDismissals();
    // The newest open popup on the stack, if any.
    QObject* topOpen();
    // Presses the popup's close or cancel button, if it shows one.
    bool takesEscape(QObject* popup);

    QPointer<QQuickWindow> m_window;
    std::vector<QPointer<QObject>> m_open;
    std::vector<std::function<void()>> m_pendingDismissals;
    // The Escape whose key press its close button has already answered.
    bool m_escapeTaken = false;
};

// Reports a popup's opening and closing to its window's stack:
//     onOpened: PresentationTracker.opened(sheet)
//     onClosed: PresentationTracker.closed(sheet)
class PresentationTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE void opened(QObject* popup);
    Q_INVOKABLE void closed(QObject* popup);
    // Closes every popup open in the window `popup` is shown in, then runs
    // `done` while `popup` still exists: at once in a window without a stack.
    Q_INVOKABLE void dismissAll(QObject* popup, const QJSValue& done);
};

} // namespace velisto
