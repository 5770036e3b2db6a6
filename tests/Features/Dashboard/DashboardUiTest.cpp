/*
 * Drives the dashboard screens as a user would: QML screens are loaded over real models, clicks go
 * to items found by name, and results are read from both the scene and the models. The fixture
 * builds the models in the order of their dependencies and takes them down in reverse once the
 * scene is gone. Imports, renders and transitions finish later, so steps wait for a condition
 * before going on. The store, the photo library and the photo authorization are shared by the
 * whole process, so tests that change the batch switch or the authorization set them back at their
 * end.
 */
#include "Features/Dashboard/Home/MainDashboardModel.h"
#include "Features/Dashboard/Home/PickerControllerModel.h"
#include "Features/Dashboard/Home/ProjectsViewModel.h"
#include "Features/Dashboard/MockProjectsViewModel.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/ConfirmationDialogModel.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/ImageCacheProvider.h"
#include "Platform/UI/PhotoAppAccessModel.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppFolders.h"
#include "Views/LUTGalleryView/LUTThumbnailRenderer.h"
#include "support/ItemWaits.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"
#include "tests/Services/Luts/Views/LutPicturesShown.h"
#include "tests/Services/Media/MediaTestSupport.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QQuickItem>
#include <QUrl>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace velisto {
namespace {

// The size is the picture size recorded for the project; {0, 0} stands for a project with none
// recorded. Dates stay at their defaults.
ProjectListEntry fixtureProject(std::string id, std::string name, SizeF size, std::string displayName,
                                MediaAvailability availability = MediaAvailability::available) {
    ProjectListEntry entry;
    entry.project.id = std::move(id);
    entry.project.name = std::move(name);
    entry.project.thumbnailSize = size;
    entry.project.mediaDisplayName = std::move(displayName);
    entry.availability = availability;
    return entry;
}

// The dashboards over a mock project list, the app's store and a real
// picker controller and import engine.
class DashboardUi : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        // Work posted to the main thread runs through the Qt application here, so model callbacks
        // and QML share one thread.
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
    }

    // Builds from the bottom up, because the picker keeps a raw pointer to the downloader, and the
    // dashboard is given the project list and the picker by reference. Call it once per test: a
    // second call would free the old list while the old dashboard is still there. A test that
    // needs another list replaces only the dashboard afterwards.
    void makeModels(std::vector<ProjectListEntry> projects) {
        projectsModel = std::make_unique<MockProjectsViewModel>(std::move(projects));
        downloader = std::make_unique<PhotoPickerDownloader>(TelemetryService::shared(),
                                                             BookmarkStore::shared(), PhotoAssetsService());
        picker = std::make_unique<PickerControllerModel>(PickerControllerModel::Dependencies{
            .store = &VelistoStore::shared(),
            .library = &PhotoLibrary::shared(),
            .downloader = downloader.get(),
        });
        dashboard = std::make_unique<MainDashboardModel>(VelistoStore::shared(), *projectsModel, *picker);
    }

    // Loads one dashboard screen by its QML type name. The traits are a member because the scene
    // holds only a pointer to them.
    QObject* loadScreen(const char* type, DeviceTraits::Idiom idiom = DeviceTraits::Idiom::Phone) {
        traits = std::make_unique<DeviceTraits>(idiom, false);
        // The screen becomes the root and gets d and t as required properties, so the models are
        // there when its bindings are first evaluated.
        const QByteArray qml = QByteArray("import Velisto.Dashboard\n") + type +
                               " { required property var d\n required property var t\n dashboard: d\n "
                               "deviceTraits: t }";
        return load(qml,
                    {{"d", QVariant::fromValue(dashboard.get())}, {"t", QVariant::fromValue(traits.get())}});
    }

    // The scene goes first, since its bindings read the models; then the dashboard, before the
    // list, picker and downloader it was built on. The dispatcher is removed last, so that these
    // destructors still find one.
    void TearDown() override {
        test::QmlHarness::TearDown();
        dashboard.reset();
        live.reset();
        picker.reset();
        downloader.reset();
        setMainDispatcher(nullptr);
    }

    // The LUT names the open full-screen gallery lists.
    QStringList galleryFullNames() {
        QStringList names;
        // Reads the model and not the scene, so LUTs whose cells are scrolled out of sight count
        // too. A section lists its own LUTs and those of its subfolders, one level deep.
        for (const auto& section : dashboard->lutGallery()->galleryFull()->sections()) {
            auto luts = section.toMap()["luts"].toList();
            for (const auto& sub : section.toMap()["subfolders"].toList())
                luts += sub.toMap()["luts"].toList();
            for (const auto& lut : luts)
                names << lut.toMap()["name"].toString();
        }
        return names;
    }
    // Every preview of the open full-screen gallery rendered (or failed):
    // none is left running when the test ends.
    bool galleryFullPreviewsDone() {
        return waitFor(
            [&] {
                // Everything is fetched again at each poll, since the sections and cells may
                // change while the gallery loads.
                auto* full = dashboard->lutGallery()->galleryFull();
                for (const auto& section : full->sections()) {
                    auto luts = section.toMap()["luts"].toList();
                    for (const auto& sub : section.toMap()["subfolders"].toList())
                        luts += sub.toMap()["luts"].toList();
                    for (const auto& lut : luts) {
                        auto* cell = full->cell(lut.toMap()["path"].toString());
                        // No image and no failure means the render is still running; a path
                        // without a cell counts as unfinished too. A failed preview counts as
                        // done, because the aim is that nothing runs on.
                        if (!cell || (!cell->lutImage() && !cell->loadFailed()))
                            return false;
                    }
                }
                return true;
            },
            60000);
    }
    // Adds a small LUT to the shared store and waits for the answer; true only if it was really
    // added.
    bool addLut(const std::string& name) {
        // The outer optional tells whether the callback has come, the inner Expected whether the
        // import worked.
        std::optional<Expected<void>> added;
        // A size of 2 needs 2 * 2 * 2 = 8 rows. The first, the output for black, is red instead of
        // black, so the LUT is not the identity and its preview differs from the original picture.
        VelistoStore::shared().addluts(
            {{std::string("LUT_3D_SIZE 2\n1 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n"), name,
              LUTType::cube}},
            [&](Expected<void> result) { added = result; });
        return waitFor([&] { return added.has_value(); }) && added->has_value();
    }

    std::unique_ptr<MockProjectsViewModel> projectsModel;
    // Holds a list that a test supplies in place of the mock. It is not reset in TearDown, so it
    // lives until the fixture itself is destroyed.
    std::unique_ptr<ProjectsViewModel> customProjects;
    // The list over the real store, for tests that need saved projects; it must outlive the
    // dashboard built on it.
    std::unique_ptr<LiveProjectsViewModel> live;
    std::unique_ptr<PhotoPickerDownloader> downloader;
    std::unique_ptr<PickerControllerModel> picker;
    std::unique_ptr<MainDashboardModel> dashboard;
    std::unique_ptr<DeviceTraits> traits;
};

