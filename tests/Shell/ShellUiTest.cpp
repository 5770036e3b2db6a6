// The app window as the Shell builds it, driven by objectName: the router,
// the real dashboards over the app's own models, the settings sheet and the
// change log.
#include "Features/Dashboard/Home/MainDashboardModel.h"
#include "Features/Dashboard/Home/PickerControllerModel.h"
#include "Features/Dashboard/Home/ProjectsViewModel.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/MailMessage.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Platform/UI/TipsStore.h"
#include "Platform/UI/ToastCenter.h"
#include "Services/Luts/Views/ThumbnailPickerModel.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Support/EmailHelper.h"
#include "Services/Telemetry/AppAnalyticsProvider.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "Services/Telemetry/TelemetryService.h"
#include "Services/Telemetry/Views/TelemetryObject.h"
#include "Shell/DashboardRouterViewModel.h"
#include "Shell/ServiceContainer.h"
#include "Shell/SettingsViewModel.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/MainDispatcher.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QImage>
#include <QQuickItem>

#include <QQmlComponent>

#include <gtest/gtest.h>

namespace velisto {

namespace {

// Stands in for a mail client: it says mail can be sent and keeps each message in the order it
// came, so a test can read the subjects by index.
struct RecordingComposer : MailComposing {
    std::vector<MailMessage> presented;
    bool canSendMail() const override { return true; }
    void present(const MailMessage& message) override { presented.push_back(message); }
};

// Holds one app window and what it was built from. A test first writes the settings its launch
// should find, then calls loadWindow, then clicks by objectName. The stored defaults and
// VelistoStore::shared() outlive a single test, so SetUp and TearDown both wipe the defaults. The
// services, notifications and recorders belong to the fixture itself and are new for each test.
class ShellUi : public test::QmlHarness {
protected:
    // The wipe makes every test start as a fresh profile. Without it, the change log version
    // stored by one test would keep the change log away in the next. The dispatcher is set before
    // loadWindow makes any model.
    void SetUp() override {
        test::QmlHarness::SetUp();
        DefaultsStore::standard().removeAll();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
    }
    void TearDown() override {
        // The window was given bare pointers to the models below, so the harness takes its part
        // down before any of them is freed.
        test::QmlHarness::TearDown();
        // The dashboard is null when a test ended before loadWindow made it. The editor session
        // ends while the projects, the picker and the services it was given still exist.
        if (dashboard)
            dashboard->endEditorSession();
        // The order runs from user to used: the dashboard was built on the projects and the
        // picker, and the picker holds a pointer to the downloader. Freeing the downloader or the
        // picker earlier would leave a dangling pointer in a live model.
        thumbnailPicker.reset();
        dashboard.reset();
        picker.reset();
        projects.reset();
        downloader.reset();
        router.reset();
        settings.reset();
        // Cleared only after the models are gone, so none of them outlives the dispatcher it may
        // still call.
        setMainDispatcher(nullptr);
        DefaultsStore::standard().removeAll();
    }

