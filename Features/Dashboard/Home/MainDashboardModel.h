#pragma once

#include "Features/Dashboard/Home/DashboardGalleryModel.h"
#include "Features/Dashboard/Home/DashboardTexts.h"
#include "Features/Dashboard/Home/PhotoPermissionBanner.h"
#include "Features/Dashboard/Home/PickerControllerModel.h"
#include "Features/Dashboard/Home/ProjectsGridModel.h"
#include "Services/Projects/EditorHost.h"
#include "TuCommon/Signal.h"
#include "Views/LUTGalleryView/LUTGalleryV2ViewModel.h"

#include <QObject>
#include <QUrl>

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace velisto {

class TelemetryService;
class ImageCache;
class VelistoStore;

// State of both home screens: the tab selection (the action tab is never
// selected: it opens the add sheet for the tab the user was on), the add
// sheet and its rows, the editor host shown on a media selection, and the
// LUT shelf of the older home screen. Main thread.
class MainDashboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(QString lastSelectedTabID READ lastSelectedTabID NOTIFY tabChanged)
    Q_PROPERTY(QString actionTabTitle READ actionTabTitle NOTIFY tabChanged)
    // The tab bar's pictures: the LUTs tab's, plain and selected, and the
    // action tab's, which follows the last selected tab.
    Q_PROPERTY(QUrl lutsTabPicture READ lutsTabPicture CONSTANT)
    Q_PROPERTY(QUrl lutsTabSelectedPicture READ lutsTabSelectedPicture CONSTANT)
    Q_PROPERTY(QUrl actionTabPicture READ actionTabPicture NOTIFY tabChanged)
    Q_PROPERTY(bool addMenuPresented READ addMenuPresented NOTIFY addMenuChanged)
    Q_PROPERTY(bool addMenuForLuts READ addMenuForLuts NOTIFY addMenuChanged)
    Q_PROPERTY(QString addMenuTitle READ addMenuTitle NOTIFY addMenuChanged)
    Q_PROPERTY(QVariantList addMenuRows READ addMenuRowList NOTIFY addMenuChanged)
    Q_PROPERTY(bool batchEditEnabled READ batchEditEnabled WRITE setBatchEditEnabled NOTIFY batchEditChanged)
    Q_PROPERTY(bool editorPresented READ editorPresented NOTIFY editorChanged)
    Q_PROPERTY(QStringList editorMedia READ editorMedia NOTIFY editorChanged)
    Q_PROPERTY(velisto::EditorHost* editorHost READ editorHost NOTIFY editorChanged)
    Q_PROPERTY(QStringList shelfLuts READ shelfLuts NOTIFY shelfChanged)
    Q_PROPERTY(velisto::ProjectsGridModel* projects READ projects CONSTANT)
    Q_PROPERTY(velisto::PickerControllerModel* picker READ picker CONSTANT)
    Q_PROPERTY(velisto::PhotoPermissionBannerModel* photoBanner READ photoBanner CONSTANT)
    Q_PROPERTY(velisto::DashboardGalleryModel* lutGallery READ lutGallery CONSTANT)
    // The LUTs tab's gallery.
    Q_PROPERTY(velisto::LUTGalleryV2ViewModel* lutGalleryV2 READ lutGalleryV2 CONSTANT)

public:
    static constexpr const char* kProjectsTab = "dashboard.projects";
    static constexpr const char* kLutsTab = "dashboard.luts";

    // `imageCache`: the app's picture cache, emptied at every appearance
    // (none: nothing to empty).
    MainDashboardModel(VelistoStore& store, ProjectsViewModel& projects, PickerControllerModel& picker,
                       std::shared_ptr<ImageCache> imageCache = nullptr, QObject* parent = nullptr);

    QString lastSelectedTabID() const { return m_lastSelectedTabID; }
    QString actionTabTitle() const;
    QUrl lutsTabPicture() const;
    QUrl lutsTabSelectedPicture() const;
    QUrl actionTabPicture() const;
    bool addMenuPresented() const { return m_addMenuPresented; }
    bool addMenuForLuts() const { return m_addMenuContext == AddMenuContext::luts; }
    QString addMenuTitle() const;
    QVariantList addMenuRowList() const;
    bool batchEditEnabled() const;
    void setBatchEditEnabled(bool enabled);
    bool editorPresented() const { return m_editorHost && m_editorHost->presented(); }
    QStringList editorMedia() const { return m_editorHost ? m_editorHost->mediaNames() : QStringList(); }
    EditorHost* editorHost() const { return m_editorHost.get(); }
    QStringList shelfLuts() const { return m_shelfLuts; }
    ProjectsGridModel* projects() const { return m_projects; }
    PickerControllerModel* picker() const { return &m_picker; }
    PhotoPermissionBannerModel* photoBanner() const { return m_photoBanner; }
    DashboardGalleryModel* lutGallery() const { return m_lutGallery; }
    LUTGalleryV2ViewModel* lutGalleryV2() const { return m_lutGalleryV2; }

    // A real tab is selected and remembered; the action tab ("dashboard.add")
    // is refused and opens the add sheet. Returns whether the tab is selected.
    Q_INVOKABLE bool selectTab(const QString& tabID);
    Q_INVOKABLE void presentAddMenu(bool forLuts);
    Q_INVOKABLE void dismissAddMenu();
    // Logs where the row asks and answers the picker the view opens:
    // "editVideo", "editPhoto", "addMediaFromFiles", "addCubeFromFiles", ...
    Q_INVOKABLE QString chooseAddMenuRow(int index);
    // The older home screen's card: the `index`-th row of the media context
    // (Video, Image, Files) starts its edit at once, without the add sheet:
    // logged as the row asks, then handed to the pickers.
    Q_INVOKABLE void startEdit(int index);
    // The card's titles, in row order (localised, upper-cased).
    Q_INVOKABLE QStringList editStartTitles() const;
    Q_INVOKABLE void closeEditor();
    // The home screen came on screen (at launch, when an editor closed, when
    // a sheet over it went, when the app came back): with no editor open,
    // the picture cache (memory and disk) and the app's temporary files go,
    // since no screen holds on to them now, and so does the editing session
    // (loaded LUTs, brush drawings, the "EditRendered" and "EditingVideo"
    // folders). With an editor, or the full-screen gallery, over the home
    // screen they are still in use, and nothing is touched.
    Q_INVOKABLE void appeared();
    // The editor asked to go back: close it, then maybe ask for a review.
    void navigatedBack();
    // An import the LUT gallery card asks for ("addCubeFromFiles", ...): the
    // add sheet's pickers run it.
    Q_INVOKABLE void requestImport(const QString& kind) { emit importRequested(kind); }

    // Asks for an App Store review (the shell's review prompt); called after
    // the editor closes when the review manager allows it.
    void setRequestReview(std::function<void()> request) { m_requestReview = std::move(request); }

    // What the editor hosts are made with; `store` and, when not given,
    // `projectStore` (the store's own) are filled in here.
    void setEditorHostDependencies(EditorHost::Dependencies dependencies);
    // Releases an open editor at once (the app's exit, while the main
    // dispatcher is still installed). Not from within the host's signals.
    void endEditorSession();

signals:
    void tabChanged();
    void addMenuChanged();
    void batchEditChanged();
    void editorChanged();
    void shelfChanged();
    void importRequested(const QString& kind);

private:
    // The store's selection (fresh media or an opened project) gets a new
    // host, replacing one still open.
    void presentEditor(const VelistoStore::MediaSelection& selection);
    void releaseEditor();

    VelistoStore& m_store;
    PickerControllerModel& m_picker;
    std::shared_ptr<ImageCache> m_imageCache;
    ProjectsGridModel* m_projects;
    PhotoPermissionBannerModel* m_photoBanner;
    DashboardGalleryModel* m_lutGallery;
    LUTGalleryV2ViewModel* m_lutGalleryV2;
    QString m_lastSelectedTabID = kProjectsTab;
    bool m_addMenuPresented = false;
    AddMenuContext m_addMenuContext = AddMenuContext::media;
    // Set by every editor opening, cleared by every back event after the
    // review check: a back event without an opening never asks.
    bool m_cameFromEdit = false;
    std::function<void()> m_requestReview;
    EditorHost::Dependencies m_editorHostDependencies;
    std::unique_ptr<EditorHost> m_editorHost;
    QStringList m_shelfLuts;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