TEST_F(DashboardUi, TabBarDashboardShowsTheProjectsGrid) {
    // The sizes cover a portrait, a landscape, none recorded and a very tall picture, so the
    // screenshot shows the grid with uneven cells.
    makeModels({fixtureProject("p1", "Trip", {300, 400}, "IMG_1.heic"),
                fixtureProject("p2", "Beach", {400, 300}, "clip.mov"),
                fixtureProject("p3", "Lost", {0, 0}, "", MediaAvailability::missing),
                fixtureProject("p4", "Tall", {100, 900}, "scan.tiff")});
    ASSERT_TRUE(loadScreen("MainDashboard"));
    ASSERT_TRUE(waitFor([&] { return findItem("project_cell_Trip", false) != nullptr; }));
    EXPECT_FALSE(findItem("projectsEmptyState")->isVisible());
    // The floating button belongs to the pad layout; the phone has the action tab instead.
    EXPECT_FALSE(findItem("dashboard.floatingAction")->isVisible());
    screenshot("tab-dashboard-projects");

    // A missing project asks to be deleted; "Delete Project" deletes at once.
    click(findItem("project_cell_Lost"));
    ProjectsGridModel* grid = dashboard->projects();
    ASSERT_TRUE(waitFor([&] { return grid->alert() && grid->alert()->presented(); }));
    EXPECT_EQ(grid->alert()->title(), "Source media unavailable");
    screenshot("tab-dashboard-missing-alert");
    // Index 0 is the alert's first action, here the deletion; no second question follows.
    grid->alert()->trigger(0);
    EXPECT_TRUE(waitFor([&] { return findItem("project_cell_Lost", false) == nullptr; }));
    EXPECT_EQ(grid->count(), 3);
    EXPECT_FALSE(grid->alert()->presented());
    waitForStill(); // the alert's closing transition

    // The action tab is never selected: it opens the add sheet for the tab.
    click(findItem("tab_dashboard.add"));
    EXPECT_EQ(dashboard->lastSelectedTabID(), "dashboard.projects");
    ASSERT_TRUE(waitFor([&] { return dashboard->addMenuPresented(); }));
    // The sheet's rows appear only after the model has announced it, so the lookup must accept a
    // missing item before asking whether it is visible.
    ASSERT_TRUE(
        waitFor([&] { return findItem("batchEditRow", false) && findItem("batchEditRow")->isVisible(); }));
    EXPECT_TRUE(findItem("addRow_Files"));
    screenshot("add-sheet-media");
    dashboard->dismissAddMenu();
    // The model drops its flag before the sheet has finished closing; waiting for the sheet itself
    // keeps it from catching the next click on the tabs.
    ASSERT_TRUE(waitFor([&] { return !findObject("addMenuSheet")->property("visible").toBool(); }));

    click(findItem("tab_dashboard.luts"));
    EXPECT_EQ(dashboard->actionTabTitle(), "Add LUT");
    click(findItem("tab_dashboard.add"));
    ASSERT_TRUE(waitFor([&] { return findItem("addRow_Cube LUT", false) != nullptr; }));
    // Batch edit applies to media only. A row that was never built and one that is hidden are both
    // fine here.
    EXPECT_FALSE(findItem("batchEditRow", false) && findItem("batchEditRow")->isVisible());
    screenshot("add-sheet-luts");
    // The LUTs tab's thumbnails finish before the process ends: a render of
    // the shared store's preview cache must not outlive the test.
    EXPECT_TRUE(waitFor([&] {
        // The renderer may be null, in which case there is nothing to wait for; otherwise loading
        // must be over and no render in flight.
        auto* renderer = dashboard->lutGalleryV2()->renderer();
        return !dashboard->lutGalleryV2()->isLoading() && (!renderer || renderer->inFlightCount() == 0);
    }));
}

