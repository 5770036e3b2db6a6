#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// One-time set-up when a view is first shown: `didLoad` fires the first
// time `target` is visible in a window, and never again for this object,
// however often the view is hidden and shown (tab switches, a pushed screen
// coming back). A new view (a new object) fires again.
//
//     ViewDidLoad { target: panel; onDidLoad: viewModel.loadPresets() }
class ViewDidLoad : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY didLoad)

public:
    explicit ViewDidLoad(QObject* parent = nullptr);

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);
    bool loaded() const { return m_loaded; }

signals:
    void targetChanged();
    void didLoad();

private:
    void check();

    QPointer<QQuickItem> m_target;
    bool m_loaded = false;
};

} // namespace velisto