    // The window as runAppShell makes it: the home screens over the app
    // store, its project list, picker controller and services; recording
    // stand-ins only for the mail, the review page and the tracking prompt.
    void loadWindow(bool uiTesting = false, std::optional<bool> launchDashboard = std::nullopt) {
        // The project list, the picker, the dashboard and the thumbnail picker all work on this
        // one shared store, so a project that a test saves through it beforehand is found by the
        // reload below.
        VelistoStore& store = VelistoStore::shared();
        downloader = std::make_unique<PhotoPickerDownloader>(TelemetryService::shared(),
                                                             BookmarkStore::shared(), PhotoAssetsService());
        projects = std::make_unique<LiveProjectsViewModel>(store);
        // The downloader must exist by now, because the picker keeps the bare pointer it is given
        // here.
        picker = std::make_unique<PickerControllerModel>(PickerControllerModel::Dependencies{
            .store = &store,
            .library = &PhotoLibrary::shared(),
            .downloader = downloader.get(),
        });
        dashboard = std::make_unique<MainDashboardModel>(store, *projects, *picker);
        dashboard->setEditorHostDependencies(appEditorHostDependencies(store, *services));
        // Asks for the list before the window is loaded. Its cells may still turn up later, so
        // tests wait for them instead of looking once.
        projects->reload();
        thumbnailPicker = std::make_unique<ThumbnailPickerModel>(ThumbnailPickerModel::Dependencies{
            .store = &store,
            .imageCache = services->imageCache(),
            .library = &PhotoLibrary::shared(),
        });
        // The router and the settings model share the notifications and emailHelper members. That
        // is how a switch flipped in settings reaches the router, and how a mail row ends in a
        // message held by the composer. The tracking prompt is replaced by a note of the delay it
        // was asked for with.
        router = std::make_unique<DashboardRouterViewModel>(DashboardRouterViewModel::Dependencies{
            .uiTesting = uiTesting,
            .notifications = &notifications,
            .requestTrackingAuthorization = [this](double delay) { trackingRequests.push_back(delay); },
            .emailHelper = &emailHelper,
            .presentMail =
                [this](EmailHelper::EmailType type) {
                    emailHelper.presentMail(type, composer, EmailHelper::DeviceFacts{}, {});
                },
            .launchDashboard = launchDashboard,
        });
        // Background work runs on the spot, in the thread that asks for it, so a deletion needs no
        // second thread here. Events go through the fixture's telemetry to its recorder, and
        // opened addresses are only written down, with true reported as success.
        settings = std::make_unique<SettingsViewModel>(SettingsViewModel::Dependencies{
            .services = services.get(),
            .emailHelper = &emailHelper,
            .logEvent = [this](std::string_view name) { telemetry.logEvent(name); },
            .postRouteChanged = [this] { notifications.post(NotificationName::dashboardRouteChanged); },
            .projectsDeleted = appProjectsDeleted(VelistoStore::shared(), *services),
            .runInBackground = [](std::function<void()> work) { work(); },
            .openUrl =
                [this](const QUrl& url) {
                    openedUrls.push_back(url);
                    return true;
                },
        });
        ASSERT_TRUE(load("import Velisto.Shell\nMain {}",
                         {
                             {"toastCenter", QVariant::fromValue(&toasts)},
                             {"deviceTraits", QVariant::fromValue(&traits)},
                             {"router", QVariant::fromValue(router.get())},
                             {"settings", QVariant::fromValue(settings.get())},
                             {"telemetry", QVariant::fromValue(&telemetryObject)},
                             {"reviewPrompt", QVariant::fromValue(&reviewPrompt)},
                             {"tips", QVariant::fromValue(&tips)},
                             {"dashboard", QVariant::fromValue(dashboard.get())},
                             {"thumbnailPicker", QVariant::fromValue(thumbnailPicker.get())},
                         }));
        // The presentation stack belongs to the window, so it can be handed to the router only
        // once the load has succeeded.
        router->setPresentationStack(
            qvariant_cast<PresentationStack*>(window()->property("presentationStack")));
    }

