#pragma once

#include "CoreFolder/Editor/FilterGroupStateService.h"
#include "CoreFolder/LUTRender/LutRenderConfig.h"
#include "CoreFolder/RenderController/EditorState.h"
#include "GradingTools/Store/ControlUpdates.h"
#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/TipsStore.h"
#include "Views/CompactEditor/Controls/ButtonsBottomModel.h"
#include "Views/CompactEditor/Editor/ButtonsBottomRules.h"
#include "Views/CompactEditor/Editor/SliderGroupButtonsModel.h"
#include "Views/CompactEditor/Editor/SliderGroupPanelModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace velisto {

class FilterPanelRegistry;
class TelemetryService;

// What the bar reports to its screen. An absent callback removes its
// control: no Crop button without onCrop, no "Auto Crop" without
// onSmartCrop (Crop then crops at once), no Export LUT button without
// onExportLUT.
struct ButtonsBottomCallbacks {
    // Every edit of a control in the slider panel (the value is already in the store).
    std::function<void(const SliderConfigUpdate&)> onEdit;
    // The open groups after a group header opened or closed one.
    std::function<void(const std::set<std::string>&)> onOpenGroupsChange;
    std::function<void()> onExportLUT;
    std::function<void(SliderGroup)> onShowFilterInfo;
    std::function<void()> onCrop;
    std::function<void()> onSmartCrop;
};

// The editor's bottom tool bar (ButtonsBottomView.qml): the tab row, the
// row of slider-group buttons of the Filters and Film tabs, the presets and
// masks contents and, behind them, the slider panel (SliderGroupPanelModel).
//
// It keeps almost no state: the panel state (selected tab, open group, the
// staged visibility flags, measured sizes) is the screen's
// ButtonsBottomViewModel, whose transitions are its own; the bar calls its
// operations from the buttons and the view writes the measured sizes into
// it. The bar itself owns only the crop-mode dialog and the pending scroll
// of its panel. Filter values go to the screen's store, which the screen
// hands over again whenever the edited store changes (a mask selected).
//
// Main thread only.
class ButtonsBottomController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its screen")
    Q_PROPERTY(ButtonsBottomModel* model READ model CONSTANT)
    Q_PROPERTY(SliderGroupPanelModel* panel READ panel CONSTANT)
    // One map per tab button, left to right: kind (Tab), title, icon, image
    // (a file URL or empty), selected, identifier.
    Q_PROPERTY(QVariantList tabButtons READ tabButtons NOTIFY tabButtonsChanged)
    // The row of the visible groups.
    Q_PROPERTY(SliderGroupButtonsModel* groupButtons READ groupButtons CONSTANT)
    Q_PROPERTY(bool isSliderFocusActive READ isSliderFocusActive WRITE setSliderFocusActive NOTIFY
                   sliderFocusChanged)
    Q_PROPERTY(QString focusedSliderConfigId READ focusedSliderConfigId WRITE setFocusedSliderConfigId NOTIFY
                   sliderFocusChanged)
    Q_PROPERTY(bool isFocusDimmed READ isFocusDimmed NOTIFY focusDimmedChanged)
    // The group row, the bar background and the mask overlay.
    Q_PROPERTY(double barOpacity READ barOpacity NOTIFY focusDimmedChanged)
    Q_PROPERTY(ConfirmationDialogModel* cropDialog READ cropDialog NOTIFY cropDialogChanged)
    Q_PROPERTY(TipsStore* tips READ tips CONSTANT)
    Q_PROPERTY(bool hasExportLUT READ hasExportLUT NOTIFY tabButtonsChanged)
    // The bar's springs move nothing while this is on; fades stay.
    Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT)

