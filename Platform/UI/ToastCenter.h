#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <deque>

namespace velisto {

// Short confirmations ("Saved to Files") shown over the window one at a
// time, in the order they were asked for. The Shell owns one and hands it to
// the view models that announce things; ToastHost.qml shows the current one.
class ToastCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(QString iconName READ iconName NOTIFY currentChanged)

public:
    static constexpr int kDefaultDurationMs = 2000;

    explicit ToastCenter(QObject* parent = nullptr);

    bool showing() const { return !m_queue.empty(); }
    QString text() const { return showing() ? m_queue.front().text : QString(); }
    QString iconName() const { return showing() ? m_queue.front().iconName : QString(); }
    int pendingCount() const { return static_cast<int>(m_queue.size()); }

    // Queues a toast; `iconName` is a symbol name of the icon map (may be empty).
    Q_INVOKABLE void show(const QString& text, const QString& iconName = QString(),
                          int durationMs = kDefaultDurationMs);
    // Hides the current toast early (a tap on it); the next one follows.
    Q_INVOKABLE void dismiss();

signals:
    void currentChanged();

private:
    struct Toast {
        QString text;
        QString iconName;
        int durationMs = kDefaultDurationMs;
    };
    void startCurrent();

    std::deque<Toast> m_queue;
    QTimer m_timer;
};

} // namespace velisto