    // Each home screen's own settings button.
    void openSettings() {
        // The two home screens name their buttons differently, so the router is asked which one is
        // showing.
        click(router->showingNewDashboard() ? "projectsSettingsButton" : "dashboardSettingsButton");
        // The sheet's content may not exist at the first look. Passing false makes findItem return
        // null for a missing item, and the wait goes on.
        ASSERT_TRUE(waitFor(
            [&] { return findItem("settingsView", false) && findItem("settingsView")->isVisible(); }));
        // Visible comes before opened, as the sheet is still growing in between. Waiting for
        // opened keeps later clicks from aiming at rows that are still moving.
        ASSERT_TRUE(waitForProperty(findObject("settingsSheet"), "opened", true));
    }
    // Opens the delete-all confirmation from the open settings sheet.
    void askToDeleteAll() {
        click("settingsDeleteAllProjects");
        ASSERT_TRUE(waitFor([&] { return findObject("confirmationDialog")->property("opened").toBool(); }));
    }
    // Confirms it; true once the deletion has finished and succeeded.
    bool confirmDeleteAll() {
        // The connection ends with this local object, so a late signal cannot write to the local
        // flag after the function has returned.
        QObject context;
        bool succeeded = false;
        // Connected before the click, since the deletion may finish while the click is still being
        // handled. A finish that reports false leaves the flag unset, so the wait runs out and the
        // function returns false.
        QObject::connect(settings.get(), &SettingsViewModel::deletionFinished, &context,
                         [&](bool ok) { succeeded = ok; });
        click("confirmationAction0"); // Delete All Projects
        return waitFor([&] { return succeeded; });
    }
    // Waits until a popup has finished closing (its exit transition too).
    bool waitClosed(const QString& objectName) {
        return waitFor([&] { return !findObject(objectName)->property("visible").toBool(); });
    }
    PresentationStack* stack() {
        return qvariant_cast<PresentationStack*>(window()->property("presentationStack"));
    }
    // Does nothing when no change log is up, so it can be called whatever version the test has
    // stored.
    void closeLaunchChangeLog() {
        if (router->changeLogPresented()) {
            router->closeChangeLog();
            ASSERT_TRUE(waitForProperty(findObject("launchChangeLogSheet"), "visible", false));
        }
    }

    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    // The same recorder sits in all three provider lists, so an event is seen whichever list it is
    // sent through.
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    TelemetryObject telemetryObject{telemetry,
                                    std::make_shared<AppAnalyticsProvider>(test::makeTempDir("telemetry"))};
    NotificationCenter notifications;
    std::unique_ptr<ServiceContainer> services = makeAppServices(VelistoStore::shared());
    EmailHelper emailHelper;
    RecordingComposer composer;
    ToastCenter toasts;
    TipsStore tips;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    // Writes to the same list as the settings model's openUrl, so a test counts opened pages
    // without caring which of the two opened them.
    ReviewPrompt reviewPrompt{[this](const QUrl& url) {
        openedUrls.push_back(url);
        return true;
    }};
    // One entry for each request, holding its delay, so the size tells how often a home screen's
    // appearance asked.
    std::vector<double> trackingRequests;
    std::vector<QUrl> openedUrls;
    // The models from here on are declared after the members they point to. C++ destroys members
    // in reverse order, so even without the resets in TearDown they would go first.
    std::unique_ptr<DashboardRouterViewModel> router;
    std::unique_ptr<SettingsViewModel> settings;
    std::unique_ptr<PhotoPickerDownloader> downloader;
    std::unique_ptr<LiveProjectsViewModel> projects;
    std::unique_ptr<PickerControllerModel> picker;
    std::unique_ptr<MainDashboardModel> dashboard;
    std::unique_ptr<ThumbnailPickerModel> thumbnailPicker;
};

} // namespace

// With no version stored, the launch shows the change log but hides the review button. A stored
// "35" shows both, and a stored "36" shows neither.
TEST_F(ShellUi, AFreshProfileShowsTheChangeLogWithoutTheReviewButtonOnce) {
    loadWindow();
    ASSERT_TRUE(waitFor([&] { return router->changeLogPresented(); }));
    EXPECT_FALSE(router->changeLogShowsReviewButton());
    // The version is already stored while the sheet is still up, so closing it is not what marks
    // it as seen.
    EXPECT_EQ(AppSettings::changeLogLastShownVersion().value(), "36");
    ASSERT_TRUE(waitForProperty(findObject("launchChangeLogSheet"), "opened", true));
    EXPECT_FALSE(findItem("changeLogReviewButton")->isVisible());
    screenshot("change-log-first-launch");
    // One appearance so far, hence a single request with a delay of 1.0.
    EXPECT_EQ(trackingRequests, std::vector<double>{1.0});
    click("changeLogClose");
    EXPECT_FALSE(router->changeLogPresented());
    // Repeats by hand what a home screen does when it appears.
    router->appeared();
    EXPECT_FALSE(router->changeLogPresented()) << "once per process";
}

// The window hands the app's home-screen state and its tips store on to the
// dashboard it shows, for their editors.
TEST_F(ShellUi, TheAppsModelsReachTheDashboards) {
    // The current version is stored so that the launch change log does not cover the home screen.
    // Most tests below start this way for the same reason.
    AppSettings::changeLogLastShownVersion().setValue("36");
    AppSettings::useNewDashboard().setValue(true);
    loadWindow();
    // The first pass finds the new dashboard, which the stored setting picks. The end of that pass
    // stores false and posts, so the second pass waits for the classic one. The same two steps
    // after the second pass change nothing, as the setting is already false.
    for (const char* name : {"newDashboard", "classicDashboard"}) {
        QQuickItem* shown = nullptr;
        // The assignment inside the condition keeps the item from the look that found it, so the
        // checks below use that same item.
        ASSERT_TRUE(waitFor([&] { return (shown = findItem(name, false)) != nullptr; })) << name;
        // Compares addresses: the screen must hold the fixture's own model, not another one with
        // equal contents.
        EXPECT_EQ(qvariant_cast<QObject*>(shown->property("dashboard")), dashboard.get()) << name;
        EXPECT_EQ(qvariant_cast<QObject*>(shown->property("tips")), &tips) << name;
        waitForFrame();
        screenshot(std::string("dashboard-") + name);
        // Then the other home screen, as the settings switch asks for it.
        AppSettings::useNewDashboard().setValue(false);
        notifications.post(NotificationName::dashboardRouteChanged);
    }
}

TEST_F(ShellUi, AnUpdateShowsTheChangeLogWithTheReviewButton) {
    // "35" is older than the "36" that this build stores, which makes the launch count as an
    // update.
    AppSettings::changeLogLastShownVersion().setValue("35");
    loadWindow();
    ASSERT_TRUE(waitFor([&] { return router->changeLogPresented(); }));
    EXPECT_TRUE(router->changeLogShowsReviewButton());
    ASSERT_TRUE(waitForProperty(findObject("launchChangeLogSheet"), "opened", true));
    ASSERT_TRUE(findItem("changeLogReviewButton")->isVisible());
    screenshot("change-log-after-update");
    click("changeLogReviewButton");
    ASSERT_EQ(openedUrls.size(), 1u);
    // SetUp cleared the defaults, so the value compared here is the setting's built-in address.
    EXPECT_EQ(openedUrls.front().toString().toStdString(), AppSettings::appStoreWriteReviewURL().value());

    // A malformed address does nothing.
    AppSettings::appStoreWriteReviewURL().setValue("not a url");
    // The window is already loaded, so the new value counts only because the address is read at
    // the click. The list still holds just the page from the first click.
    click("changeLogReviewButton");
    EXPECT_EQ(openedUrls.size(), 1u);
}

TEST_F(ShellUi, NoChangeLogForTheCurrentVersionNorUnderUITests) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    loadWindow();
    // Waits for the launch step to have run. Before that, no change log would be up in any case
    // and the check below would prove nothing.
    ASSERT_TRUE(waitFor([&] { return router->model().didRunLaunchPresentations(); }));
    EXPECT_FALSE(router->changeLogPresented());
}

