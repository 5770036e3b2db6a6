/*
 * Presents the top menu's row to QML and passes its taps on. The setters store the layout, medium
 * and mask flag and emit rowChanged; entries then recomputes the names through topMenuEntries, so
 * no row is cached. Taps go through trigger, which emits action for the screen to carry out, while
 * chooseSplitOrientation writes to the split configuration and the settings directly. The
 * configuration and the tips store are held by QPointer, so they read as null once destroyed.
 */
#include "Views/CompactEditor/Controls/TopFiltersMenuModel.h"

#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Luts/Views/LutBundleImages.h"
#include "TuCommon/AppSettings.h"

namespace velisto {

namespace {

// These names are what QML receives in entries, so renaming one here means changing its users too.
// A value outside the enum gives an empty string.
QString entryName(TopMenuEntry entry) {
    switch (entry) {
    case TopMenuEntry::separator:
        return QStringLiteral("separator");
    case TopMenuEntry::undoMenu:
        return QStringLiteral("undoMenu");
    case TopMenuEntry::filtersSwitch:
        return QStringLiteral("filtersSwitch");
    case TopMenuEntry::masksSwitch:
        return QStringLiteral("masksSwitch");
    case TopMenuEntry::split:
        return QStringLiteral("split");
    case TopMenuEntry::crop:
        return QStringLiteral("crop");
    case TopMenuEntry::smartCrop:
        return QStringLiteral("smartCrop");
    case TopMenuEntry::fullscreenSwitch:
        return QStringLiteral("fullscreenSwitch");
    case TopMenuEntry::fullScreenVideo:
        return QStringLiteral("fullScreenVideo");
    case TopMenuEntry::exportLUT:
        return QStringLiteral("exportLUT");
    case TopMenuEntry::saveMenu:
        return QStringLiteral("saveMenu");
    }
    return {};
}

} // namespace

TopFiltersMenuModel::TopFiltersMenuModel(QObject* parent) : QObject(parent) {}

void TopFiltersMenuModel::setLayoutState(int layout) {
    // QML passes a plain int, so it is clamped before the cast: -1 becomes 0 and 7 becomes 3.
    const auto value = static_cast<EditorLayout>(std::clamp(layout, 0, 3));
    if (value == m_layout)
        return;
    m_layout = value;
    emit rowChanged();
}

void TopFiltersMenuModel::setIsVideo(bool video) {
    const auto value = video ? EditorMediaType::video : EditorMediaType::photo;
    if (value == m_mediaType)
        return;
    m_mediaType = value;
    emit rowChanged();
}

void TopFiltersMenuModel::setShouldHideMaskOption(bool hide) {
    if (hide == m_hideMaskOption)
        return;
    m_hideMaskOption = hide;
    emit rowChanged();
}

QStringList TopFiltersMenuModel::entries() const {
    QStringList names;
    for (TopMenuEntry entry : topMenuEntries(m_layout, m_mediaType, m_hideMaskOption))
        names << entryName(entry);
    return names;
}

void TopFiltersMenuModel::setSplitMaskConfig(SplitMaskConfigModel* config) {
    if (config == m_splitMaskConfig)
        return;
    m_splitMaskConfig = config;
    emit splitMaskConfigChanged();
}

void TopFiltersMenuModel::setTips(TipsStore* tips) {
    if (tips == m_tips)
        return;
    m_tips = tips;
    emit tipsChanged();
}

QUrl TopFiltersMenuModel::cubeIcon() {
    const auto path = lutBundleImage("cube_icon");
    return path ? QUrl::fromLocalFile(QString::fromStdString(path->string())) : QUrl();
}

void TopFiltersMenuModel::trigger(Action chosen) {
    // Emitted first, so directly connected slots have handled the tap before the undo menu's
    // identity changes or a tip is donated.
    emit action(chosen);
    if (chosen == Reset) {
        // A fresh UUID differs from the last one, so two resets in a row each give the menu a new
        // identity.
        m_historyMenuAction = QUuid::createUuid().toString(QUuid::WithoutBraces);
        emit historyMenuActionChanged();
    } else if (chosen == ToggleSplitMask && m_tips) {
        m_tips->donate(tipkey::splitMaskTapped);
    } else if (chosen == SaveAsPreset && m_tips) {
        m_tips->donate(tipkey::exportAsLUTTip);
    }
}

void TopFiltersMenuModel::chooseSplitOrientation(bool vertical) {
    // Without a configuration nothing is written, not even the remembered orientation.
    if (!m_splitMaskConfig)
        return;
    m_splitMaskConfig->setOrientation(vertical ? SplitMaskConfigModel::Orientation::Vertical
                                               : SplitMaskConfigModel::Orientation::Horizontal);
    AppSettings::splitMaskOrientationIsVertical().setValue(vertical);
    m_splitMaskConfig->setPosition(0.5);
    // Enabled last, so that orientation and position are already in place when the split turns on.
    m_splitMaskConfig->setEnabled(true);
}

} // namespace velisto
