/*
 * Keeps the editor's boolean preferences in memory and passes each change on to app settings,
 * observers and QML. A static table ties a preference to its setting accessor and, for some, to a
 * notification name; the enum's numeric value indexes both that table and the cached values. Reads
 * come from the cache alone, while writes go to the cache first, then the setting, then the
 * observers, then the notification centre. The QML object holds no values of its own: it reads and
 * writes through the settings and turns their change signal into one signal per property.
 */
#include "Views/CompactEditor/Editor/EditorSettings.h"

#include "Platform/UI/Tips.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "TuCommon/AppSettings.h"

namespace velisto {
namespace {

// The setting is held as an accessor function, so building the table doesn't call it; the lookup
// happens when a row is used.
struct PreferenceRow {
    UserDefault<bool>& (*setting)();
    // Posted on every assignment; empty: none.
    std::string_view notification;
};

// In the order of EditorPreference.
const std::array<PreferenceRow, kAllEditorPreferences.size()>& preferenceRows() {
    // Rows are found by position: smoothPlayback is enumerator 3 and so takes the fourth row.
    // Reordering the enum without the rows would silently bind preferences to the wrong settings.
    static const std::array<PreferenceRow, kAllEditorPreferences.size()> rows{{
        {&AppSettings::compactEditorLiftsPreview, {}},
        {&AppSettings::compactEditorFullscreenWhileEditing, {}},
        {&AppSettings::lutsStackEnabled, {}},
        {&AppSettings::smoothPlayback, NotificationName::previewQualityChanged},
        {&AppSettings::useLegacyHighlightsShadows, NotificationName::highlightsShadowsPathChanged},
    }};
    return rows;
}

const PreferenceRow& rowOf(EditorPreference preference) {
    return preferenceRows()[static_cast<std::size_t>(preference)];
}

} // namespace

EditorSettings& EditorSettings::shared() {
    // Allocated once and never deleted, so references to it stay valid through static destruction.
    static EditorSettings* settings = new EditorSettings(NotificationCenter::defaultCenter());
    return *settings;
}

EditorSettings::EditorSettings(NotificationCenter& notifications) : m_notifications(notifications) {
    for (EditorPreference preference : kAllEditorPreferences)
        m_values[static_cast<std::size_t>(preference)] = rowOf(preference).setting().value();
}

bool EditorSettings::value(EditorPreference preference) const {
    return m_values[static_cast<std::size_t>(preference)];
}

void EditorSettings::setValue(EditorPreference preference, bool value) {
    bool& stored = m_values[static_cast<std::size_t>(preference)];
    // Compared before the overwrite, since `stored` refers to the cached value itself. Setting
    // true over true still writes the key and posts any notification, but sends no change.
    const bool changes = stored != value;
    stored = value;
    const PreferenceRow& row = rowOf(preference);
    row.setting().setValue(value);
    if (changes)
        changed.send(preference);
    if (!row.notification.empty())
        m_notifications.post(row.notification);
}

EditorSettingsObject::EditorSettingsObject(QObject* parent)
    : EditorSettingsObject(EditorSettings::shared(), parent) {}

EditorSettingsObject::EditorSettingsObject(EditorSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings) {
    m_changed = m_settings.changed.connect([this](EditorPreference preference) {
        // A preference without a case here would change without its QML property notifying.
        switch (preference) {
        case EditorPreference::liftsPreview:
            emit liftsPreviewChanged();
            break;
        case EditorPreference::fullscreenWhileEditing:
            emit fullscreenWhileEditingChanged();
            break;
        case EditorPreference::lutsStackEnabled:
            emit lutsStackEnabledChanged();
            break;
        case EditorPreference::smoothPlayback:
            emit smoothPlaybackChanged();
            break;
        case EditorPreference::useLegacyHighlightsShadows:
            emit useLegacyHighlightsShadowsChanged();
            break;
        }
    });
}

void EditorSettingsObject::menuAppeared(TipsStore* tips) {
    if (tips)
        tips->setParameter(TipId::highlightsShadowsChange, tipkey::isEligible,
                           AppSettings::hlPortTipEligible().value());
}

void EditorSettingsObject::highlightsShadowsTipActed(TipsStore* tips) {
    if (tips)
        tips->setParameter(TipId::highlightsShadowsChange, tipkey::hasBeenShown, true);
}

} // namespace velisto