TEST_F(ShellUi, UnderUITestsNoChangeLogAndTheVersionStaysUnstored) {
    loadWindow(/*uiTesting=*/true);
    ASSERT_TRUE(waitFor([&] { return router->model().didRunLaunchPresentations(); }));
    EXPECT_FALSE(router->changeLogPresented());
    EXPECT_TRUE(router->model().didRunLaunchPresentations());
    // Nothing was stored, so a later normal launch on this profile would still count as its first.
    EXPECT_EQ(AppSettings::changeLogLastShownVersion().value(), "");
}

TEST_F(ShellUi, BothTogglesStoreTheirKeys) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    AppSettings::useNewDashboard().setValue(false);
    loadWindow();
    ASSERT_TRUE(findItem("classicDashboard"));
    openSettings();
    screenshot("settings-sheet");

    // The first click turns the compact UI off, so it is on in a wiped profile. The second click
    // brings it back.
    click("settingsCompactUIToggle");
    EXPECT_FALSE(AppSettings::useCompactUI().value());
    // The recorder has been listening since the start, so this also shows that the launch and the
    // opening of the sheet logged nothing.
    EXPECT_TRUE(recorder->eventNames().empty()) << "the compact switch logs nothing";
    click("settingsCompactUIToggle");
    EXPECT_TRUE(AppSettings::useCompactUI().value());

    // Switching the dashboard closes the sheet, then swaps.
    click("settingsNewDashboardToggle");
    // The setting and the log entry are checked right after the click, while the swap itself needs
    // a wait.
    EXPECT_TRUE(AppSettings::useNewDashboard().value());
    EXPECT_EQ(recorder->eventNames(), std::vector<std::string>{"new_dashboard_toggled_on"});
    ASSERT_TRUE(waitFor([&] { return findItem("newDashboard", false) != nullptr; }));
    EXPECT_FALSE(settings->presented());
    EXPECT_EQ(findObject("settingsSheet")->property("opened").toBool(), false);
    waitForFrame();
    screenshot("new-dashboard-after-swap");
    // One request came from the screen shown at launch and one from the screen swapped in.
    EXPECT_EQ(trackingRequests.size(), 2u) << "each appearance asks (the launch answers once)";
}

