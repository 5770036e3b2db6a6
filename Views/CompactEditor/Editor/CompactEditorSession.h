#pragma once

#include "CoreFolder/Masks/Views/SelectedMaskSecondaryMenuViewModel.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Luts/Views/ExportLutPreviewModel.h"
#include "Services/Presets/PresetsViewModel.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Projects/ViewDetailsViewModel.h"
#include "Services/Telemetry/Views/TelemetryObject.h"
#include "Views/CompactEditor/Crop/CropEditorPresenter.h"
#include "Views/CompactEditor/Editor/ButtonsBottomController.h"
#include "Views/CompactEditor/Editor/CompactEditorModel.h"
#include "Views/CompactEditor/Editor/CompactHistogramMenu.h"
#include "Views/CompactEditor/Editor/EditorPresetsSection.h"
#include "Views/CompactEditor/Editor/EditorToolbarModel.h"
#include "Views/CompactEditor/Editor/MediaSelectionBar.h"
#include "Views/CompactEditor/Scopes/HistogramStateModel.h"
#include "Views/FilterHelp/FilterInfoScreenItem.h"
#include "Views/FilterHelp/FilterInfoScreenModel.h"
#include "Views/Masks/MaskMenuViewModel.h"
#include "Views/Masks/MediaPreviewContainerModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class SerialExecutor;

// Everything the compact editor screen shows, made over the open editor
// once the host is given: the screen's model, the preview player with its
// zooming container, the navigation bar, the bottom tool bar with its panel
// state (lent to the editor while the screen shows), the histogram chip,
// the presets section, the media strip, the mask menu and the selected
// mask's menu, the crop editor and, while one is open, the LUT export
// sheet's model and the filter help's own editor and model. Every edit
// report goes through the model's one EditReportHandler. Leaving goes
// through exitEditor / saveAndExitEditor, whose clean-up works on a LUT
// render session of its own (the host may be gone by then).
//
// Main thread. Made in the screen's QML; the host must outlive it.
class CompactEditorSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::EditorHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(velisto::TipsStore* tips READ tips WRITE setTips NOTIFY tipsChanged)
    Q_PROPERTY(velisto::CompactEditorModel* screen READ screen NOTIFY builtChanged)
    Q_PROPERTY(velisto::EditorPreviewPlayer* preview READ preview NOTIFY builtChanged)
    Q_PROPERTY(
        velisto::MediaPreviewContainerModel* previewContainer READ previewContainer NOTIFY mediaKindChanged)
    Q_PROPERTY(velisto::MaskMenuViewModel* maskMenu READ maskMenu NOTIFY mediaKindChanged)
    Q_PROPERTY(
        velisto::SelectedMaskSecondaryMenuViewModel* secondaryMenu READ secondaryMenu NOTIFY builtChanged)
    // A mask is selected and its layer's edits are on (or no layer holds it).
    Q_PROPERTY(bool showsSecondaryMenu READ showsSecondaryMenu NOTIFY secondaryMenuChanged)
    Q_PROPERTY(QString secondaryMenuID READ secondaryMenuID NOTIFY secondaryMenuChanged)
    Q_PROPERTY(velisto::ButtonsBottomController* bar READ bar NOTIFY builtChanged)
    Q_PROPERTY(velisto::EditorToolbarModel* toolbar READ toolbar NOTIFY builtChanged)
    Q_PROPERTY(velisto::CompactHistogramMenuModel* histogramChip READ histogramChip NOTIFY builtChanged)
    Q_PROPERTY(velisto::HistogramStateModel* histogram READ histogram NOTIFY builtChanged)
    Q_PROPERTY(velisto::EditorPresetsSectionModel* presets READ presets NOTIFY builtChanged)
    Q_PROPERTY(velisto::MediaSelectionBarModel* mediaBar READ mediaBar NOTIFY builtChanged)
    Q_PROPERTY(velisto::CropEditorPresenter* crop READ crop NOTIFY builtChanged)
    Q_PROPERTY(velisto::ExportLutPreviewModel* exportLut READ exportLut NOTIFY exportLutChanged)
    Q_PROPERTY(velisto::FilterInfoScreenModel* filterInfo READ filterInfo NOTIFY filterInfoChanged)
    Q_PROPERTY(velisto::TelemetryObject* telemetry READ telemetry NOTIFY builtChanged)

