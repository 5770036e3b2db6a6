#include "TuCommon/Views/LoadingDots.h"

#include "TuCommon/Views/InterfacePictures.h"

namespace velisto {

int loadingDotCount(std::chrono::nanoseconds elapsed) {
    const long long n = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 100 - 1;
    const long long k = n % 4;
    return k < 0 ? 0 : static_cast<int>(k);
}

LoadingDotsModel::LoadingDotsModel(QObject* parent) : LoadingDotsModel(mainDispatcher(), parent) {}

LoadingDotsModel::LoadingDotsModel(MainDispatcher& dispatcher, QObject* parent)
    : QObject(parent), m_dispatcher(dispatcher), m_start(dispatcher.now()),
      m_animationSource(interfacePictureUrl("export_loading")) {
    scheduleTick();
}

LoadingDotsModel::~LoadingDotsModel() = default;

void LoadingDotsModel::scheduleTick() {
    std::weak_ptr<LoadingDotsModel*> alive = m_alive;
    m_dispatcher.postAfter(kLoadingDotsInterval, [alive] {
        if (auto self = alive.lock()) {
            (*self)->tick();
            (*self)->scheduleTick();
        }
    });
}

void LoadingDotsModel::setRunning(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    if (running) {
        m_start = m_dispatcher.now();
        scheduleTick();
    } else {
        m_alive = std::make_shared<LoadingDotsModel*>(this);
    }
    if (!m_dots.isEmpty()) {
        m_dots.clear();
        emit dotsChanged();
    }
    emit runningChanged();
}

void LoadingDotsModel::tick() {
    const QString dots(loadingDotCount(m_dispatcher.now() - m_start), QLatin1Char('.'));
    if (dots == m_dots)
        return;
    m_dots = dots;
    emit dotsChanged();
}

} // namespace velisto