public:
    // The kinds of the tab buttons (BottomTabButton::Kind).
    enum Tab { Filters, Film, Presets, Masks, Crop, ExportLUT };
    Q_ENUM(Tab)

    struct Dependencies {
        // The screen's panel state; default: one of the bar's own.
        std::shared_ptr<ButtonsBottomViewModel> model;
        // The screen's remembered open groups and expanded colour-grade
        // wheels; default: a state of the bar's own, loaded from the service.
        std::optional<Binding<FilterGroupState>> filterGroupState;
        // The editor's histograms, handed to the panels.
        Binding<HistogramState> hueHistogram = Binding<HistogramState>::readOnly({});
        // Connects a callback to the histogram owner's changes. The histogram
        // is counted after a panel is made (and again as the picture
        // changes), so the open panel reads it again on each; none: never.
        std::function<Subscription(std::function<void()>)> observeHistogram;
        // The editor's LUT rendering, handed to the panels (the LUT panel's
        // thumbnails and loads); none renders no thumbnails.
        std::function<LutRenderConfig()> lutConfig;
        // Where opening and closing a group is saved; default: the app's
        // defaults under "filter_group_states".
        std::optional<FilterGroupStateService> groupStateService;
        // Defaults: the app's telemetry and panel registry. Without tips no
        // tip shows.
        TelemetryService* telemetry = nullptr;
        FilterPanelRegistry* registry = nullptr;
        TipsStore* tips = nullptr;
        // The device idiom (DeviceTraits::isPad()) and whether movement is
        // replaced by fades (DeviceTraits::reduceMotion()).
        bool isPad = false;
        bool reduceMotion = false;
    };

    explicit ButtonsBottomController(Dependencies dependencies, QObject* parent = nullptr);
    ~ButtonsBottomController() override;

    // The store being edited: the selected mask layer's or the global one.
    void setStore(std::shared_ptr<EditorFilters> store);
    const std::shared_ptr<EditorFilters>& store() const { return m_store; }
    void setCallbacks(ButtonsBottomCallbacks callbacks);
    const ButtonsBottomCallbacks& callbacks() const { return m_callbacks; }

    ButtonsBottomModel* model() const { return m_face; }
    const std::shared_ptr<ButtonsBottomViewModel>& viewModel() const { return m_face->viewModel(); }
    SliderGroupPanelModel* panel() const { return m_panel; }
    FilterGroupState filterGroupState() const { return m_groupState.get(); }
    void setFilterGroupState(const FilterGroupState& state) { m_groupState.set(state); }
    Binding<HistogramState> hueHistogram() const { return m_dependencies.hueHistogram; }
    const std::function<Subscription(std::function<void()>)>& observeHistogram() const {
        return m_dependencies.observeHistogram;
    }
    const std::function<LutRenderConfig()>& lutConfig() const { return m_dependencies.lutConfig; }
    FilterGroupStateService& groupStateService() { return *m_dependencies.groupStateService; }
    TelemetryService& telemetry() const { return *m_dependencies.telemetry; }
    FilterPanelRegistry& registry() const { return *m_dependencies.registry; }
    TipsStore* tips() const { return m_dependencies.tips; }
    bool isPad() const { return m_dependencies.isPad; }
    bool reduceMotion() const { return m_dependencies.reduceMotion; }

    std::vector<BottomTabButton> tabs() const;
    QVariantList tabButtons() const;
    SliderGroupButtonsModel* groupButtons() const { return m_groupButtons; }
    bool hasExportLUT() const { return bool(m_callbacks.onExportLUT); }
    bool isSliderFocusActive() const { return m_sliderFocusActive; }
    void setSliderFocusActive(bool active);
    QString focusedSliderConfigId() const { return m_focusedSliderConfigId; }
    void setFocusedSliderConfigId(const QString& id);
    bool isFocusDimmed() const;
    double barOpacity() const { return velisto::barOpacity(isFocusDimmed()); }
    ConfirmationDialogModel* cropDialog() const { return m_cropDialog; }
    bool showCropModeDialog() const;

    // A tap on a tab button.
    Q_INVOKABLE void tapTab(Tab tab);
    // A tap on a group button of the row: opens that group's content at
    // once, or closes it when it is the open one.
    Q_INVOKABLE void tapGroup(const QString& groupId);
    // The action of the Export LUT tip.
    Q_INVOKABLE void exportLUTTipActed();

signals:
    void tabButtonsChanged();
    void sliderFocusChanged();
    void focusDimmedChanged();
    void cropDialogChanged();

private:
    std::vector<SliderGroupButtonsModel::Button> currentGroupButtons() const;
    void refreshGroupButtons();
    void refreshTabs();
    void refreshFocusDimmed();
    void observeStore();
    void rebuildCropDialog();

    Dependencies m_dependencies;
    std::shared_ptr<FilterGroupState> m_ownGroupState;
    Binding<FilterGroupState> m_groupState;
    ButtonsBottomModel* m_face = nullptr;
    SliderGroupPanelModel* m_panel = nullptr;
    std::shared_ptr<EditorFilters> m_store;
    ButtonsBottomCallbacks m_callbacks;
    bool m_sliderFocusActive = false;
    QString m_focusedSliderConfigId;
    bool m_announcedDimmed = false;
    std::vector<BottomTabButton> m_announcedTabs;
    SliderGroupButtonsModel* m_groupButtons = nullptr;
    QPointer<ConfirmationDialogModel> m_cropDialog;
    Subscription m_modelChanges;
    SubscriptionBag m_storeSubscriptions;
};

} // namespace velisto