// Project pictures come through the app's picture cache.
TEST_F(DashboardUi, ProjectPicturesLoadThroughThePictureCache) {
    // Gives a picture to the project list, which the plain mock never does. The entry is ignored,
    // so one file serves whatever is asked for.
    struct WithPictures : MockProjectsViewModel {
        using MockProjectsViewModel::MockProjectsViewModel;
        std::filesystem::path picture;
        std::optional<std::filesystem::path> imageURL(const ProjectIndexEntry&) const override {
            return picture;
        }
    };
    auto owned = std::make_unique<WithPictures>(
        std::vector<ProjectListEntry>{fixtureProject("p1", "Trip", {300, 400}, "IMG_1.heic")});
    // The typed pointer is kept because ownership moves below to a member of the base type, which
    // has no picture field.
    WithPictures* projects = owned.get();
    projects->picture = test::writeStill(test::makeTempDir("pictures") / "preview.jpg", 300, 400);
    // Needed for its picker and downloader; the dashboard it makes is replaced two lines further
    // on.
    makeModels({});
    customProjects = std::move(owned); // outlives the dashboard (TearDown)
    dashboard = std::make_unique<MainDashboardModel>(VelistoStore::shared(), *projects, *picker);
    auto cache = std::make_shared<ImageCache>();
    // The provider must be known to the engine before the screen loads, or the first picture
    // request would find none.
    installImageCacheProvider(engine(), cache);
    ASSERT_TRUE(loadScreen("MainDashboard"));
    ASSERT_TRUE(waitFor([&] { return findItem("projectImage", false) != nullptr; }));
    QQuickItem* image = findItem("projectImage");
    ASSERT_TRUE(waitFor([&] { return image->property("status").toInt() == 1; }, 10000)); // Image.Ready
    // The Ready status tells only that some picture was loaded; the entry in this test's own cache
    // tells that it came through the provider.
    EXPECT_TRUE(cache->isInMemory(projects->picture, {512, 0}));
    screenshot("tab-dashboard-project-picture");
}

TEST_F(DashboardUi, EmptyStateAndPadButton) {
    makeModels({});
    ASSERT_TRUE(loadScreen("MainDashboard", DeviceTraits::Idiom::Pad));
    ASSERT_TRUE(waitFor([&] { return findItem("projectsEmptyState")->isVisible(); }));
    EXPECT_TRUE(findItem("dashboard.floatingAction")->isVisible());
    // The empty list plays its own animation.
    QQuickItem* animationItem = findItem("projectsEmptyAnimation");
    ASSERT_TRUE(animationItem);
    // A source property holds a URL even when no such file was installed, so the file is also
    // looked for on disk.
    const QUrl animation = animationItem->property("animationSource").toUrl();
    ASSERT_TRUE(animation.isLocalFile());
    EXPECT_TRUE(std::filesystem::is_regular_file(animation.toLocalFile().toStdString()));
    waitForFrame(); // the empty list's animation never rests
    screenshot("tab-dashboard-empty");
}

