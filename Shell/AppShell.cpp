#include "Shell/AppShell.h"

#include "TuCommon/Localization.h"

#include "CoreFolder/LUTRender/LUTRender.h"
#include "CoreFolder/Masks/VariableBlur.h"
#include "CoreFolder/VideoFilters/AppFilterKernels.h"
#include "CoreFolder/VideoFilters/AppFilters.h"
#include "Features/Dashboard/Home/MainDashboardModel.h"
#include "Features/Dashboard/Home/PickerControllerModel.h"
#include "Features/Dashboard/Home/ProjectsViewModel.h"
#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "GradingTools/Kernels/GradingTables.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/ImageCacheProvider.h"
#include "Platform/UI/LaunchSdks.h"
#include "Platform/UI/MailComposer.h"
#include "Platform/UI/PhotoAppAccessModel.h"
#include "Platform/UI/PhotoAuthorizationPromptModel.h"
#include "Platform/UI/PhotoThumbnailProvider.h"
#include "Platform/UI/PresentationStack.h"
#include "Platform/UI/QtAudioOutput.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ReviewPrompt.h"
#include "Platform/UI/TipsStore.h"
#include "Platform/UI/ToastCenter.h"
#include "Platform/UI/UiEngine.h"
#include "Platform/UI/WindowGeometry.h"
#include "Services/Luts/Views/ThumbnailPickerModel.h"
#include "Services/Media/BookmarkStore.h"
#include "Services/Media/PhotoPickerDownloader.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Support/EmailHelper.h"
#include "Services/Telemetry/CrashReportsProvider.h"
#include "Services/Telemetry/CrashSignalHandler.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "Services/Telemetry/ReviewManager.h"
#include "Services/Telemetry/TelemetryService.h"
#include "Services/Telemetry/Views/TelemetryObject.h"
#include "Shell/AppDriver.h"
#include "Shell/AppLaunch.h"
#include "Shell/DashboardRouterViewModel.h"
#include "Shell/DisplayLoss.h"
#include "Shell/ResourceCheck.h"
#include "Shell/ServiceContainer.h"
#include "Shell/SettingsViewModel.h"
#include "Shell/UITestMode.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/AppVersion.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"
#include "Views/CurvesEditor/CurvesEditorPanels.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterSliders/FilterSliderPanels.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "Views/GradingPanels/GradingPanels.h"
#include "Views/LutPicker/LutPickerPanels.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTimer>
#include <QUuid>
#include <cstdio>
#include <optional>

namespace velisto {

namespace {

// Saves the window after its first drawn frame, then quits.
void scheduleScreenshot(QQuickWindow* window, const std::filesystem::path& path, int settleMs) {
    // frameSwapped comes from the render thread, queued: several may be on
    // their way before the first is handled.
    auto scheduled = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, path, scheduled, settleMs] {
        if (std::exchange(*scheduled, true))
            return;
        // A moment lets late bindings and opening sheets settle.
        QTimer::singleShot(settleMs, window, [window, path] {
            const QImage image = window->grabWindow();
            if (image.isNull() || !image.save(QString::fromStdString(path.string()))) {
                VELISTO_LOG_ERROR("Could not save the screenshot to ", path.string());
                QCoreApplication::exit(1);
                return;
            }
            VELISTO_LOG_INFO("Saved a screenshot of the window to ", path.string());
            // Stop the render thread before the event loop ends: quitting
            // while it is mid-frame crashes some GL drivers.
            window->hide();
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        });
    });
}

// A failed registration of the image engine: a start-up error.
std::optional<Error>& imageEngineFailure() {
    static std::optional<Error> failure;
    return failure;
}

// The image engine's named kernels and filters, and the grading tables, set
// up once before anything renders; a missing or damaged table is logged
// here, at start-up, rather than in the middle of a render. A kernel or
// filter that could not be registered (a name mistyped into a clash, an unfit
// signature) stops the start: renders would meet it missing.
void prepareImageEngine() {
    registerFilterShaderLibrary();
    tables::loadGradingTables();
    registerCustomFilters();
    registerAppFilterKernels();
    registerVariableBlurFilter();
    if (auto checked = checkImageRegistrations(FilterRegistry::shared(), KernelRegistry::shared()); !checked)
        imageEngineFailure() = checked.error();
}

// The first remote-config provider fetches and activates; the launch does
// not wait for it, and nothing reads its outcome.
void fetchRemoteConfig() {
    const auto& providers = TelemetryService::shared().remoteConfigProviders();
    if (!providers.empty())
        providers.front()->fetchAndActivate([](Expected<void>) {});
}

