#pragma once

#include "GradingTools/Values/SliderGroup.h"
#include "Platform/UI/GestureArea.h"
#include "Platform/UI/GestureRecognizers.h"
#include "TuCommon/Signal.h"
#include "Views/FilterControls/GroupedFilterSliderViewModel.h"
#include "Views/FilterHelp/FilterInfoScreenItem.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velisto {

class EditorPreviewPlayer;
class FilterPanelRegistry;
class MediaPreviewContainerModel;
class TelemetryService;
struct HeaderGroupAction;

// The help screen of one tool over the item's own editor: the tool's
// paragraph, the live preview with a press-and-hold before view, the tool's
// real panel and one explanation per slider. A menu switches to another
// tool, which returns the help's edit to neutral; undo, redo and reset act
// on the help's edit only.
//
// The before view is the one state it changes in the render controller (the
// split): a hold saves the split, shows the whole unedited image and puts
// the saved split back on release and when the screen disappears. Main
// thread only; the item must outlive the model.
class FilterInfoScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen's presenter")
    Q_PROPERTY(QString groupId READ groupId NOTIFY groupChanged)
    Q_PROPERTY(QString title READ title NOTIFY groupChanged)
    Q_PROPERTY(QString paragraph READ paragraph NOTIFY groupChanged)
    // {key, title, description} per slider of the tool, in catalogue order.
    Q_PROPERTY(QVariantList sliderRows READ sliderRows NOTIFY groupChanged)
    // {id, title, checked} per tool of the panel order.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY groupChanged)
    Q_PROPERTY(QObject* panel READ panel NOTIFY groupChanged)
    Q_PROPERTY(QObject* preview READ preview CONSTANT)
    Q_PROPERTY(QObject* previewHold READ previewHold CONSTANT)
    Q_PROPERTY(QObject* buttonHold READ buttonHold CONSTANT)
    Q_PROPERTY(QString holdAccessibilityLabel READ holdAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString slidersHeadline READ slidersHeadline CONSTANT)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY historyChanged)
    Q_PROPERTY(bool isShowingBefore READ isShowingBefore NOTIFY isShowingBeforeChanged)

public:
    // `registry`: the panels' registry; default the shared one.
    FilterInfoScreenModel(FilterInfoScreenItem& item, TelemetryService& telemetry,
                          FilterPanelRegistry* registry = nullptr, QObject* parent = nullptr);
    ~FilterInfoScreenModel() override;

    SliderGroup group() const { return m_group; }
    QString groupId() const;
    QString title() const;
    QString paragraph() const;
    QVariantList sliderRows() const;
    QVariantList menuEntries() const;
    QObject* panel() const;
    GroupedFilterSliderViewModel* panelModel() const { return m_panel; }
    QObject* preview() const;
    QObject* previewHold() const { return m_previewHold; }
    QObject* buttonHold() const { return m_buttonHold; }
    QString holdAccessibilityLabel() const;
    QString slidersHeadline() const;
    bool isShowingBefore() const { return m_isShowingBefore; }
    const std::optional<SplitMaskConfiguration>& savedSplitConfig() const { return m_savedSplitConfig; }

    // The history rules of the three bottom buttons.
    bool canUndo() const;
    bool canRedo() const;
    bool canReset() const;

    // Each time the screen is shown: logs the show and loads the medium.
    Q_INVOKABLE void appear();
    // Leaving always ends a before view in progress.
    Q_INVOKABLE void disappear();
    // The tool menu; the tool already shown changes nothing.
    Q_INVOKABLE void selectGroup(const QString& groupId);
    void selectGroup(SliderGroup group);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void reset();
    // The hold on the preview or on the comparison button.
    Q_INVOKABLE void beginBefore();
    Q_INVOKABLE void endBefore();
    // The panel's header actions.
    void handleAction(const HeaderGroupAction& action);

signals:
    void groupChanged();
    void historyChanged();
    void isShowingBeforeChanged();
    // Scrolls the content back to its top (after a tool switch).
    void scrollToTopRequested();

private:
    RenderController& controller() const;
    void loadMedium(bool force);
    void rebuildPanel();
    void logGroup(const char* event) const;
    GestureSetModel* makeHold(std::unique_ptr<LongPressRecognizer>& recognizer);

    FilterInfoScreenItem& m_item;
    TelemetryService& m_telemetry;
    FilterPanelRegistry& m_registry;
    SliderGroup m_group;
    QPointer<GroupedFilterSliderViewModel> m_panel;
    std::unique_ptr<EditorPreviewPlayer> m_previewPlayer;
    std::unique_ptr<MediaPreviewContainerModel> m_preview;
    std::unique_ptr<LongPressRecognizer> m_previewRecognizer;
    std::unique_ptr<LongPressRecognizer> m_buttonRecognizer;
    GestureSetModel* m_previewHold = nullptr;
    GestureSetModel* m_buttonHold = nullptr;
    bool m_isShowingBefore = false;
    std::optional<SplitMaskConfiguration> m_savedSplitConfig;
    SubscriptionBag m_subscriptions;
    QMetaObject::Connection m_indexConnection;
};

} // namespace velisto
