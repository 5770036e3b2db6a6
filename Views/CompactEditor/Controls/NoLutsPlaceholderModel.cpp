/*
 * Moves a brightness level up and down once a second through ticks that each post the next one.
 */
#include "Views/CompactEditor/Controls/NoLutsPlaceholderModel.h"

#include "TuCommon/MainDispatcher.h"
#include "TuCommon/Views/InterfacePictures.h"

#include <algorithm>
#include <chrono>

namespace velisto {

NoLutsPlaceholderModel::NoLutsPlaceholderModel(QObject* parent) : QObject(parent) {
    schedule();
}

NoLutsPlaceholderModel::~NoLutsPlaceholderModel() = default;

void NoLutsPlaceholderModel::setRunning(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    // The posted tick holds a weak pointer to the token that stopping drops. A stop and restart
    // between two ticks therefore leaves one chain; otherwise the level would move twice a second.
    if (running)
        schedule();
    else
        m_alive = std::make_shared<NoLutsPlaceholderModel*>(this);
    emit runningChanged();
}

double NoLutsPlaceholderModel::darkening() const {
    // Level 0 gives -0.3 and level 3 gives -0.6.
    return -std::min(m_brightness / 10 + 0.3, 1.1);
}

QUrl NoLutsPlaceholderModel::picture() {
    return interfacePictureUrl("empty_state", "png");
}

void NoLutsPlaceholderModel::tick() {
    // The level may pass the upper turn by part of a step: 16 steps reach 4.8, the 17th reaches
    // 5.1 and reverses the direction.
    m_brightness += m_increasing ? stepSize : -stepSize;
    if (m_brightness >= upperTurn)
        m_increasing = false;
    else if (m_brightness <= 0)
        m_increasing = true;
    emit pulsed();
}

void NoLutsPlaceholderModel::schedule() {
    // The callback owns no part of the model. Destroying the model releases the token, so a tick
    // that is still queued does nothing.
    mainDispatcher().postAfter(std::chrono::seconds(1),
                               [alive = std::weak_ptr<NoLutsPlaceholderModel*>(m_alive)] {
                                   if (auto self = alive.lock()) {
                                       (*self)->tick();
                                       (*self)->schedule();
                                   }
                               });
}

} // namespace velisto
