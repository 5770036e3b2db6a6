#pragma once

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/LUTRender/LutRenderConfig.h"
#include "Platform/UI/ErrorAlertViewModel.h"
#include "Platform/UI/ShareService.h"
#include "Services/Media/PhotoAssetsService.h"
#include "Services/Projects/ProjectEditing.h"
#include "Services/Projects/ViewDetailsViewModel.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/Subject.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace velisto {

class DefaultsStore;
class NotificationCenter;

// One open editor: made by the dashboard's presenter for a media selection
// and shown full screen by EditorHostPage until it closes. It owns the
// editor's two view models (the LUT gallery over the picked media and the
// media view model), the project save and restore of the edit, and the share
// sheet the app store asks for. It keeps both view models on the same item:
// an index change selects the item in the media view model and rewinds its
// video, a new player is rewound too, except while a project restore is
// pending (the restore puts the playhead where the project was saved).
//
// Main thread. Closing ends every subscription, so a share asked for after
// close does nothing; release marks the editor inactive in the app store.
class EditorHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor's presenter")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    Q_PROPERTY(bool useCompactUI READ useCompactUI CONSTANT)
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
    Q_PROPERTY(bool sharePresented READ sharePresented NOTIFY shareChanged)
    Q_PROPERTY(velisto::ShareService* shareService READ shareService CONSTANT)
    Q_PROPERTY(velisto::ViewDetailsViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(velisto::ErrorAlertViewModel* alert READ alertViewModel CONSTANT)
    Q_PROPERTY(QStringList mediaNames READ mediaNames CONSTANT)

public:
    struct Dependencies {
        // Required: the app store and the project folder store.
        VelistoStore* store = nullptr;
        ProjectStore* projectStore = nullptr;
        // Default: the standard defaults store.
        DefaultsStore* defaults = nullptr;
        // Default: the app's notification centre.
        NotificationCenter* notifications = nullptr;
        // Default: the process-wide main dispatcher.
        MainDispatcher* dispatcher = nullptr;
        // Default: the "useCompactUI" setting.
        std::function<bool()> useCompactUI;
        // Default: the "useNewDashboard" setting.
        std::function<bool()> projectsEnabled;
        // Asks for add-only access to the photo library and answers on any
        // thread, whatever the answer. Default: PhotoAuthorization.
        std::function<void(std::function<void()>)> requestAddOnlyAuthorization;
        // The media view model's render context; default: the shared one.
        std::function<std::shared_ptr<RenderContext>()> renderContext;
        PlayerOptions playerOptions;
    };

    static constexpr const char* kCompactScreenName = "Compact Editor";
    static constexpr const char* kClassicScreenName = "Classic Editor";

    // Fails for an empty selection. Selects the opening item at once (the
    // media view model starts loading it), with the selection's project
    // pending until that item is ready.
    static Expected<std::unique_ptr<EditorHost>> create(const VelistoStore::MediaSelection& selection,
                                                        Dependencies dependencies);
    ~EditorHost() override;

    bool presented() const { return m_presented; }
    bool useCompactUI() const { return m_useCompactUI; }
    QString screenName() const;
    // The file names of the picked media, in order.
    QStringList mediaNames() const;
    bool sharePresented() const { return m_sharePresented; }
    ShareService* shareService() const { return m_shareService.get(); }
    ViewDetailsViewModel* viewModel() const { return m_viewModel.get(); }
    ErrorAlertViewModel* alertViewModel() const { return m_alertViewModel.get(); }
    const std::shared_ptr<VideoControllerViewModel>& videoPlayer() const { return m_videoPlayer; }
    // Whether leaving would ask the keep-your-edits question: the shown
    // medium's history has moved from where it opened or was last saved.
    bool hasUnsavedEdits() const;
    // The LUT picker's rendering for this editor: its detail previews, the
    // current medium's photo and colour space, as they are now.
    LutRenderConfig lutRenderConfig() const;
    ProjectEditing& projects() { return *m_projects; }
    // What the media view model was made with, for a second editor over the
    // same batch (the filter help): the same stores, alert and media access,
    // no project restore.
    const VideoControllerDependencies& editorDependencies() const { return m_editorDependencies; }
    // The selection's project, as opened.
    const std::optional<SavedProjectValue>& openedProject() const { return m_openedProject; }

    // Presents the share sheet for a file; nothing after close.
    void share(const std::filesystem::path& file);
    Q_INVOKABLE void dismissShare();
    // The editor's way out: ends the subscriptions and emits closed();
    // the presenter releases the host.
    Q_INVOKABLE void close();
    // The window is closing: the editor screen leaves as its own back
    // would (at once without edits, else through its keep-your-edits
    // question). exitDeclined() follows when the editor stays: the question
    // was cancelled or the save failed (shown in the editor's alert).
    Q_INVOKABLE void requestExit() { emit exitRequested(); }
    void declineExit() { emit exitDeclined(); }

signals:
    void presentedChanged();
    void shareChanged();
    void closed();
    void exitRequested();
    void exitDeclined();

private:
    EditorHost(const VelistoStore::MediaSelection& selection, Dependencies dependencies,
               std::unique_ptr<ViewDetailsViewModel> viewModel);
    void setupBindings();
    void indexChanged(int index);
    void rewindPlayer();
    bool restorePending() const;

    Dependencies m_deps;
    std::optional<SavedProjectValue> m_openedProject;
    bool m_presented = true;
    bool m_useCompactUI = true;
    bool m_sharePresented = false;
    std::optional<int> m_lastIndex;
    std::unique_ptr<ShareService> m_shareService;
    std::shared_ptr<ErrorAlertModel> m_alert;
    std::unique_ptr<ErrorAlertViewModel> m_alertViewModel;
    PhotoAssetsService m_photoAssets;
    std::unique_ptr<ProjectEditing> m_projects;
    std::unique_ptr<ViewDetailsViewModel> m_viewModel;
    std::shared_ptr<VideoControllerViewModel> m_videoPlayer;
    VideoControllerDependencies m_editorDependencies;
    // Identity only: the player rewound last, so each new one is rewound once.
    const Player* m_rewoundPlayer = nullptr;
    SubscriptionBag m_subscriptions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace velisto
