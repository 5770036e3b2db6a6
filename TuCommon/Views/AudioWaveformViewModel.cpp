#include "TuCommon/Views/AudioWaveformViewModel.h"

#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"

#include <cmath>
#include <filesystem>

namespace velisto {

AudioWaveformViewModel::AudioWaveformViewModel(QObject* parent)
    : QObject(parent), m_loader([](std::function<void()> task) { mainDispatcher().post(std::move(task)); }) {
    m_loader.setChangeHandler([this] { sync(); });
}

void AudioWaveformViewModel::setAudioUrl(const QUrl& url) {
    if (url == m_audioUrl)
        return;
    m_audioUrl = url;
    emit audioUrlChanged();
    // A new file reloads too: bars of the old sound under a new file would
    // show the user the wrong clip.
    reload();
}

void AudioWaveformViewModel::setNumberOfViews(int count) {
    if (count == m_numberOfViews)
        return;
    m_numberOfViews = count;
    emit numberOfViewsChanged();
    if (m_shown)
        VELISTO_LOG_DEBUG("Reloading waveforms ", count);
    reload();
}

void AudioWaveformViewModel::load() {
    if (m_shown)
        return;
    m_shown = true;
    reload();
}

void AudioWaveformViewModel::reload() {
    if (!m_shown)
        return;
    // Only local files reach the loader: the media layer must never be
    // pointed at a network or other protocol URL from here.
    if (m_audioUrl.isLocalFile() && m_numberOfViews >= 1)
        m_loader.loadWaveform(std::filesystem::path(m_audioUrl.toLocalFile().toStdString()), m_numberOfViews);
    sync();
}

void AudioWaveformViewModel::sync() {
    const bool local = m_audioUrl.isLocalFile();
    const bool shows = m_shown && local && m_numberOfViews >= 1;

    QList<qreal> waveForm;
    if (shows) {
        waveForm.reserve(static_cast<qsizetype>(m_loader.waveForm().size()));
        for (float level : m_loader.waveForm())
            waveForm.push_back(std::isfinite(level) && level > 0 ? level : 0.0);
    }
    const bool isLoading = shows && m_loader.isLoading();
    const bool loadFailed =
        m_shown && ((!m_audioUrl.isEmpty() && !local) || (shows && m_loader.loadFailed()));

    if (waveForm != m_waveForm) {
        m_waveForm = std::move(waveForm);
        emit waveFormChanged();
    }
    if (isLoading != m_isLoading) {
        m_isLoading = isLoading;
        emit isLoadingChanged();
    }
    if (loadFailed != m_loadFailed) {
        m_loadFailed = loadFailed;
        emit loadFailedChanged();
    }
}

} // namespace velisto