// The LUTs tab and the action tab show their pictures, the LUTs tab's in the
// selected tint while selected; the action tab's follows the last tab.
TEST_F(DashboardUi, TheTabsShowTheirPictures) {
    makeModels({});
    ASSERT_TRUE(loadScreen("MainDashboard"));
    // A missing item gives an empty URL, so the comparison fails with a readable message instead
    // of a null pointer crash.
    const auto picture = [&](const char* tab) {
        QQuickItem* item = findItem(QString("tabPicture_") + tab);
        return item ? item->property("source").toUrl() : QUrl();
    };
    // Compared by file name, since the folder depends on where the resources are installed; that
    // the files exist is checked separately.
    const auto named = [](const QUrl& url) { return std::filesystem::path(url.toLocalFile().toStdString()); };
    ASSERT_TRUE(waitFor([&] { return findItem("tabPicture_dashboard.luts", false) != nullptr; }));
    EXPECT_EQ(named(picture("dashboard.luts")).filename(), "tab_luts.png");
    EXPECT_EQ(named(picture("dashboard.add")).filename(), "tab_new_edit.png");
    for (const char* tab : {"dashboard.luts", "dashboard.add"})
        EXPECT_TRUE(std::filesystem::is_regular_file(named(picture(tab)))) << tab;
    screenshot("tab-dashboard-tab-pictures");

    dashboard->selectTab("dashboard.luts");
    ASSERT_TRUE(
        waitFor([&] { return named(picture("dashboard.luts")).filename() == "tab_luts_selected.png"; }));
    // The action tab now offers to add a LUT, so its picture changes although it was not selected
    // itself.
    EXPECT_EQ(named(picture("dashboard.add")).filename(), "tab_add_lut.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(named(picture("dashboard.add"))));
    waitForStill();
    screenshot("tab-dashboard-luts-tab-pictures");
}

// As a new user would: batch edit on, a clip and a photo picked through the
// Files row open the editor with both.
TEST_F(DashboardUi, FilesRowImportsABatchAndOpensTheEditor) {
    makeModels({});
    ASSERT_TRUE(loadScreen("MainDashboard"));
    // The empty list's animation plays while it shows...
    const auto emptyAnimation = [&] {
        // Follows the first child at each level, from the named area down to a leaf, looking for
        // the player item. It exists only while the animation is loaded, so finding none means
        // that nothing is playing.
        QQuickItem* area = findItem("projectsEmptyAnimation");
        for (QQuickItem* item = area; item;)
            if (item->objectName() == "loadingLottie")
                return true;
            else
                item = item->childItems().isEmpty() ? nullptr : item->childItems().front();
        return false;
    };
    ASSERT_TRUE(waitFor(emptyAnimation));
    const auto dir = test::makeTempDir("picked");
    const auto folder = test::writeClip(dir / "clip.MOV");
    const auto photo = test::writeStill(dir / "photo.jpg", 64, 48);
    // Switched on before the sheet opens, so that the note about batch edit shows and both files
    // are kept by the import.
    dashboard->setBatchEditEnabled(true);
    dashboard->presentAddMenu(false);
    ASSERT_TRUE(
        waitFor([&] { return findItem("batchEditNote", false) && findItem("batchEditNote")->isVisible(); }));
    // Row 2 is the Files row. The call answers with the action to carry out; the test then hands
    // over the files itself, in place of the system's file dialog.
    EXPECT_EQ(dashboard->chooseAddMenuRow(2), "addMediaFromFiles");
    picker->importMediaFiles({QUrl::fromLocalFile(QString::fromStdString(folder.string())),
                              QUrl::fromLocalFile(QString::fromStdString(photo.string()))});
    ASSERT_TRUE(waitFor([&] { return dashboard->editorPresented(); }, 60000));
    EXPECT_EQ(dashboard->editorMedia().size(), 2);
    EXPECT_FALSE(dashboard->addMenuPresented());
    // The model presents the editor first and the host item opens after it, so both are waited
    // for.
    EXPECT_TRUE(waitFor([&] { return findObject("editorHost")->property("opened").toBool(); }));
    // ...and rests under the editor, so a paused editor draws nothing of it.
    EXPECT_TRUE(waitFor([&] { return !emptyAnimation(); }));
    screenshot("editor-host-batch");
    // The switch lives in the shared store, so it is turned off again for the tests that follow.
    dashboard->setBatchEditEnabled(false);
}

// Files dragged from the file manager onto the window: the window shows
// where they go, and the drop imports the photos and videos among them as
// the Files row would, opening the editor.
TEST_F(DashboardUi, FilesDroppedOnTheWindowOpenTheEditor) {
    makeModels({});
    traits = std::make_unique<DeviceTraits>(DeviceTraits::Idiom::Phone, false);
    // loadScreen wraps a single screen, while a drop needs the drop area as well. It is declared
    // after the dashboard and so lies above it, both filling one 390 x 844 item.
    ASSERT_TRUE(
        load("import QtQuick\nimport Velisto.Dashboard\nItem { width: 390; height: 844\n"
             " required property var d\n required property var t\n"
             " MainDashboard { anchors.fill: parent; dashboard: d; deviceTraits: t }\n"
             " MediaDropArea { anchors.fill: parent; dashboard: d } }",
             {{"d", QVariant::fromValue(dashboard.get())}, {"t", QVariant::fromValue(traits.get())}}));
    const auto dir = test::makeTempDir("dropped");
    const auto clip = test::writeClip(dir / "clip.MOV");
    const auto photo = test::writeStill(dir / "photo.jpg", 64, 48);
    std::ofstream(dir / "notes.txt") << "not a medium";
    dashboard->setBatchEditEnabled(true);
    QMimeData mime;
    // The text file sits between the two media, so an import that merely stopped at the first
    // foreign file would give one medium and not two.
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(clip.string())),
                  QUrl::fromLocalFile(QString::fromStdString((dir / "notes.txt").string())),
                  QUrl::fromLocalFile(QString::fromStdString(photo.string()))});
    const QPoint at(195, 420);
    // Qt Quick delivers moves and drops to the item that accepted the enter event, so the three
    // events must come in this order. The point lies near the middle of the window.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &enter);
    QDragMoveEvent move(at + QPoint(0, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &move);
    ASSERT_TRUE(waitFor([&] { return findItem("mediaDropHighlight")->isVisible(); }));
    screenshot("drag-over-window");
    // Dropped where the last move was, as a real drag ends.
    QDropEvent drop(QPointF(at + QPoint(0, 10)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &drop);
    // The drop is accepted at once, while the import runs on; hence the separate, longer wait for
    // the editor.
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_TRUE(waitFor([&] { return dashboard->editorPresented(); }, 60000));
    EXPECT_EQ(dashboard->editorMedia().size(), 2) << "the text file is left out";
    EXPECT_FALSE(findItem("mediaDropArea")->isEnabled()) << "no drop over an open editor";
    dashboard->setBatchEditEnabled(false);
}

TEST_F(DashboardUi, UnreadableCubeFilesReportAnError) {
    makeModels({});
    ASSERT_TRUE(loadScreen("ClassicDashboard"));
    // The folder is new and holds no such file, so reading fails and the failure must arrive as
    // the picker's error message.
    picker->importCubeFiles(
        {QUrl::fromLocalFile(QString::fromStdString((test::makeTempDir("cubes") / "none.cube").string()))});
    ASSERT_TRUE(waitFor([&] { return !picker->errorMessage().isEmpty(); }, 10000));
    screenshot("import-error");
    picker->clearError();
}

// A saved project opened from the grid goes through the store's selection
// to the editor host, which restores its edit.
TEST_F(DashboardUi, OpeningAProjectPresentsTheEditorHost) {
    ProjectStore& projects = VelistoStore::shared().projectStore();
    const auto photo = test::writeStill(test::makeTempDir("picked") / "IMG_0042.jpg", 64, 48);
    SavedProjectValue project;
    project.id = "demo";
    project.name = "Demo";
    // The picture is copied into the store under the project's id, and the project refers to that
    // copy and not to the file that was picked.
    project.mediaRef = MediaRef::sandboxFile(projects.copySourceFile(photo, project.id).value());
    project.mediaDisplayName = "IMG_0042.jpg";
    // A value other than the default, so that there is an edit to restore.
    project.filters.exposure.value = 0.5;
    project.thumbnailRelativePath = ProjectStore::thumbnailRelativePath(project.id);
    project.thumbnailSize = {64, 48};
    // Saved before the list reloads below, since the list shows what the store has on disk.
    ASSERT_TRUE(projects.save(project));

    makeModels({});
    // The live list takes the mock's place. It is made first because the new dashboard keeps hold
    // of it; the mock stays alive meanwhile, so the old dashboard is destroyed over a valid list.
    live = std::make_unique<LiveProjectsViewModel>(VelistoStore::shared());
    dashboard = std::make_unique<MainDashboardModel>(VelistoStore::shared(), *live, *picker);
    live->reload();
    ASSERT_TRUE(loadScreen("MainDashboard"));
    ASSERT_TRUE(waitFor([&] { return findItem("project_cell_Demo", false) != nullptr; }, 20000));
    click(findItem("project_cell_Demo"));
    ASSERT_TRUE(waitFor([&] { return dashboard->editorPresented(); }, 20000));
    EditorHost* host = dashboard->editorHost();
    // Both are needed by the checks that follow, so the test stops here if either is null.
    ASSERT_TRUE(host && host->openedProject());
    EXPECT_EQ(host->openedProject()->id, "demo");
    ASSERT_TRUE(waitFor([&] { return findObject("editorHost")->property("opened").toBool(); }, 20000));
    EXPECT_TRUE(findItem("compactEditorPlaceholder"));
    EXPECT_TRUE(findItem("editorMedium_IMG_0042.jpg"));
    // The opening is complete only when the player shows this project and the restore has ended;
    // leaving earlier would cut into the restore.
    ASSERT_TRUE(waitFor(
        [&] { return host->videoPlayer()->currentProject == "demo" && !host->projects().isRestoring(); },
        20000));
    // The store knows that an editor is open, not only this dashboard.
    EXPECT_TRUE(VelistoStore::shared().isMediaEditorActive());
    screenshot("editor-host-project");

    click("editorBackButton");
    // The host is destroyed when the editor closes, so the pointer taken above must not be used
    // from here on.
    ASSERT_TRUE(waitFor([&] { return dashboard->editorHost() == nullptr; }, 20000));
    EXPECT_FALSE(dashboard->editorPresented());
}

TEST_F(DashboardUi, OlderHomeScreenShowsTheGalleryCard) {
    makeModels({});
    ASSERT_TRUE(loadScreen("ClassicDashboard"));
    // The placeholder stands for an empty shelf, so this test counts on a store without LUTs at
    // its start.
    ASSERT_TRUE(waitFor([&] { return findItem("NOLutsPlaceholder")->isVisible(); }));
    EXPECT_EQ(findItem("placeholderSubtitle")->property("text").toString(), "Imported LUTs will appear here");
    EXPECT_EQ(findItem("galleryTitle")->property("text").toString(), "LUTS");
    screenshot("classic-dashboard-empty-shelf");

    // As a new user would: a cube LUT added through the add sheet shows on
    // the shelf.
    const auto cube = test::makeTempDir("cubes") / "Warm.cube";
    {
        std::ofstream out(cube);
        // The identity: the eight corners map to themselves, with red changing fastest, as the
        // cube format orders its rows.
        out << "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    }
    // The add sheet is opened for LUTs, and the import is then started directly; a successful
    // import must close the sheet by itself.
    dashboard->presentAddMenu(true);
    picker->importCubeFiles({QUrl::fromLocalFile(QString::fromStdString(cube.string()))});
    // The LUT is named after its file without the extension: "Warm.cube" becomes "Warm".
    ASSERT_TRUE(waitFor([&] { return dashboard->shelfLuts().contains("Warm"); }, 30000));
    EXPECT_TRUE(waitFor([&] { return !dashboard->addMenuPresented(); }));
    ASSERT_TRUE(waitFor([&] { return findItem("lutCard_0", false) != nullptr; }, 20000));
    EXPECT_FALSE(findItem("NOLutsPlaceholder")->isVisible());
    // The card appears before its preview is rendered, so the picture needs a wait of its own.
    ASSERT_TRUE(waitFor([&] { return test::lutPicturesShown(findItem("lutCard_0")); }, 20000))
        << "the preview render";
    waitForStill();
    screenshot("classic-dashboard-shelf");

    // The favourites shelf from the title menu: its own empty text, no add button.
    dashboard->lutGallery()->chooseMenuItem(DashboardGalleryModel::kFavoritesID);
    ASSERT_TRUE(waitFor([&] { return findItem("NOLutsPlaceholder")->isVisible(); }));
    EXPECT_EQ(findItem("placeholderSubtitle")->property("text").toString(), "Favorite LUTs will appear");
    EXPECT_FALSE(findItem("galleryEmptyAddButton")->isVisible());
}

// The older home screen starts an edit from its card at once: Video, Image
// and Files, titled in capitals; Files opens the media file picker. The
// batch switch under the card is the store's.
TEST_F(DashboardUi, TheOlderHomeScreensCardStartsEdits) {
    makeModels({});
    ASSERT_TRUE(loadScreen("ClassicDashboard"));
    const std::pair<const char*, const char*> buttons[] = {
        {"editVideoButton", "VIDEO"}, {"editImageButton", "IMAGE"}, {"editFilesButton", "FILES"}};
    for (const auto& [name, title] : buttons) {
        QQuickItem* button = findItem(name);
        // The symbol item is found by the button's name with "Symbol" added. It is drawn as text,
        // so an empty text would mean a button with no picture.
        QQuickItem* glyph = findItem(QString(name) + "Symbol");
        ASSERT_TRUE(button && glyph) << name;
        EXPECT_EQ(button->property("title").toString(), title) << name;
        EXPECT_FALSE(glyph->property("text").toString().isEmpty()) << name << " draws its symbol";
    }
    EXPECT_FALSE(findItem("addLutButton", false));
    screenshot("classic-dashboard-card");

    // The start value is read and not assumed. Two clicks bring it back, which also leaves the
    // shared switch as it was found.
    const bool batch = dashboard->batchEditEnabled();
    click("classicBatchEditSwitch");
    ASSERT_TRUE(waitFor([&] { return dashboard->batchEditEnabled() != batch; }));
    click("classicBatchEditSwitch");
    ASSERT_TRUE(waitFor([&] { return dashboard->batchEditEnabled() == batch; }));

    click("editFilesButton");
    // Only the dialog's visibility is checked; the import behind it has its own test.
    ASSERT_TRUE(waitFor([&] { return findObject("mediaFileDialog")->property("visible").toBool(); }));
    EXPECT_FALSE(dashboard->addMenuPresented());
}

// The gallery's add-and-view menu shows each entry's symbol; the split's
// follows whether the split is on.
TEST_F(DashboardUi, TheGalleryMenuShowsItsSymbols) {
    makeModels({});
    ASSERT_TRUE(loadScreen("ClassicDashboard"));
    LutGalleryViewModel* gallery = dashboard->lutGallery()->gallery();
    // Worked out at the time of the call, since the split may be on or off at the start and is
    // toggled further down.
    const auto splitSymbol = [&] {
        return gallery->showCursor() ? "square.fill.and.line.vertical.and.square.fill"
                                     : "square.and.line.vertical.and.square";
    };
    click("galleryAddMenuButton");
    // The last entry stands for the whole menu: once it is visible, the entries above it can be
    // looked up.
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* last = findItem("galleryMenuImagePhotos", false);
        return last && last->isVisible();
    }));
    // A missing or hidden symbol gives an empty string, so it fails the comparison like a wrong
    // name does.
    const auto symbol = [&](const QString& entry) {
        QQuickItem* glyph = findItem(entry + "Symbol");
        return glyph && glyph->isVisible() ? glyph->property("name").toString() : QString();
    };
    const std::pair<const char*, const char*> expected[] = {
        {"galleryMenuGallery", "photo.on.rectangle.angled"},
        {"galleryMenuSplit", splitSymbol()},
        {"galleryMenuFolder", "folder"},
        {"galleryMenuCube", "cube.transparent.fill"},
        {"galleryMenuImageFiles", "square"},
        {"galleryMenuImagePhotos", "squareshape.split.3x3"},
    };
    for (const auto& [entry, name] : expected)
        EXPECT_EQ(symbol(entry), name) << entry;
    // Visible does not mean at rest; the entry's position must have settled before the picture is
    // taken and the next entry is clicked.
    ASSERT_TRUE(test::waitForPlaced(findItem("galleryMenuFolder")));
    screenshot("classic-dashboard-gallery-menu");

    const bool wasOn = gallery->showCursor();
    click("galleryMenuSplit");
    ASSERT_TRUE(waitFor([&] { return gallery->showCursor() != wasOn; }));
    // The menu is opened anew, because its symbols are to be read after the split has changed.
    click("galleryAddMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("galleryMenuSplit")->isVisible(); }));
    EXPECT_EQ(symbol("galleryMenuSplit"), splitSymbol());
}

