#pragma once

#include "CoreFolder/Masks/Views/SelectedMaskSecondaryMenuViewModel.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Features/VideoDetails/ClassicEditor/ClassicEditorModel.h"
#include "Features/VideoDetails/Export/MediaExportSheets.h"
#include "Features/VideoDetails/FilterPanel/FiltersViewModel.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Luts/Views/ExportLutPreviewModel.h"
#include "Services/Presets/PresetsViewModel.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Projects/ViewDetailsViewModel.h"
#include "Views/CompactEditor/Controls/TopFiltersMenuModel.h"
#include "Views/CompactEditor/Crop/CropEditorPresenter.h"
#include "Views/CompactEditor/Editor/EditorPresetsSection.h"
#include "Views/CompactEditor/Editor/MediaSelectionBar.h"
#include "Views/FilterControls/LongFilterListViewModel.h"
#include "Views/Masks/MaskMenuViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace velisto {

class EditReportHandler;
class SerialExecutor;
class VelistoStoreObject;

// Everything the classic editor screen shows, made over the open editor
// when the host is given: the screen's model, the preview player and its
// zooming container, the filter list (or the classic panel with the
// classic pipeline), the mask menu and the selected mask's secondary menu,
// the top menu, the crop editor and, while one is open, the export sheets'
// models. Every edit report and both mask subjects go through one
// EditReportHandler. Leaving goes through exitEditor / saveAndExitEditor.
//
// Main thread. Made in the screen's QML; the host must outlive it.
class ClassicEditorSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::EditorHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(velisto::TipsStore* tips READ tips WRITE setTips NOTIFY tipsChanged)
    Q_PROPERTY(velisto::ClassicEditorModel* screen READ screen NOTIFY hostChanged)
    Q_PROPERTY(velisto::ViewDetailsViewModel* media READ media NOTIFY hostChanged)
    Q_PROPERTY(velisto::EditorPreviewPlayer* preview READ preview NOTIFY hostChanged)
    Q_PROPERTY(velisto::MaskMenuViewModel* maskMenu READ maskMenu NOTIFY mediaKindChanged)
    Q_PROPERTY(
        velisto::SelectedMaskSecondaryMenuViewModel* secondaryMenu READ secondaryMenu NOTIFY hostChanged)
    // A mask is selected and its layer's edits are on (or no layer holds it).
    Q_PROPERTY(bool showsSecondaryMenu READ showsSecondaryMenu NOTIFY secondaryMenuChanged)
    Q_PROPERTY(QString secondaryMenuID READ secondaryMenuID NOTIFY secondaryMenuChanged)
    Q_PROPERTY(bool usesGradingPipeline READ usesGradingPipeline NOTIFY hostChanged)
    Q_PROPERTY(velisto::LongFilterListViewModel* filterList READ filterList NOTIFY hostChanged)
    Q_PROPERTY(velisto::FiltersViewModel* filtersPanel READ filtersPanel NOTIFY filtersPanelChanged)
    Q_PROPERTY(velisto::TopFiltersMenuModel* topMenu READ topMenu NOTIFY hostChanged)
    Q_PROPERTY(velisto::CropEditorPresenter* crop READ crop NOTIFY hostChanged)
    Q_PROPERTY(velisto::EditorPresetsSectionModel* presets READ presets NOTIFY hostChanged)
    Q_PROPERTY(velisto::MediaSelectionBarModel* mediaBar READ mediaBar NOTIFY hostChanged)
    // The image or video export sheet's models.
    Q_PROPERTY(velisto::MediaExportSheets* mediaExport READ mediaExport NOTIFY hostChanged)
    Q_PROPERTY(velisto::ExportLutPreviewModel* exportLut READ exportLut NOTIFY exportChanged)

public:
    explicit ClassicEditorSession(QObject* parent = nullptr);
    ~ClassicEditorSession() override;

    EditorHost* host() const { return m_host; }
    // Set once; a second host is refused.
    void setHost(EditorHost* host);
    TipsStore* tips() const { return m_tips; }
    void setTips(TipsStore* tips);

    ClassicEditorModel* screen() const { return m_screen.get(); }
    ViewDetailsViewModel* media() const;
    EditorPreviewPlayer* preview() const { return m_preview.get(); }
    MaskMenuViewModel* maskMenu() const { return m_maskMenu.get(); }
    SelectedMaskSecondaryMenuViewModel* secondaryMenu() const { return m_secondaryMenu.get(); }
    bool showsSecondaryMenu() const { return m_secondaryMenuID.has_value(); }
    QString secondaryMenuID() const;
    bool usesGradingPipeline() const { return m_usesGradingPipeline; }
    LongFilterListViewModel* filterList() const { return m_filterList.get(); }
    FiltersViewModel* filtersPanel() const { return m_filtersPanel.get(); }
    TopFiltersMenuModel* topMenu() const { return m_topMenu.get(); }
    CropEditorPresenter* crop() const { return m_crop.get(); }
    EditorPresetsSectionModel* presets() const { return m_presetsSection.get(); }
    MediaSelectionBarModel* mediaBar() const { return m_mediaBar.get(); }
    MediaExportSheets* mediaExport() const { return m_mediaExport.get(); }
    ExportLutPreviewModel* exportLut() const { return m_exportLut.get(); }

signals:
    void hostChanged();
    void tipsChanged();
    void mediaKindChanged();
    void secondaryMenuChanged();
    void filtersPanelChanged();
    void exportChanged();

private:
    void build();
    void buildMediaKindModels();
    void mediaChanged();
    void updateSecondaryMenu();
    void updateFilterListStore();
    void updateExportModels();
    void makeFiltersPanel();

    QPointer<EditorHost> m_host;
    QPointer<TipsStore> m_tips;
    bool m_builtForVideo = false;
    bool m_usesGradingPipeline = true;
    std::optional<std::string> m_secondaryMenuID;
    std::shared_ptr<SerialExecutor> m_exitWorker;
    std::unique_ptr<EditReportHandler> m_reports;
    std::unique_ptr<EditorPreviewPlayer> m_preview;
    // Replaced media-kind models, released on the next turn.
    std::vector<std::unique_ptr<QObject>> m_retired;
    std::unique_ptr<MaskMenuViewModel> m_maskMenu;
    std::unique_ptr<SelectedMaskSecondaryMenuViewModel> m_secondaryMenu;
    std::unique_ptr<LongFilterListViewModel> m_filterList;
    std::unique_ptr<VelistoStoreObject> m_storeObject;
    std::unique_ptr<FiltersViewModel> m_filtersPanel;
    std::unique_ptr<TopFiltersMenuModel> m_topMenu;
    std::unique_ptr<CropEditorPresenter> m_crop;
    std::unique_ptr<ClassicEditorModel> m_screen;
    std::shared_ptr<PresetsViewModel> m_presetsModel;
    std::unique_ptr<EditorPresetsSectionModel> m_presetsSection;
    std::unique_ptr<MediaSelectionBarModel> m_mediaBar;
    std::unique_ptr<MediaExportSheets> m_mediaExport;
    std::unique_ptr<ExportLutPreviewModel> m_exportLut;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
