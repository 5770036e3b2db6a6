#pragma once

#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "Platform/UI/TipsStore.h"
#include "Views/CompactEditor/Controls/TopFiltersMenu.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The face of TopFiltersMenuView: its screen sets the layout, the medium,
// the enabled states, the split configuration and the tips store; the row
// lists its entries by name; taps come back as `action`. The only writes
// the menu makes itself are the split orientation menu's and the tip
// donations.
class TopFiltersMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int layoutState READ layoutState WRITE setLayoutState NOTIFY rowChanged)
    Q_PROPERTY(bool isVideo READ isVideo WRITE setIsVideo NOTIFY rowChanged)
    Q_PROPERTY(
        bool shouldHideMaskOption READ shouldHideMaskOption WRITE setShouldHideMaskOption NOTIFY rowChanged)
    // Entry names in row order, "separator" included.
    Q_PROPERTY(QStringList entries READ entries NOTIFY rowChanged)
    Q_PROPERTY(SplitMaskConfigModel* splitMaskConfig READ splitMaskConfig WRITE setSplitMaskConfig NOTIFY
                   splitMaskConfigChanged)
    Q_PROPERTY(TipsStore* tips READ tips WRITE setTips NOTIFY tipsChanged)
    // The undo menu's identity; renewed by Reset so the open menu closes.
    Q_PROPERTY(QString historyMenuAction READ historyMenuAction NOTIFY historyMenuActionChanged)
    // The export-LUT button's "cube_icon" picture of the LUT bundle (empty when missing).
    Q_PROPERTY(QUrl cubeIcon READ cubeIcon CONSTANT)

public:
    enum Action {
        Undo,
        Redo,
        Reset,
        ToggleFilters,
        ToggleMasks,
        ToggleSplitMask,
        Crop,
        SmartCrop,
        ToggleFullscreen,
        PresentFullScreenVideo,
        SaveAsPreset,
        ExportLUT,
    };
    Q_ENUM(Action)

    explicit TopFiltersMenuModel(QObject* parent = nullptr);

    int layoutState() const { return int(m_layout); }
    void setLayoutState(int layout);
    bool isVideo() const { return m_mediaType == EditorMediaType::video; }
    void setIsVideo(bool video);
    bool shouldHideMaskOption() const { return m_hideMaskOption; }
    void setShouldHideMaskOption(bool hide);
    QStringList entries() const;
    SplitMaskConfigModel* splitMaskConfig() const { return m_splitMaskConfig; }
    void setSplitMaskConfig(SplitMaskConfigModel* config);
    TipsStore* tips() const { return m_tips; }
    void setTips(TipsStore* tips);
    QString historyMenuAction() const { return m_historyMenuAction; }
    static QUrl cubeIcon();

    // A tap on a control or a menu item; Reset also renews the undo menu,
    // the split donates "splitMaskTapped", Save As Preset "ExportAsLUTTip".
    Q_INVOKABLE void trigger(Action action);
    // The orientation menu: orientation, the remembered setting, centred
    // position and enabled, four separate writes; no action is reported.
    Q_INVOKABLE void chooseSplitOrientation(bool vertical);

signals:
    void action(Action action);
    void rowChanged();
    void splitMaskConfigChanged();
    void tipsChanged();
    void historyMenuActionChanged();

private:
    EditorLayout m_layout = EditorLayout::Regular;
    EditorMediaType m_mediaType = EditorMediaType::photo;
    bool m_hideMaskOption = false;
    QPointer<SplitMaskConfigModel> m_splitMaskConfig;
    QPointer<TipsStore> m_tips;
    QString m_historyMenuAction = QUuid::createUuid().toString(QUuid::WithoutBraces);
};

} // namespace velisto