// As a new user would: the banner opens the app-access page and goes once
// access is full (closing the page counts as coming back to the app).
TEST_F(DashboardUi, ThePhotoBannerOpensTheAccessPageAndGoesWithFullAccess) {
    // Set before the models are made, so that the banner finds access denied from the start.
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::denied);
    makeModels({fixtureProject("p1", "Trip", {300, 400}, "IMG_1.heic")});
    PhotoAppAccessModel access(PhotoLibrary::shared());
    dashboard->photoBanner()->setOpenAppSettings([&] { access.open(); });
    // In this test the page stands in for the system settings. Closing it posts the notification
    // of a return to the app, on which the banner looks at the access level again.
    QObject::connect(&access, &PhotoAppAccessModel::presentedChanged, [&] {
        if (!access.presented())
            NotificationCenter::defaultCenter().post(NotificationName::applicationDidBecomeActive);
    });
    ASSERT_TRUE(loadScreen("MainDashboard"));
    QQuickItem* banner = findItem("photoPermissionBanner");
    ASSERT_TRUE(banner);
    // The banner may be visible while it still has no height, and the margin check below compares
    // against its real height.
    ASSERT_TRUE(waitFor([&] { return banner->isVisible() && banner->height() > 1; }));
    EXPECT_EQ(findItem("photoPermissionBannerTitle")->property("text").toString(), "Photo access needed");
    // The grid starts below the banner, so that its first row is not covered; the margin returns
    // to 0 with the banner gone.
    EXPECT_GT(findItem("projectsGrid")->property("topMargin").toDouble(), banner->height());
    screenshot("tab-dashboard-banner");

    click(findItem("photoPermissionBannerButton"));
    EXPECT_TRUE(access.presented());
    access.setReadWriteAccess("full");
    access.close();
    EXPECT_TRUE(waitFor([&] { return !banner->isVisible(); }));
    EXPECT_EQ(findItem("projectsGrid")->property("topMargin").toDouble(), 0);
    // The authorization belongs to the whole process, so the undecided state is put back for other
    // tests.
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::notDetermined);
}