// The app analytics provider of the shared service, for screen views.
std::shared_ptr<AppAnalyticsProvider> screenViewProvider() {
    for (const auto& provider : TelemetryService::shared().analyticsProviders()) {
        if (auto app = std::dynamic_pointer_cast<AppAnalyticsProvider>(provider))
            return app;
    }
    return std::make_shared<AppAnalyticsProvider>();
}

// Each time the application turns active (and now, when it already is):
// the launch's activation hand-offs, then the centre's app-active name.
void reportActivations(QQuickWindow* window, AppLaunch& launch, NotificationCenter& notifications) {
    const auto becameActive = [&launch, &notifications] {
        launch.sceneDidBecomeActive();
        notifications.post(NotificationName::applicationDidBecomeActive);
    };
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, window,
                     [becameActive](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             becameActive();
                     });
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        becameActive();
}

// The launch steps that belong to other parts of the app. `tips` receives
// the app's one tips store, owned by the application object; an unreadable
// tips file is kept and counts as a failed set-up (the store runs from its
// defaults).
AppLaunch::Steps launchSteps(TipsStore*& tips) {
    return {
        .fetchRemoteConfig = fetchRemoteConfig,
        .prepareImageEngine = prepareImageEngine,
        .configureTips =
            [&tips] {
                tips = new TipsStore(QCoreApplication::instance());
                return !tips->loadError().has_value();
            },
        // The app store's first use at launch.
        .restoreSessionState =
            [] { VelistoStore::shared().setBatchEditEnabled(AppSettings::batchExportSelected().value()); },
    };
}

DeviceTraits::Environment lookupIn(const LaunchEnvironment& environment) {
    return [&environment](std::string_view name) { return environment.variable(name); };
}

// The main thread's dispatcher, installed for as long as this lives. It is
// the first thing the shell makes, so it goes last: the models, their
// workers and what the QML engine made (an editor and its export sheet,
// whose worker may still be reading the exported file's picture) all post
// to it until they are gone.
class MainDispatcherScope {
public:
    MainDispatcherScope() {
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
    }
    ~MainDispatcherScope() { setMainDispatcher(nullptr); }
    MainDispatcherScope(const MainDispatcherScope&) = delete;
    MainDispatcherScope& operator=(const MainDispatcherScope&) = delete;
};

// The app's texts are their own English keys; the main table ("Localizable")
// is what a translation replaces. A table that cannot be read leaves every
// text as its key, which is the English wording, and says so in the log.
void installMainStringTable() {
    auto table = StringTable::load(tuCommonResourceDirectory() / "Localizable.json");
    if (!table) {
        VELISTO_LOG_WARNING("The app's texts stay in English: ", table.error().description, " (",
                            table.error().detail, ")");
        return;
    }
    setMainStringTable(std::move(*table));
}

} // namespace

void quitWhenWindowGoes(QWindow* window) {
    QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(), &QCoreApplication::quit);
}

