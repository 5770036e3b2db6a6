#pragma once

// The animated dots of the loading overlay: every 0.5 s the dots after
// "Loading media" are counted afresh from the time the view appeared.
// Only a running model ticks (the overlay runs it while it is visible); a
// stopped one posts nothing, and running again counts from that moment.

#include "TuCommon/MainDispatcher.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace velisto {

inline constexpr std::chrono::milliseconds kLoadingDotsInterval{500};

// n = whole tenths of a second since the start, minus 1; the dot count is
// n modulo 4 with the sign of n. A negative count (a tick within 0.1 s of
// the start) shows no dots. Ticks 0.5 s apart give 0, 1, 2, 3, 0, ...
int loadingDotCount(std::chrono::nanoseconds elapsed);

class LoadingDotsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString dots READ dots NOTIFY dotsChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    // The "export_loading" animation; empty when it is missing.
    Q_PROPERTY(QUrl animationSource READ animationSource CONSTANT)

public:
    explicit LoadingDotsModel(QObject* parent = nullptr);
    LoadingDotsModel(MainDispatcher& dispatcher, QObject* parent = nullptr);
    ~LoadingDotsModel() override;

    QString dots() const { return m_dots; }
    bool running() const { return m_running; }
    void setRunning(bool running);
    QUrl animationSource() const { return m_animationSource; }
    // One tick of the timer at the dispatcher's now().
    void tick();

signals:
    void dotsChanged();
    void runningChanged();

private:
    void scheduleTick();

    MainDispatcher& m_dispatcher;
    Clock::time_point m_start;
    QString m_dots;
    QUrl m_animationSource;
    bool m_running = true;
    // Renewed when stopped, so the tick already posted finds nothing.
    std::shared_ptr<LoadingDotsModel*> m_alive = std::make_shared<LoadingDotsModel*>(this);
};

} // namespace velisto
