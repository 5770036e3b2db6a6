#pragma once

#include "CoreFolder/Masks/Views/SelectedMaskSecondaryMenuViewModel.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Platform/UI/TipsStore.h"
#include "Services/Luts/Views/ExportLutPreviewModel.h"
#include "Services/Presets/PresetsViewModel.h"
#include "Services/Projects/EditorHost.h"
#include "Views/CompactEditor/Crop/CropEditorPresenter.h"
#include "Views/CompactEditor/Editor/CompactEditorRules.h"
#include "Views/CompactEditor/Editor/EditorExit.h"
#include "Views/CompactEditor/Editor/EditorPresetsSection.h"
#include "Views/CompactEditor/Editor/MediaSelectionBar.h"
#include "Views/Masks/MaskMenuViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

class SerialExecutor;
class VideoControllerViewModel;

// What both editor screens' sessions make over the open editor and keep in
// step with it: the preview player (over the screen's mask surface), the crop
// editor, the way out (the editor's save chain and a LUT render session of
// the session's own), the mask menu and the selected mask's secondary menu,
// the presets section and the media strip, and the LUT export sheet's
// model. A screen's session adds its own models and rules through the
// hooks below.
//
// Main thread. Made in the screen's QML; the host must outlive it.
class EditorSession : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(velisto::EditorHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(velisto::TipsStore* tips READ tips WRITE setTips NOTIFY tipsChanged)
    Q_PROPERTY(velisto::EditorPreviewPlayer* preview READ preview NOTIFY builtChanged)
    Q_PROPERTY(velisto::MaskMenuViewModel* maskMenu READ maskMenu NOTIFY mediaKindChanged)
    Q_PROPERTY(
        velisto::SelectedMaskSecondaryMenuViewModel* secondaryMenu READ secondaryMenu NOTIFY builtChanged)
    // A mask is selected and its layer's edits are on (or no layer holds it).
    Q_PROPERTY(bool showsSecondaryMenu READ showsSecondaryMenu NOTIFY secondaryMenuChanged)
    Q_PROPERTY(QString secondaryMenuID READ secondaryMenuID NOTIFY secondaryMenuChanged)
    Q_PROPERTY(velisto::CropEditorPresenter* crop READ crop NOTIFY builtChanged)
    Q_PROPERTY(velisto::EditorPresetsSectionModel* presets READ presets NOTIFY builtChanged)
    Q_PROPERTY(velisto::MediaSelectionBarModel* mediaBar READ mediaBar NOTIFY builtChanged)
    Q_PROPERTY(velisto::ExportLutPreviewModel* exportLut READ exportLut NOTIFY exportLutChanged)

public:
    ~EditorSession() override;

    EditorHost* host() const { return m_host; }
    // Set once; a second host is refused.
    void setHost(EditorHost* host);
    TipsStore* tips() const { return m_tips; }
    void setTips(TipsStore* tips);

    EditorPreviewPlayer* preview() const { return m_preview.get(); }
    MaskMenuViewModel* maskMenu() const { return m_maskMenu.get(); }
    SelectedMaskSecondaryMenuViewModel* secondaryMenu() const { return m_secondaryMenu.get(); }
    bool showsSecondaryMenu() const { return m_secondaryMenuID.has_value(); }
    QString secondaryMenuID() const;
    CropEditorPresenter* crop() const { return m_crop.get(); }
    EditorPresetsSectionModel* presets() const { return m_presetsSection.get(); }
    MediaSelectionBarModel* mediaBar() const { return m_mediaBar.get(); }
    ExportLutPreviewModel* exportLut() const { return m_exportLut.get(); }

signals:
    void hostChanged();
    void tipsChanged();
    void builtChanged();
    void mediaKindChanged();
    void secondaryMenuChanged();
    void exportLutChanged();

protected:
    // `name` names the session in its log lines and its exit worker; the
    // preview player shows its masks on `surface`.
    EditorSession(std::string name, MaskLayerViewModel::Surface surface, QObject* parent);

    // ---- The screen's own rules -------------------------------------------
    // The host has just been set: build now or later.
    virtual void hostArrived() = 0;
    // The tips store changed: hand it to the models that show tips.
    virtual void tipsArrived(TipsStore* tips) = 0;
    // The screen's own models that depend on the medium's kind: the last
    // generation moves to `retired`, new ones are made for m_builtForVideo.
    virtual void rebuildOwnMediaKindModels(std::vector<std::unique_ptr<QObject>>& /*retired*/) {}
    // The mask menu's actions, its Done and its qualifier editing.
    virtual void configureMaskMenu(MaskMenuViewModel& menu) = 0;
    // The secondary menu asked for the qualifier settings of this mask.
    virtual void openQualifierSettings(const std::string& maskID) = 0;
    // The filter store being edited may have changed.
    virtual void editedStoreMayHaveChanged() {}
    // The media-kind models were made again for the other kind.
    virtual void mediaKindRebuilt() {}

    // ---- Shared building ----------------------------------------------------
    // The preview player, the crop editor and the way out.
    void buildPreviewAndExit();
    void buildSecondaryMenu(bool smallState);
    void buildPresetsAndMediaBar();
    // The media-kind models for the current medium, then the subscriptions
    // that keep every shared model in step with the editor.
    void followEditor();

    // Leaving: exitEditor / saveAndExitEditor, closing the host after.
    std::function<void()> exitAction() const;
    std::function<void(std::function<void(bool)>)> saveAndExitAction() const;

    // The LUT export sheet's model for the picture `source` names.
    std::unique_ptr<ExportLutPreviewModel> makeExportLut(LutExportSource source) const;

    std::shared_ptr<VideoControllerViewModel> editor() const;

    QPointer<EditorHost> m_host;
    QPointer<TipsStore> m_tips;
    bool m_builtForVideo = false;
    std::optional<std::string> m_secondaryMenuID;
    std::shared_ptr<SerialExecutor> m_exitWorker;
    EditorExitTarget m_exitTarget;
    EditorExitServices m_exitServices;
    std::unique_ptr<EditorPreviewPlayer> m_preview;
    std::unique_ptr<CropEditorPresenter> m_crop;
    std::unique_ptr<MaskMenuViewModel> m_maskMenu;
    // Replaced media-kind models, released on the next rebuild (their views
    // go by deferred deletion).
    std::vector<std::unique_ptr<QObject>> m_retired;
    std::unique_ptr<SelectedMaskSecondaryMenuViewModel> m_secondaryMenu;
    std::shared_ptr<PresetsViewModel> m_presetsModel;
    std::unique_ptr<EditorPresetsSectionModel> m_presetsSection;
    std::unique_ptr<MediaSelectionBarModel> m_mediaBar;
    std::unique_ptr<ExportLutPreviewModel> m_exportLut;
    SubscriptionBag m_subscriptions;

private:
    void rebuildMediaKindModels();
    void updateSecondaryMenu();
    void mediaChanged();

    std::string m_name;
    MaskLayerViewModel::Surface m_surface;
};

} // namespace velisto
