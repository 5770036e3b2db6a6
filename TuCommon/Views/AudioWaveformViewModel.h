#pragma once

#include "Platform/Media/AudioWaveform.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The state of one waveform strip (AudioWaveformView): the loudness bars of
// `audioUrl` split into `numberOfViews` bars, loaded in the background
// through the process-wide waveform cache. Each strip makes its own.
//
// Nothing loads until the view is first shown (load()); from then on a new
// file or a new bar count reloads. Results come back through the process-wide
// main dispatcher, so one must be installed (the app's Qt one). Main thread only.
class AudioWaveformViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl audioUrl READ audioUrl WRITE setAudioUrl NOTIFY audioUrlChanged)
    Q_PROPERTY(int numberOfViews READ numberOfViews WRITE setNumberOfViews NOTIFY numberOfViewsChanged)
    Q_PROPERTY(QList<qreal> waveForm READ waveForm NOTIFY waveFormChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)

public:
    explicit AudioWaveformViewModel(QObject* parent = nullptr);

    const QUrl& audioUrl() const { return m_audioUrl; }
    // A local file URL; any other URL shows no bars and counts as failed.
    void setAudioUrl(const QUrl& url);
    int numberOfViews() const { return m_numberOfViews; }
    // Below 1 shows no bars.
    void setNumberOfViews(int count);

    // One level per bar, 0 for silence and 1 for a full-scale sine's peak
    // (never negative or NaN); empty until loaded.
    const QList<qreal>& waveForm() const { return m_waveForm; }
    bool isLoading() const { return m_isLoading; }
    // The current file could not be read; a new file may load again.
    bool loadFailed() const { return m_loadFailed; }

    // The view calls it when it is first shown; later calls change nothing.
    Q_INVOKABLE void load();

signals:
    void audioUrlChanged();
    void numberOfViewsChanged();
    void waveFormChanged();
    void isLoadingChanged();
    void loadFailedChanged();

private:
    void reload();
    void sync();

    QUrl m_audioUrl;
    int m_numberOfViews = 0;
    bool m_shown = false;
    WaveformLoader m_loader;
    QList<qreal> m_waveForm;
    bool m_isLoading = false;
    bool m_loadFailed = false;
};

} // namespace velisto
