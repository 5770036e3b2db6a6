#include "CoreFolder/Editor/VideoHistogramService.h"

namespace velisto {

VideoHistogramService::VideoHistogramService(std::chrono::duration<double> histogramFrameInterval,
                                             MainDispatcher& dispatcher)
    : m_dispatcher(dispatcher), m_interval(histogramFrameInterval) {}

VideoHistogramService::~VideoHistogramService() {
    detach();
}

void VideoHistogramService::attach(const std::shared_ptr<Player>& player,
                                   std::function<void()> frameCallback) {
    detach();
    if (!player)
        return;
    m_player = player;
    m_frameCallback = std::move(frameCallback);
    m_alive = std::make_shared<VideoHistogramService*>(this);
    std::weak_ptr<VideoHistogramService*> alive = m_alive;
    MainDispatcher* dispatcher = &m_dispatcher;
    m_tap = player->addFrameTap(
        [alive, dispatcher](const std::shared_ptr<const PixelBuffer>& frame, double seconds) {
            dispatcher->post([alive, frame, seconds] {
                if (auto service = alive.lock())
                    (*service)->receive({frame, seconds});
            });
        });
}

void VideoHistogramService::detach() {
    if (auto player = m_player.lock(); player && m_tap)
        player->removeFrameTap(*m_tap);
    m_tap.reset();
    m_player.reset();
    m_alive.reset();
    m_frameCallback = nullptr;
    m_latest.reset();
    m_lastUpdate.reset();
    pendingForcedHistogramRefresh = false;
    isHistogramFrameProcessing = false;
    histogramProcessingTaskID.reset();
}

void VideoHistogramService::deliverCurrentFrame() {
    auto player = m_player.lock();
    if (!player)
        return;
    if (auto frame = player->currentFrame())
        receive({std::move(frame), player->currentTime()});
}

void VideoHistogramService::receive(VideoFrameSample sample) {
    if (!sample.pixelBuffer)
        return;
    m_latest = std::move(sample);
    const Clock::time_point now = m_dispatcher.now();
    const bool intervalPassed = !m_lastUpdate || now - *m_lastUpdate >= m_interval;
    if (!pendingForcedHistogramRefresh && (isHistogramFrameProcessing || !intervalPassed))
        return;
    m_lastUpdate = now;
    if (m_frameCallback)
        m_frameCallback();
}

void VideoHistogramService::finishProcessing(const std::optional<std::string>& taskID) {
    if (taskID && taskID == histogramProcessingTaskID)
        isHistogramFrameProcessing = false;
}

} // namespace velisto