// The settings sheet grows out of the home screen's settings button and
// shrinks back into it; neither a swipe down nor a tap above it sends it
// away, Escape does.
TEST_F(ShellUi, TheSettingsSheetZoomsOutOfItsButtonAndNoSwipeDismissesIt) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    AppSettings::useNewDashboard().setValue(false);
    loadWindow();
    closeLaunchChangeLog();
    // The sheet object exists before it is first opened, which lets the listener below be attached
    // in time for the first opening.
    QObject* sheet = findObject("settingsSheet");
    // The start and the end of the zoom pass too quickly to be polled for. A small QML listener
    // notes the sheet's rectangle as it becomes visible and again when it has closed.
    QQmlComponent recorderQml(&engine());
    recorderQml.setData(
        "import QtQuick\nConnections {\n property rect opening\n property rect closed\n"
        " function onVisibleChanged() { if (target.visible) opening = Qt.rect(target.x, target.y,"
        " target.width, target.height) }\n"
        " function onClosed() { closed = Qt.rect(target.x, target.y, target.width, target.height) }\n}",
        QUrl());
    // The target goes in at creation, so the listener is connected from the start. This local
    // hides the fixture's telemetry recorder of the same name. A mistake in the QML text gives a
    // null object, and the assertion then prints the component's error.
    std::unique_ptr<QObject> recorder(
        recorderQml.createWithInitialProperties({{"target", QVariant::fromValue(sheet)}}));
    ASSERT_TRUE(recorder) << recorderQml.errorString().toStdString();
    QQuickItem* button = findItem("dashboardSettingsButton");
    // Measured in scene coordinates before the click, while the home screen is at rest, for
    // comparison with the sheet's own position.
    const QRectF buttonRect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));

    click(button);
    screenshot("settings-zooming-out");
    ASSERT_TRUE(waitForProperty(sheet, "opened", true));
    // Equal rectangles mean the zoom starts exactly on the button, with no offset.
    EXPECT_EQ(recorder->property("opening").toRectF(), buttonRect);
    EXPECT_EQ(sheet->property("width").toReal(), window()->width());
    screenshot("settings-open");

    auto* background = qvariant_cast<QQuickItem*>(sheet->property("background"));
    auto* grabber = background->findChild<QQuickItem*>("bottomSheetGrabber");
    ASSERT_TRUE(grabber);
    // Pulls the grabber down by 690 points, from y 10 to y 700, far more than a slight nudge.
    drag(grabber, {195, 10}, {195, 700});
    click(findItem("dashboardRouter"), QPointF(195, 40)); // the dimmed screen above the sheet
    // It stays, and there is no signal for a sheet that does not close.
    settle(400);
    EXPECT_TRUE(settings->presented());
    EXPECT_TRUE(sheet->property("opened").toBool());

    pressKey(Qt::Key_Escape);
    // The model's flag drops first and the shrinking follows, so the closing rectangle is read
    // only after both waits.
    ASSERT_TRUE(waitFor([&] { return !settings->presented(); }));
    ASSERT_TRUE(waitClosed("settingsSheet"));
    EXPECT_EQ(recorder->property("closed").toRectF(), buttonRect);
}