// As a new user would: a library photo picked through the Image row opens
// the editor alone.
TEST_F(DashboardUi, ALibraryPhotoFromTheImageRowOpensTheEditor) {
    const auto photo = test::writeStill(test::makeTempDir("library") / "library.jpg", 64, 48);
    // The picker shows what the library holds, so the picture is first added as an asset through a
    // library change.
    ASSERT_TRUE(PhotoLibrary::shared().performChanges(
        [&](PhotoLibraryChanges& c) { c.creationRequestForAsset(PhotoMediaType::image, photo); }));
    makeModels({});
    ASSERT_TRUE(loadScreen("MainDashboard"));
    // With batch edit off a single click on a picture is the whole choice; no confirmation is
    // needed before the editor opens.
    dashboard->setBatchEditEnabled(false);
    dashboard->presentAddMenu(false);
    EXPECT_EQ(dashboard->chooseAddMenuRow(1), "editPhoto");
    picker->pickFromLibrary(false);
    ASSERT_TRUE(waitFor([&] { return findItem("photoPickerCell0", false) != nullptr; }, 10000));
    // A click goes to the cell's position, so the cell must have reached its place in the picker
    // first.
    ASSERT_TRUE(test::waitForPlaced(findItem("photoPickerCell0")));
    click(findItem("photoPickerCell0"));
    ASSERT_TRUE(waitFor([&] { return dashboard->editorPresented(); }, 60000));
    EXPECT_EQ(dashboard->editorMedia().size(), 1);
}

