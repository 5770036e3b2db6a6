#pragma once

// The five remembered editor preferences over their app settings. Each
// assignment writes its key (also when the value is unchanged) and, for the
// two that change the render, posts its notification synchronously to the
// notification centre; only a changed value tells the observers. One shared
// instance serves the options menu and the compact editor screen.
//
// Threads: main thread.

#include "Platform/UI/TipsStore.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <string_view>

namespace velisto {

class NotificationCenter;

enum class EditorPreference {
    liftsPreview,
    fullscreenWhileEditing,
    lutsStackEnabled,
    smoothPlayback,
    useLegacyHighlightsShadows,
};

inline constexpr std::array<EditorPreference, 5> kAllEditorPreferences{
    EditorPreference::liftsPreview, EditorPreference::fullscreenWhileEditing,
    EditorPreference::lutsStackEnabled, EditorPreference::smoothPlayback,
    EditorPreference::useLegacyHighlightsShadows};

class EditorSettings {
public:
    // The shared instance over the default notification centre.
    static EditorSettings& shared();

    // Each value starts as its app setting holds it now (a missing or
    // wrong-typed value reads as the default).
    explicit EditorSettings(NotificationCenter& notifications);

    bool value(EditorPreference preference) const;
    void setValue(EditorPreference preference, bool value);

    // Told after a value changed, with the preference that changed.
    Signal<EditorPreference> changed;

private:
    NotificationCenter& m_notifications;
    std::array<bool, kAllEditorPreferences.size()> m_values{};
};

// The QML face of the shared settings (or of the given ones); each property
// notifies only when its value changes.
class EditorSettingsObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool liftsPreview READ liftsPreview WRITE setLiftsPreview NOTIFY liftsPreviewChanged)
    Q_PROPERTY(bool fullscreenWhileEditing READ fullscreenWhileEditing WRITE setFullscreenWhileEditing NOTIFY
                   fullscreenWhileEditingChanged)
    Q_PROPERTY(
        bool lutsStackEnabled READ lutsStackEnabled WRITE setLutsStackEnabled NOTIFY lutsStackEnabledChanged)
    Q_PROPERTY(bool smoothPlayback READ smoothPlayback WRITE setSmoothPlayback NOTIFY smoothPlaybackChanged)
    Q_PROPERTY(bool useLegacyHighlightsShadows READ useLegacyHighlightsShadows WRITE
                   setUseLegacyHighlightsShadows NOTIFY useLegacyHighlightsShadowsChanged)

public:
    explicit EditorSettingsObject(QObject* parent = nullptr);
    explicit EditorSettingsObject(EditorSettings& settings, QObject* parent = nullptr);

    bool liftsPreview() const { return m_settings.value(EditorPreference::liftsPreview); }
    bool fullscreenWhileEditing() const { return m_settings.value(EditorPreference::fullscreenWhileEditing); }
    bool lutsStackEnabled() const { return m_settings.value(EditorPreference::lutsStackEnabled); }
    bool smoothPlayback() const { return m_settings.value(EditorPreference::smoothPlayback); }
    bool useLegacyHighlightsShadows() const {
        return m_settings.value(EditorPreference::useLegacyHighlightsShadows);
    }
    void setLiftsPreview(bool v) { m_settings.setValue(EditorPreference::liftsPreview, v); }
    void setFullscreenWhileEditing(bool v) {
        m_settings.setValue(EditorPreference::fullscreenWhileEditing, v);
    }
    void setLutsStackEnabled(bool v) { m_settings.setValue(EditorPreference::lutsStackEnabled, v); }
    void setSmoothPlayback(bool v) { m_settings.setValue(EditorPreference::smoothPlayback, v); }
    void setUseLegacyHighlightsShadows(bool v) {
        m_settings.setValue(EditorPreference::useLegacyHighlightsShadows, v);
    }

    // The options menu came on screen: the highlights-and-shadows tip may
    // show to the users "hlPortTipEligible" picked at launch.
    Q_INVOKABLE void menuAppeared(velisto::TipsStore* tips);
    // The tip's action: it is not offered again.
    Q_INVOKABLE void highlightsShadowsTipActed(velisto::TipsStore* tips);

signals:
    void liftsPreviewChanged();
    void fullscreenWhileEditingChanged();
    void lutsStackEnabledChanged();
    void smoothPlaybackChanged();
    void useLegacyHighlightsShadowsChanged();

private:
    EditorSettings& m_settings;
    Subscription m_changed;
};

} // namespace velisto