public:
    explicit CompactEditorSession(QObject* parent = nullptr);
    ~CompactEditorSession() override;

    EditorHost* host() const { return m_host; }
    // Set once; a second host is refused. The models are made on the next
    // turn, so the tips the host hands over in the same turn reach the bar.
    void setHost(EditorHost* host);
    TipsStore* tips() const { return m_tips; }
    void setTips(TipsStore* tips);

    CompactEditorModel* screen() const { return m_screen.get(); }
    EditorPreviewPlayer* preview() const { return m_preview.get(); }
    MediaPreviewContainerModel* previewContainer() const { return m_previewContainer.get(); }
    MaskMenuViewModel* maskMenu() const { return m_maskMenu.get(); }
    SelectedMaskSecondaryMenuViewModel* secondaryMenu() const { return m_secondaryMenu.get(); }
    bool showsSecondaryMenu() const { return m_secondaryMenuID.has_value(); }
    QString secondaryMenuID() const;
    ButtonsBottomController* bar() const { return m_bar.get(); }
    EditorToolbarModel* toolbar() const { return m_toolbar.get(); }
    CompactHistogramMenuModel* histogramChip() const { return m_histogramChip.get(); }
    HistogramStateModel* histogram() const { return m_histogram.get(); }
    EditorPresetsSectionModel* presets() const { return m_presetsSection.get(); }
    MediaSelectionBarModel* mediaBar() const { return m_mediaBar.get(); }
    CropEditorPresenter* crop() const { return m_crop.get(); }
    ExportLutPreviewModel* exportLut() const { return m_exportLut.get(); }
    FilterInfoScreenModel* filterInfo() const { return m_filterInfo.get(); }
    const FilterInfoScreenItem* filterInfoItem() const { return m_filterInfoItem.get(); }
    TelemetryObject* telemetry() const { return m_telemetry.get(); }

    // The help's sheet closed: its models go on the next turn, after the
    // sheet has finished with them (the help's player is stopped then).
    Q_INVOKABLE void dismissFilterInfo();

signals:
    void hostChanged();
    void tipsChanged();
    void builtChanged();
    void mediaKindChanged();
    void secondaryMenuChanged();
    void exportLutChanged();
    void filterInfoChanged();

private:
    void build();
    void buildExit();
    void buildBar();
    void buildToolbar();
    void buildMediaKindModels();
    void updateBarCallbacks();
    void updateSecondaryMenu();
    void updateBarStore();
    void syncToolbar();
    void updateExportLut();
    void openFilterInfo(SliderGroup group);
    void mediaChanged();

    QPointer<EditorHost> m_host;
    QPointer<TipsStore> m_tips;
    bool m_buildQueued = false;
    bool m_builtForVideo = false;
    std::optional<std::string> m_secondaryMenuID;
    std::shared_ptr<SerialExecutor> m_exitWorker;
    EditorExitTarget m_exitTarget;
    EditorExitServices m_exitServices;
    std::shared_ptr<ButtonsBottomViewModel> m_barState;
    std::unique_ptr<TelemetryObject> m_telemetry;
    std::unique_ptr<EditorPreviewPlayer> m_preview;
    std::unique_ptr<CropEditorPresenter> m_crop;
    std::unique_ptr<CompactEditorModel> m_screen;
    std::unique_ptr<ButtonsBottomController> m_bar;
    std::unique_ptr<EditorToolbarModel> m_toolbar;
    std::unique_ptr<HistogramStateModel> m_histogram;
    std::unique_ptr<CompactHistogramMenuModel> m_histogramChip;
    std::unique_ptr<MediaPreviewContainerModel> m_previewContainer;
    std::unique_ptr<MaskMenuViewModel> m_maskMenu;
    // Replaced media-kind models, released on the next rebuild (their views
    // go by deferred deletion).
    std::vector<std::unique_ptr<QObject>> m_retired;
    std::unique_ptr<SelectedMaskSecondaryMenuViewModel> m_secondaryMenu;
    std::shared_ptr<PresetsViewModel> m_presetsModel;
    std::unique_ptr<EditorPresetsSectionModel> m_presetsSection;
    std::unique_ptr<MediaSelectionBarModel> m_mediaBar;
    std::unique_ptr<ExportLutPreviewModel> m_exportLut;
    std::unique_ptr<FilterInfoScreenItem> m_filterInfoItem;
    std::unique_ptr<FilterInfoScreenModel> m_filterInfo;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