// As a new user would: the Gallery action of the older home screen opens
// the full-screen gallery, and the tab-bar dashboard's LUTs tab shows the
// gallery with the user's LUT. (The shelf's sync review is the gallery's
// review sheet, driven in the gallery's own tests: a linked folder cannot be
// made inside this process's test home.)
TEST_F(DashboardUi, TheGalleryScreensOpenFromBothHomeScreens) {
    makeModels({});
    std::optional<Expected<void>> added;
    VelistoStore::shared().addluts(
        {{std::string("LUT_3D_SIZE 2\n1 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n"), "Looks",
          LUTType::cube}},
        [&](Expected<void> result) { added = result; });
    ASSERT_TRUE(waitFor([&] { return added.has_value(); }));
    ASSERT_TRUE(loadScreen("ClassicDashboard"));
    dashboard->lutGallery()->openGalleryFull();
    ASSERT_TRUE(waitFor([&] { return findItem("lutGalleryFull", false) != nullptr; }));
    // Waits for the previews before the screenshot, and so that no render is still running when
    // the screen is left.
    ASSERT_TRUE(galleryFullPreviewsDone());
    waitForStill();
    screenshot("classic-gallery-full");
    // A cover over the whole window, not a sheet with a grabber to pull it away.
    QQuickItem* gallery = findItem("lutGalleryFull");
    // Starting at the scene's origin and being as high as the window leaves no strip of the screen
    // behind it uncovered at the top or bottom.
    EXPECT_EQ(gallery->mapToScene(QPointF(0, 0)), QPointF(0, 0));
    EXPECT_EQ(gallery->height(), gallery->window()->height());
    click("galleryFullClose");
    ASSERT_TRUE(waitFor([&] { return !dashboard->lutGallery()->galleryFullPresented(); }));

    ASSERT_TRUE(loadScreen("MainDashboard"));
    click("tab_dashboard.luts");
    ASSERT_TRUE(waitFor([&] { return findItem("lutsTab")->isVisible(); }));
    // The tab is visible before its categories have been loaded from the store, so they are waited
    // for separately.
    ASSERT_TRUE(waitFor([&] { return !dashboard->lutGalleryV2()->categories().empty(); }));
    // One visible thumbnail shows that pictures arrive; the renderer must also be idle, so that
    // the screenshot is complete and nothing outlives the test.
    ASSERT_TRUE(waitFor([&] {
        auto* picture = findItem("lutCellThumbnail", false);
        auto* renderer = dashboard->lutGalleryV2()->renderer();
        return picture && picture->isVisible() && (!renderer || renderer->inFlightCount() == 0);
    }));
    waitForStill();
    screenshot("tab-dashboard-luts");
}

