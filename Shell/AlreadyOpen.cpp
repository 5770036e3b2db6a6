/*
 * Ends a start that was refused its app folder: it picks the exit code, prints the reason and,
 * where a display is present, runs an event loop of its own around one small window. The exit code
 * is settled first and returned on every path, whatever happens to the window or the screenshot.
 */
#include "Shell/AlreadyOpen.h"

#include "Platform/UI/UiEngine.h"
#include "Shell/AppFolderLock.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace velisto {

namespace {

// Saves the window once it has drawn, then quits. Unlike the main window's
// screenshot this logs nothing: the log lies in the folder this start does
// not open.
void saveOnceDrawn(QQuickWindow* window, const std::filesystem::path& path) {
    // frameSwapped comes with each frame, so this flag lets only the first one schedule the save.
    auto scheduled = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, path, scheduled] {
        if (std::exchange(*scheduled, true))
            return;
        QTimer::singleShot(300, window, [window, path] {
            if (!window->grabWindow().save(QString::fromStdString(path.string())))
                std::fprintf(stderr, "velisto: could not save the screenshot to %s\n", path.c_str());
            // Reached after a failed save too, so a bad path cannot leave the process waiting.
            window->hide();
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        });
    });
}

} // namespace

int reportFolderRefused(const LaunchOptions& options, const Error& refusal) {
    const int exitCode = AppFolderLock::isAlreadyOpen(refusal) ? kAlreadyOpenExitCode : kCannotLockExitCode;
    std::fprintf(stderr, "velisto: %s (%s)\n", refusal.description.c_str(), refusal.detail.c_str());
    std::fflush(stderr);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return exitCode;

    applyDarkAppearance();
    QQmlApplicationEngine engine;
    configureQmlEngine(engine);
    // Set before load(), which creates the root object with these values.
    engine.setInitialProperties({
        {"message", QString::fromStdString(refusal.description)},
        {"detail", QString::fromStdString(refusal.detail)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velisto/Shell/AlreadyOpenWindow.qml")));
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().front());
    // With no window there would be nothing to close and so end the event loop; the line on
    // standard error has already given the reason.
    if (!window)
        return exitCode;
    window->requestActivate();
    if (options.screenshotPath)
        saveOnceDrawn(window, *options.screenshotPath);
    // Both this timer and the screenshot need the event loop, so they are set up before exec()
    // blocks.
    if (options.quitAfter)
        QTimer::singleShot(*options.quitAfter, QCoreApplication::instance(), &QCoreApplication::quit);
    // The loop's own result is dropped: a normal quit gives 0, which would hide the refusal from
    // whoever started the process.
    QGuiApplication::exec();
    return exitCode;
}

} // namespace velisto
