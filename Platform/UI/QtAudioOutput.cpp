#include "Platform/UI/QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>

namespace velisto {

namespace {

void logSilentOnce(const char* reason) {
    static std::atomic<bool> logged = false;
    if (!logged.exchange(true))
        spdlog::info("Videos play without sound: {}", reason);
}

// The sink's source: hands out queued samples, silence when there are none.
class SampleQueue : public QIODevice {
public:
    explicit SampleQueue(QAudioFormat::SampleFormat sampleFormat) : m_sampleFormat(sampleFormat) {
        open(QIODevice::ReadOnly);
    }

    void push(const std::vector<float>& samples) {
        std::lock_guard lock(m_mutex);
        m_samples.insert(m_samples.end(), samples.begin(), samples.end());
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_samples.clear();
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 16; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const std::size_t bytesPerSample = m_sampleFormat == QAudioFormat::Float ? 4 : 2;
        const std::size_t count = static_cast<std::size_t>(maxSize) / bytesPerSample;
        std::lock_guard lock(m_mutex);
        const std::size_t available = std::min(count, m_samples.size());
        for (std::size_t i = 0; i < available; ++i) {
            const float sample = std::clamp(m_samples[i], -1.0f, 1.0f);
            if (m_sampleFormat == QAudioFormat::Float) {
                std::memcpy(data + i * 4, &sample, 4);
            } else {
                const auto value = static_cast<qint16>(sample * 32767.0f);
                std::memcpy(data + i * 2, &value, 2);
            }
        }
        m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(available));
        std::memset(data + available * bytesPerSample, 0, (count - available) * bytesPerSample);
        return static_cast<qint64>(count * bytesPerSample);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QAudioFormat::SampleFormat m_sampleFormat;
    std::mutex m_mutex;
    std::deque<float> m_samples;
};

} // namespace

struct QtAudioOutput::Impl {
    AudioFormat format;
    std::unique_ptr<SampleQueue> queue;
    std::unique_ptr<QAudioSink> sink;
};

QtAudioOutput::QtAudioOutput(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

QtAudioOutput::~QtAudioOutput() {
    if (!m_impl->sink)
        return;
    m_impl->sink->stop();
    // Qt's PulseAudio sink runs the event loop in its destructor. Deleted
    // here, inside whatever lets go of this output (a player page's own
    // destructor), that would deliver other events, deferred deletes
    // included, in the middle of that teardown. The sink goes on a later
    // turn of its thread's loop instead, with its sample source, which it
    // reads until it is closed.
    QAudioSink* sink = m_impl->sink.release();
    m_impl->queue.release()->setParent(sink);
    sink->deleteLater();
}

std::shared_ptr<QtAudioOutput> QtAudioOutput::make() {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        spdlog::warn("A sound output was asked for off the GUI thread; that player is silent");
        return nullptr;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        logSilentOnce("no sound device");
        return nullptr;
    }
    QAudioFormat format = device.preferredFormat();
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format) || format.sampleRate() <= 0) {
        logSilentOnce("the sound device takes no stereo samples");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->format = {format.sampleRate(), format.channelCount()};
    impl->queue = std::make_unique<SampleQueue>(format.sampleFormat());
    impl->sink = std::make_unique<QAudioSink>(device, format);
    impl->sink->start(impl->queue.get());
    if (impl->sink->error() != QAudio::NoError) {
        logSilentOnce("the sound device could not be opened");
        return nullptr;
    }
    return std::make_shared<QtAudioOutput>(std::move(impl));
}

void QtAudioOutput::install() {
    setAudioOutputFactory([]() -> std::shared_ptr<AudioOutput> { return make(); });
}

AudioFormat QtAudioOutput::format() const {
    return m_impl->format;
}

void QtAudioOutput::write(std::vector<float> interleaved, double) {
    m_impl->queue->push(interleaved);
}

void QtAudioOutput::flush() {
    m_impl->queue->clear();
}

} // namespace velisto
