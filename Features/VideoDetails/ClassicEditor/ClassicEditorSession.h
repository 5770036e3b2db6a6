#pragma once

#include "Features/VideoDetails/ClassicEditor/ClassicEditorModel.h"
#include "Features/VideoDetails/Export/MediaExportSheets.h"
#include "Features/VideoDetails/FilterPanel/FiltersViewModel.h"
#include "Services/Projects/ViewDetailsViewModel.h"
#include "Views/CompactEditor/Controls/TopFiltersMenuModel.h"
#include "Views/CompactEditor/Editor/EditorSession.h"
#include "Views/FilterControls/LongFilterListViewModel.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

class EditReportHandler;
class VelistoStoreObject;

// Everything the classic editor screen shows, made over the open editor
// when the host is given: beside the shared models of EditorSession (the
// preview with the declarative mask controls), the
// screen's model, the filter list (or the classic panel with the classic
// pipeline), the top menu and, while one is open, the media export sheets'
// models. Every edit report and both mask subjects go through one
// EditReportHandler. Leaving goes through exitEditor / saveAndExitEditor.
//
// Main thread. Made in the screen's QML; the host must outlive it.
class ClassicEditorSession : public EditorSession {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::ClassicEditorModel* screen READ screen NOTIFY hostChanged)
    Q_PROPERTY(velisto::ViewDetailsViewModel* media READ media NOTIFY hostChanged)
    Q_PROPERTY(bool usesGradingPipeline READ usesGradingPipeline NOTIFY hostChanged)
    Q_PROPERTY(velisto::LongFilterListViewModel* filterList READ filterList NOTIFY hostChanged)
    Q_PROPERTY(velisto::FiltersViewModel* filtersPanel READ filtersPanel NOTIFY filtersPanelChanged)
    Q_PROPERTY(velisto::TopFiltersMenuModel* topMenu READ topMenu NOTIFY hostChanged)
    // The image or video export sheet's models.
    Q_PROPERTY(velisto::MediaExportSheets* mediaExport READ mediaExport NOTIFY hostChanged)

public:
    explicit ClassicEditorSession(QObject* parent = nullptr);
    ~ClassicEditorSession() override;

    ClassicEditorModel* screen() const { return m_screen.get(); }
    ViewDetailsViewModel* media() const;
    bool usesGradingPipeline() const { return m_usesGradingPipeline; }
    LongFilterListViewModel* filterList() const { return m_filterList.get(); }
    FiltersViewModel* filtersPanel() const { return m_filtersPanel.get(); }
    TopFiltersMenuModel* topMenu() const { return m_topMenu.get(); }
    MediaExportSheets* mediaExport() const { return m_mediaExport.get(); }

signals:
    void filtersPanelChanged();

private:
    void hostArrived() override;
    void tipsArrived(TipsStore* tips) override;
    void configureMaskMenu(MaskMenuViewModel& menu) override;
    void openQualifierSettings(const std::string& maskID) override;
    void editedStoreMayHaveChanged() override { updateFilterListStore(); }

    void build();
    void updateFilterListStore();
    void updateExportModels();
    void makeFiltersPanel();

    bool m_usesGradingPipeline = true;
    std::unique_ptr<EditReportHandler> m_reports;
    std::unique_ptr<LongFilterListViewModel> m_filterList;
    std::unique_ptr<VelistoStoreObject> m_storeObject;
    std::unique_ptr<FiltersViewModel> m_filtersPanel;
    std::unique_ptr<TopFiltersMenuModel> m_topMenu;
    std::unique_ptr<ClassicEditorModel> m_screen;
    std::unique_ptr<MediaExportSheets> m_mediaExport;
};

} // namespace velisto
