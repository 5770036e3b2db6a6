#pragma once

#include "Services/Projects/ViewDetailsViewModel.h"
#include "Services/Telemetry/Views/TelemetryObject.h"
#include "Views/CompactEditor/Editor/ButtonsBottomController.h"
#include "Views/CompactEditor/Editor/CompactEditorModel.h"
#include "Views/CompactEditor/Editor/CompactHistogramMenu.h"
#include "Views/CompactEditor/Editor/EditorSession.h"
#include "Views/CompactEditor/Editor/EditorToolbarModel.h"
#include "Views/CompactEditor/Scopes/HistogramStateModel.h"
#include "Views/FilterHelp/FilterInfoScreenItem.h"
#include "Views/FilterHelp/FilterInfoScreenModel.h"
#include "Views/Masks/MediaPreviewContainerModel.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

// Everything the compact editor screen shows, made over the open editor
// once the host is given: beside the shared models of EditorSession (its
// mask menus in their small state), the preview's zooming container (over
// the photo mask surface), the screen's model, the navigation
// bar, the bottom tool bar with its panel state (lent to the editor while
// the screen shows), the histogram chip and, while it is open, the filter
// help's own editor and model. Every edit report goes through the model's
// one EditReportHandler. Leaving goes through exitEditor /
// saveAndExitEditor.
//
// Main thread. Made in the screen's QML; the host must outlive it.
class CompactEditorSession : public EditorSession {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velisto::CompactEditorModel* screen READ screen NOTIFY builtChanged)
    Q_PROPERTY(
        velisto::MediaPreviewContainerModel* previewContainer READ previewContainer NOTIFY mediaKindChanged)
    Q_PROPERTY(velisto::ButtonsBottomController* bar READ bar NOTIFY builtChanged)
    Q_PROPERTY(velisto::EditorToolbarModel* toolbar READ toolbar NOTIFY builtChanged)
    Q_PROPERTY(velisto::CompactHistogramMenuModel* histogramChip READ histogramChip NOTIFY builtChanged)
    Q_PROPERTY(velisto::HistogramStateModel* histogram READ histogram NOTIFY builtChanged)
    Q_PROPERTY(velisto::FilterInfoScreenModel* filterInfo READ filterInfo NOTIFY filterInfoChanged)
    Q_PROPERTY(velisto::TelemetryObject* telemetry READ telemetry NOTIFY builtChanged)

public:
    explicit CompactEditorSession(QObject* parent = nullptr);
    ~CompactEditorSession() override;

    CompactEditorModel* screen() const { return m_screen.get(); }
    MediaPreviewContainerModel* previewContainer() const { return m_previewContainer.get(); }
    ButtonsBottomController* bar() const { return m_bar.get(); }
    EditorToolbarModel* toolbar() const { return m_toolbar.get(); }
    CompactHistogramMenuModel* histogramChip() const { return m_histogramChip.get(); }
    HistogramStateModel* histogram() const { return m_histogram.get(); }
    FilterInfoScreenModel* filterInfo() const { return m_filterInfo.get(); }
    const FilterInfoScreenItem* filterInfoItem() const { return m_filterInfoItem.get(); }
    TelemetryObject* telemetry() const { return m_telemetry.get(); }

    // The help's sheet closed: its models go on the next turn, after the
    // sheet has finished with them (the help's player is stopped then).
    Q_INVOKABLE void dismissFilterInfo();

signals:
    void filterInfoChanged();

private:
    // The models are made on the next turn, so the tips the host hands over
    // in the same turn reach the bar.
    void hostArrived() override;
    void tipsArrived(TipsStore* tips) override;
    void rebuildOwnMediaKindModels(std::vector<std::unique_ptr<QObject>>& retired) override;
    void configureMaskMenu(MaskMenuViewModel& menu) override;
    void openQualifierSettings(const std::string& maskID) override;
    void editedStoreMayHaveChanged() override { updateBarStore(); }
    void mediaKindRebuilt() override { updateBarCallbacks(); }

    void build();
    void buildBar();
    void buildToolbar();
    void updateBarCallbacks();
    void updateBarStore();
    void syncToolbar();
    void updateExportLut();
    void openFilterInfo(SliderGroup group);

    bool m_buildQueued = false;
    std::shared_ptr<ButtonsBottomViewModel> m_barState;
    std::unique_ptr<TelemetryObject> m_telemetry;
    std::unique_ptr<CompactEditorModel> m_screen;
    std::unique_ptr<ButtonsBottomController> m_bar;
    std::unique_ptr<EditorToolbarModel> m_toolbar;
    std::unique_ptr<HistogramStateModel> m_histogram;
    std::unique_ptr<CompactHistogramMenuModel> m_histogramChip;
    std::unique_ptr<MediaPreviewContainerModel> m_previewContainer;
    std::unique_ptr<FilterInfoScreenItem> m_filterInfoItem;
    std::unique_ptr<FilterInfoScreenModel> m_filterInfo;
};

} // namespace velisto
