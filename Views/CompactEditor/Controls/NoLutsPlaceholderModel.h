#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// The pulse of the empty-state picture: once a second the level moves by
// 0.3 up to 5 and back down to 0 (turning after 17 ticks), driven by the
// main dispatcher. The rotation is the view's own endless animation. Only a
// running model ticks (the view runs it while it is visible); a stopped one
// posts nothing and keeps its level, and running again goes on from there.
class NoLutsPlaceholderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double brightness READ brightness NOTIFY pulsed)
    Q_PROPERTY(bool increasing READ increasing NOTIFY pulsed)
    // The picture's darkening: -min(brightness / 10 + 0.3, 1.1).
    Q_PROPERTY(double darkening READ darkening NOTIFY pulsed)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    // The generated "empty_state" picture (empty when it was not generated).
    Q_PROPERTY(QUrl picture READ picture CONSTANT)

public:
    static constexpr double stepSize = 0.3;
    static constexpr double upperTurn = 5;

    explicit NoLutsPlaceholderModel(QObject* parent = nullptr);
    ~NoLutsPlaceholderModel() override;

    double brightness() const { return m_brightness; }
    bool increasing() const { return m_increasing; }
    double darkening() const;
    bool running() const { return m_running; }
    void setRunning(bool running);
    static QUrl picture();
    // One pulse step (what each tick does).
    void tick();

signals:
    void pulsed();
    void runningChanged();

private:
    void schedule();

    double m_brightness = 0;
    bool m_increasing = true;
    bool m_running = true;
    // Renewed when stopped, so the tick already posted finds nothing.
    std::shared_ptr<NoLutsPlaceholderModel*> m_alive = std::make_shared<NoLutsPlaceholderModel*>(this);
};

} // namespace velisto