// As a user would: the full-screen gallery is a new screen at every opening,
// so a LUT imported after the first opening is listed at the next.
TEST_F(DashboardUi, TheFullScreenGalleryListsALutAddedSinceItsLastOpening) {
    makeModels({});
    ASSERT_TRUE(addLut("Warm"));
    ASSERT_TRUE(loadScreen("ClassicDashboard"));
    dashboard->lutGallery()->openGalleryFull();
    ASSERT_TRUE(waitFor([&] { return findItem("lutGalleryFull", false) != nullptr; }));
    EXPECT_TRUE(galleryFullNames().contains("Warm"));
    // The counterpart to the check after the second opening: "Cool" is not there yet, so finding
    // it later must come from the import in between.
    EXPECT_FALSE(galleryFullNames().contains("Cool"));
    ASSERT_TRUE(galleryFullPreviewsDone());
    click("galleryFullClose");
    // Waits until the item is gone and not merely hidden, so that the next opening has to build
    // the screen again.
    ASSERT_TRUE(waitFor([&] { return findItem("lutGalleryFull", false) == nullptr; }));

    // Added while the gallery is closed, so no open screen could pick it up as a live update.
    ASSERT_TRUE(addLut("Cool"));
    dashboard->lutGallery()->openGalleryFull();
    ASSERT_TRUE(waitFor([&] { return findItem("lutGalleryFull", false) != nullptr; }));
    EXPECT_TRUE(galleryFullNames().contains("Cool"));
    EXPECT_TRUE(galleryFullNames().contains("Warm"));
    // The second opening starts renders of its own, so these too must end before the fixture is
    // taken down.
    ASSERT_TRUE(galleryFullPreviewsDone());
}

} // namespace
} // namespace velisto