TEST_F(ShellUi, TheRouteNotificationSwapsAfterClosingAnOpenSheet) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    AppSettings::useNewDashboard().setValue(true);
    loadWindow();
    ASSERT_TRUE(findItem("newDashboard"));
    openSettings();
    // Taken with the sheet already open, so any later change in the number comes from the
    // notifications posted below.
    const int generation = router->dashboardGeneration();
    // The settings sheet is the one entry on the stack, the thing the router has to close before
    // it swaps.
    ASSERT_EQ(stack()->count(), 1);

    // Unchanged setting: nothing happens.
    notifications.post(NotificationName::dashboardRouteChanged);
    // Nothing is to happen, and there is no signal for an absence: a short fixed window.
    settle(100);
    EXPECT_EQ(router->dashboardGeneration(), generation);
    EXPECT_TRUE(findObject("settingsSheet")->property("opened").toBool());

    AppSettings::useNewDashboard().setValue(false);
    notifications.post(NotificationName::dashboardRouteChanged);
    ASSERT_TRUE(waitFor([&] { return findItem("classicDashboard", false) != nullptr; }));
    // Exactly one more: the posted change caused a single swap, not a second one when the sheet
    // closed.
    EXPECT_EQ(router->dashboardGeneration(), generation + 1);
    EXPECT_FALSE(settings->presented()) << "the sheet was closed first";
    EXPECT_EQ(findItem("newDashboard", false), nullptr);
}

// A screen asked for at launch (--show gallery) opens the home screen that
// holds it for this run, stores nothing, and gives way once the user chooses
// in settings, even a choice back to the stored one.
TEST_F(ShellUi, ALaunchScreensDashboardShowsUntilTheUserChooses) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    AppSettings::useNewDashboard().setValue(true);
    // The first argument leaves UI testing off and the second asks for the classic dashboard. It
    // wins over the stored true for this run.
    loadWindow(false, false);
    ASSERT_TRUE(findItem("classicDashboard", false));
    EXPECT_TRUE(AppSettings::useNewDashboard().value());
    const int generation = router->dashboardGeneration();
    notifications.post(NotificationName::dashboardRouteChanged);
    // Nothing is to happen, and there is no signal for an absence: a short fixed window.
    settle(100);
    EXPECT_EQ(router->dashboardGeneration(), generation) << "an unchanged setting keeps the launch's";

    // The user picks the older home screen (already shown), then the new one.
    AppSettings::useNewDashboard().setValue(false);
    // Nothing moves on screen, as the classic dashboard is already up, but this choice ends the
    // launch's hold. That is why storing true again brings the new dashboard below, although the
    // same stored true was passed over before.
    notifications.post(NotificationName::dashboardRouteChanged);
    settle(100); // as above: proving that nothing happens
    EXPECT_EQ(router->dashboardGeneration(), generation);
    AppSettings::useNewDashboard().setValue(true);
    notifications.post(NotificationName::dashboardRouteChanged);
    ASSERT_TRUE(waitFor([&] { return findItem("newDashboard", false) != nullptr; }));
    EXPECT_EQ(router->dashboardGeneration(), generation + 1);
    EXPECT_TRUE(waitFor([&] { return findItem("classicDashboard", false) == nullptr; }));
}

TEST_F(ShellUi, DeleteAllAsksAndOnlyTheConfirmationDeletes) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    const auto projects = *containerDirectoryURL("UserProjects/");
    // A bare folder is enough, as this test looks at the disk and not at the project list. The
    // local path hides the fixture's projects model.
    std::filesystem::create_directories(projects / "A");
    loadWindow();
    openSettings();

    askToDeleteAll();
    screenshot("delete-all-confirmation");
    click("confirmationAction1"); // Cancel
    // The dialog must be gone before it is asked for again, or the next wait could be met by the
    // one still closing.
    ASSERT_TRUE(waitClosed("confirmationDialog"));
    EXPECT_TRUE(std::filesystem::exists(projects / "A"));

    askToDeleteAll();
    ASSERT_TRUE(confirmDeleteAll());
    // The reload of the project list that follows may make the folder again,
    // empty.
    EXPECT_TRUE(!std::filesystem::exists(projects) || std::filesystem::is_empty(projects));
    ASSERT_TRUE(waitClosed("confirmationDialog"));

    // Nothing left to delete is success too.
    askToDeleteAll();
    ASSERT_TRUE(confirmDeleteAll());
    // A missing or empty folder must not turn up as an error to the user.
    EXPECT_FALSE(settings->errorAlert()->presented());
}