int runAppShell(const LaunchOptions& options, const LaunchEnvironment& environment) {
    // First, so a crash anywhere after this leaves its record.
    const std::filesystem::path telemetryFolder = defaultTelemetryFolder();
    if (!CrashSignalHandler::install(telemetryFolder / CrashReportsProvider::kFileName, bundleVersion()) &&
        CrashSignalHandler::enabledInThisBuild())
        VELISTO_LOG_WARNING("A crash would leave no record: no usable telemetry folder (",
                            telemetryFolder.string(), ")");
    // The display going away ends the app as a quit, not through Qt's exit().
    EndOnDisplayLoss displayLoss;
    applyDarkAppearance();
    installMainStringTable();
    const MainDispatcherScope dispatcher;
    QtAudioOutput::install();
    ReviewManager::setSharedBuildNumber(std::string(bundleVersion()));

    LocalLaunchSdks sdks;
    TipsStore* tips = nullptr;
    AppLaunch launch(environment, sdks, launchSteps(tips));
    launch.startServices([]() -> DefaultsStore& { return DefaultsStore::standard(); });
    announceUnexpectedEnd(telemetryFolder);
    if (const auto& failure = imageEngineFailure()) {
        VELISTO_LOG_SEVERE(failure->description, " ", failure->detail);
        std::fprintf(stderr, "velisto: %s %s\n", failure->description.c_str(), failure->detail.c_str());
        return 1;
    }

    // One project store for the whole app: the app store's, so every index
    // write (the list's, the editor's saves, settings' delete-all) runs on
    // its one serial writer.
    const std::unique_ptr<ServiceContainer> appServices = makeAppServices(VelistoStore::shared());
    ServiceContainer& services = *appServices;
    // The app's preview renders evict what they rewrite from the picture cache.
    if (LUTRender* previews = VelistoStore::shared().previews())
        previews->setImageCache(services.imageCache());
    EmailHelper emailHelper;
    MailComposer mailComposer;
    ToastCenter toastCenter;
    ReviewPrompt reviewPrompt;
    ReviewPrompt::setApp(&reviewPrompt);
    const auto forgetReviewPrompt = qScopeGuard([] { ReviewPrompt::setApp(nullptr); });
    NotificationCenter& notifications = NotificationCenter::defaultCenter();
    TelemetryObject telemetry(TelemetryService::shared(), screenViewProvider());
    const std::unique_ptr<DeviceTraits> deviceTraits(
        DeviceTraits::fromEnvironment(lookupIn(launch.environment())));
    // The tool panels of the Views modules, in the registry the editor
    // screens' filter lists read.
    registerCurvesEditorPanels(FilterPanelRegistry::shared(), {.reduceMotion = deviceTraits->reduceMotion()});
    registerToolPanels(FilterPanelRegistry::shared());
    registerFilterSliderPanels(FilterPanelRegistry::shared(), tips);
    registerGradingPanels(FilterPanelRegistry::shared());
    registerLutPickerPanels(FilterPanelRegistry::shared(),
                            {.store = &VelistoStore::shared(), .tips = tips, .isPad = deviceTraits->isPad()});

    launch.connectScene();
    DashboardRouterViewModel router({
        .uiTesting = isRunningUITests(launch.environment()),
        .notifications = &notifications,
        .requestTrackingAuthorization =
            [&launch](double delay) { launch.requestTrackingAuthorizationIfNeeded(delay); },
        .emailHelper = &emailHelper,
        .presentMail =
            [&emailHelper, &mailComposer](EmailHelper::EmailType type) {
                const bool version1 =
                    VelistoStore::shared().renderPipelineType() == RenderPipelineType::version1;
                emailHelper.presentMail(type, mailComposer, EmailHelper::currentDevice(version1),
                                        logger().settings().filePath);
            },
        .launchDashboard = showScreenOnNewDashboard(options),
    });
    SettingsViewModel settings({
        .services = &services,
        .emailHelper = &emailHelper,
        .logEvent = [](std::string_view name) { TelemetryService::shared().logEvent(name); },
        .postRouteChanged = [&notifications] { notifications.post(NotificationName::dashboardRouteChanged); },
        .projectsDeleted = appProjectsDeleted(VelistoStore::shared(), services),
        .onError = [](const Error& error) { VelistoStore::shared().onError.send(error); },
    });

    // The store's errors (a file of the library or the project list that
    // cannot be read, found at launch among them) in the window's alert over
    // every dashboard; the settings sheet's alert is not shown while the
    // sheet is closed.
    const Subscription storeErrors = showStoreErrors(VelistoStore::shared(), *router.launchAlert());

    // The home screens: the projects list over the project store, the picker
    // controller that runs every import, and their shared state.
    PhotoPickerDownloader downloader(TelemetryService::shared(), BookmarkStore::shared(),
                                     PhotoAssetsService());
    LiveProjectsViewModel projects(VelistoStore::shared());
    PickerControllerModel picker({
        .store = &VelistoStore::shared(),
        .library = &PhotoLibrary::shared(),
        .downloader = &downloader,
    });
    MainDashboardModel dashboard(VelistoStore::shared(), projects, picker, services.imageCache());
    if (options.showScreen == "luts")
        dashboard.selectTab(MainDashboardModel::kLutsTab);
    // The full-screen gallery lists the library as it is when it opens, so
    // it opens once the library has loaded, as a tap on Gallery would.
    bool galleryShown = false;
    const Subscription showGallery = VelistoStore::shared().onReload.connect([&] {
        if (options.showScreen == "gallery" && !galleryShown) {
            galleryShown = true;
            dashboard.lutGallery()->openGalleryFull();
        }
    });
    // Editors save into the same project store the projects list reads.
    dashboard.setEditorHostDependencies(appEditorHostDependencies(VelistoStore::shared(), services));
    projects.reload();
    VelistoStore::shared().reload();
    ThumbnailPickerModel thumbnailPicker({
        .store = &VelistoStore::shared(),
        .imageCache = services.imageCache(),
        .library = &PhotoLibrary::shared(),
    });

    // The photo library's access prompt and access page outlive the engine that shows them.
    PhotoAuthorizationPromptModel photoAuthorizationPrompt;
    photoAuthorizationPrompt.install();
    PhotoAppAccessModel photoAppAccess(PhotoLibrary::shared());
    dashboard.setRequestReview([&reviewPrompt] {
        reviewPrompt.requestReview(
            QUrl(QString::fromStdString(AppSettings::appStoreWriteReviewURL().value())));
    });
    // The dialog stands in for the system's settings page: closing it is
    // coming back to the app, which makes the photo-access banner re-read.
    dashboard.photoBanner()->setOpenAppSettings([&photoAppAccess] { photoAppAccess.open(); });
    QObject::connect(&photoAppAccess, &PhotoAppAccessModel::presentedChanged, &photoAppAccess,
                     [&photoAppAccess, &notifications] {
                         if (!photoAppAccess.presented())
                             notifications.post(NotificationName::applicationDidBecomeActive);
                     });
    QQmlApplicationEngine engine;
    configureQmlEngine(engine);
    installPhotoThumbnailProvider(engine, PhotoLibrary::shared());
    installImageCacheProvider(engine, services.imageCache());
    engine.setInitialProperties({
        {"toastCenter", QVariant::fromValue(&toastCenter)},
        {"tips", QVariant::fromValue(tips)},
        {"deviceTraits", QVariant::fromValue(deviceTraits.get())},
        {"router", QVariant::fromValue(&router)},
        {"dashboard", QVariant::fromValue(&dashboard)},
        {"thumbnailPicker", QVariant::fromValue(&thumbnailPicker)},
        {"settings", QVariant::fromValue(&settings)},
        {"telemetry", QVariant::fromValue(&telemetry)},
        {"reviewPrompt", QVariant::fromValue(&reviewPrompt)},
        {"photoAuthorizationPrompt", QVariant::fromValue(&photoAuthorizationPrompt)},
        {"photoAppAccess", QVariant::fromValue(&photoAppAccess)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velisto/Shell/Main.qml")));
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().front());
    if (!window) {
        VELISTO_LOG_ERROR("The main window could not be loaded");
        return 1;
    }
    quitWhenWindowGoes(window);
    WindowGeometry::keep(*window, DefaultsStore::standard());
    // What a quit saves, when the display goes away under the app: the
    // window's geometry. The editor's keep-your-edits question has no
    // display left to be asked on, so its unsaved edits are named in the log.
    displayLoss.setQuitSteps([guarded = QPointer<QQuickWindow>(window), &dashboard] {
        if (guarded)
            WindowGeometry::save(DefaultsStore::standard(), guarded->geometry());
        if (const EditorHost* editor = dashboard.editorHost(); editor && editor->hasUnsavedEdits())
            VELISTO_LOG_WARNING("The open editor's unsaved edits are not kept: there is no display left "
                                "to ask whether to keep them");
    });
    window->requestActivate();
    auto* stack = qvariant_cast<PresentationStack*>(window->property("presentationStack"));
    router.setPresentationStack(stack);
    mailComposer.setPresentationStack(stack);
    for (const auto& notice : launch.notices())
        toastCenter.show(QString::fromStdString(notice), "exclamationmark.triangle.fill", 8000);
    reportMissingResources(VelistoStore::shared().renderPipelineType(), *router.launchAlert());

    reportActivations(window, launch, notifications);

    // --open: the file imported as the dashboard's file import does, then
    // handed to the editor through the store, as a picked medium is.
    if (options.openMedia)
        QTimer::singleShot(0, window, [file = *options.openMedia, &downloader, &toastCenter] {
            auto medium = downloader.importFile(file, std::nullopt);
            if (!medium) {
                VELISTO_LOG_ERROR("Could not open ", file.string(), ": ", medium.error().description);
                toastCenter.show(QString::fromStdString(medium.error().description),
                                 "exclamationmark.triangle.fill", 8000);
                return;
            }
            VelistoStore::shared().onSelected.send(
                {.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(),
                 .items = {std::move(*medium)}});
        });

    if (options.screenshotPath)
        // A medium opened at launch is loaded and graded before the shot.
        scheduleScreenshot(window, *options.screenshotPath, options.openMedia ? 4000 : 600);
    if (options.drive)
        (new AppDriver(window))->start();
    if (options.quitAfter)
        QTimer::singleShot(*options.quitAfter, QCoreApplication::instance(), &QCoreApplication::quit);

    const int code = QGuiApplication::exec();
    // The quit has saved; what the steps use goes from here on.
    displayLoss.setQuitSteps({});
    // What let go of itself with deleteLater just before the quit (an editor
    // closed a moment before, with its workers) goes now, while the services
    // it uses still live: the loop that would have deleted it has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dashboard.endEditorSession();
    if (LUTRender* previews = VelistoStore::shared().previews())
        previews->setImageCache(nullptr);
    setAudioOutputFactory({});
    return code;
}

} // namespace velisto
