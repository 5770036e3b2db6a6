#include "Shell/AppShell.h"

#include "CoreFolder/VideoFilters/AppFilters.h"
#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "GradingTools/Kernels/GradingTables.h"
#include "Platform/UI/QtAudioOutput.h"
#include "Platform/UI/PhotoAppAccessModel.h"
#include "Platform/UI/PhotoAuthorizationPromptModel.h"
#include "Platform/UI/PhotoThumbnailProvider.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ToastCenter.h"
#include "Platform/UI/UiEngine.h"
#include "TuCommon/MainDispatcher.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <spdlog/spdlog.h>

namespace velisto {

namespace {

// Saves the window after its first drawn frame, then quits.
void scheduleScreenshot(QQuickWindow* window, const std::filesystem::path& path) {
    // frameSwapped comes from the render thread, queued: several may be on
    // their way before the first is handled.
    auto scheduled = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, path, scheduled] {
        if (std::exchange(*scheduled, true))
            return;
        // One more turn lets late bindings settle into the next frame.
        QTimer::singleShot(300, window, [window, path] {
            const QImage image = window->grabWindow();
            if (image.isNull() || !image.save(QString::fromStdString(path.string()))) {
                spdlog::error("Could not save the screenshot to {}", path.string());
                QCoreApplication::exit(1);
                return;
            }
            spdlog::info("Saved a screenshot of the window to {}", path.string());
            // Stop the render thread before the event loop ends: quitting
            // while it is mid-frame crashes some GL drivers.
            window->hide();
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        });
    });
}

// The image engine's named kernels and filters, and the grading tables, set
// up once before anything renders; a missing or damaged table is logged
// here, at start-up, rather than in the middle of a render.
void prepareImageEngine() {
    registerFilterShaderLibrary();
    tables::loadGradingTables();
    registerCustomFilters();
}

} // namespace

int runAppShell(const LaunchOptions& options) {
    prepareImageEngine();
    applyDarkAppearance();
    setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
    QtAudioOutput::install();

    ToastCenter toastCenter;
    // The photo library's access prompt and access page outlive the engine that shows them.
    PhotoAuthorizationPromptModel photoAuthorizationPrompt;
    photoAuthorizationPrompt.install();
    PhotoAppAccessModel photoAppAccess(PhotoLibrary::shared());
    QQmlApplicationEngine engine;
    configureQmlEngine(engine);
    installPhotoThumbnailProvider(engine, PhotoLibrary::shared());
    engine.setInitialProperties({{"toastCenter", QVariant::fromValue(&toastCenter)},
                                 {"photoAuthorizationPrompt", QVariant::fromValue(&photoAuthorizationPrompt)},
                                 {"photoAppAccess", QVariant::fromValue(&photoAppAccess)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velisto/Shell/Main.qml")));
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().front());
    if (!window) {
        spdlog::error("The main window could not be loaded");
        return 1;
    }
    if (options.screenshotPath)
        scheduleScreenshot(window, *options.screenshotPath);
    if (options.quitAfter)
        QTimer::singleShot(*options.quitAfter, QCoreApplication::instance(), &QCoreApplication::quit);

    const int code = QGuiApplication::exec();
    setAudioOutputFactory({});
    setMainDispatcher(nullptr);
    return code;
}

} // namespace velisto