// A saved project shows on the home screen until Delete All Projects has
// run; then the store's list is reloaded and the grid is empty.
TEST_F(ShellUi, DeleteAllEmptiesTheProjectsGrid) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    AppSettings::useNewDashboard().setValue(true);
    // Saved before loadWindow, so that its reload already finds the project.
    ProjectStore& store = VelistoStore::shared().projectStore();
    const auto photo = test::makeTempDir("picked") / "IMG_0042.png";
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(photo.string())));
    SavedProjectValue project;
    project.id = "demo";
    project.name = "Demo";
    // The picked picture is first copied into the store under the project's id, and the project
    // refers to that copy. The id therefore has to be set before this line.
    project.mediaRef = MediaRef::sandboxFile(store.copySourceFile(photo, project.id).value());
    project.mediaDisplayName = "IMG_0042.png";
    project.thumbnailSize = {64, 48};
    ASSERT_TRUE(store.save(project));

    loadWindow();
    // The cell is named after the project's name, "Demo", and not its id, "demo". The wait has its
    // own limit of 20000, as the list and its grid have to be filled first.
    ASSERT_TRUE(waitFor([&] { return findItem("project_cell_Demo", false) != nullptr; }, 20000));
    openSettings();
    askToDeleteAll();
    ASSERT_TRUE(confirmDeleteAll());
    EXPECT_TRUE(waitFor([&] { return findItem("project_cell_Demo", false) == nullptr; }, 20000))
        << "the grid follows the reloaded list";
    waitForFrame(); // the empty grid's animation plays on
    screenshot("delete-all-empty-grid");
}

TEST_F(ShellUi, TheMailRowsSendTheirKindsToTheDashboard) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    loadWindow();
    std::vector<EmailHelper::EmailType> sent;
    // A second listener beside the router's own. This list shows which kinds the rows send, and
    // the composer shows that the router turned each into a message. The returned handle is kept
    // so that the listening lasts for the whole test.
    auto subscription =
        emailHelper.onSend.subscribe([&](EmailHelper::EmailType type) { sent.push_back(type); });
    openSettings();
    click("settingsEmail");
    // The feedback rows lie below the fold of the 0.8 detent.
    auto* form = findObject("settingsForm");
    // Scrolls to the very end: a content height of 900 in a view of 600 gives an offset of 300.
    form->setProperty("contentY",
                      form->property("contentHeight").toDouble() - form->property("height").toDouble());
    // The rows need a frame to take their new places before a click can be aimed at them.
    waitForFrame();
    click("settingsReportBug");
    click("settingsRequestFeature");
    EXPECT_EQ(sent, (std::vector<EmailHelper::EmailType>{EmailHelper::EmailType::hello,
                                                         EmailHelper::EmailType::bugReport,
                                                         EmailHelper::EmailType::featureRequest}));
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(composer.presented.size(), 3u) << "the dashboard's subscription composes each one";
    EXPECT_EQ(composer.presented[0].subject, "");
    EXPECT_EQ(composer.presented[1].subject, "Bug Report");
    EXPECT_EQ(composer.presented[2].subject, "Feature Request");
}

TEST_F(ShellUi, AReviewRequestOffersTheReviewPage) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    loadWindow();
    // Calls the prompt directly, with no button involved. The address passed here is the one that
    // must be opened, whatever the stored review address is.
    reviewPrompt.requestReview(QUrl("https://example.com/review"));
    ASSERT_TRUE(waitFor([&] { return findObject("reviewPromptDialog")->property("opened").toBool(); }));
    screenshot("review-prompt");
    click("reviewPromptWrite");
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls.front(), QUrl("https://example.com/review"));
    EXPECT_FALSE(reviewPrompt.presented());
}

TEST_F(ShellUi, TheWhatsNewRowOpensTheChangeLogWithItsReviewButton) {
    AppSettings::changeLogLastShownVersion().setValue("36");
    loadWindow();
    openSettings();
    click("settingsWhatsNew");
    // This sheet is a different object from the one used at launch, although both name their close
    // button the same.
    ASSERT_TRUE(waitFor([&] { return findObject("settingsChangeLogSheet")->property("opened").toBool(); }));
    waitForFrame();
    screenshot("settings-change-log");
    click("changeLogClose");
    // The flag falls with the click itself, so there is no need to wait for the sheet to finish
    // closing.
    EXPECT_FALSE(settings->changeLogPresented());
}

} // namespace velisto
