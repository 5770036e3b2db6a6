#include "Platform/ImageIO/LibraryThreads.h"
#include "Shell/AlreadyOpen.h"
#include "Shell/AppFolderLock.h"
#include "Shell/AppShell.h"
#include "Shell/DisplayCheck.h"
#include "Shell/LaunchOptions.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/BackgroundJobs.h"
#include "TuCommon/FreedMemory.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// While Qt starts: a fatal message (no platform plugin could be started, so
// the display named cannot be opened) becomes our one line and exit code 1
// instead of an abort; other messages are kept and printed afterwards.
QStringList g_startupMessages;
void startupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", velisto::noDisplayMessage().c_str());
        std::fflush(stderr);
        _exit(1);
    }
    g_startupMessages << message;
}

velisto::Expected<std::unique_ptr<velisto::AppFolderLock>> takeFolderLock() {
    auto root = velisto::appRootDirectory();
    if (!root)
        return std::unexpected(root.error());
    return velisto::AppFolderLock::take(*root);
}

} // namespace

int main(int argc, char** argv) {
    velisto::boundRetainedMemory();
    velisto::stopIdleLibraryThreads();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto options = velisto::parseLaunchOptions(arguments);
    if (!options) {
        std::fprintf(stderr, "velisto: %s\n", options.error().description.c_str());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(velisto::launchUsage().c_str(), stdout);
        return 0;
    }
    const auto environment = velisto::LaunchEnvironment::ofProcess(arguments);
    if (const auto problem = velisto::missingDisplayProblem(environment)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }

    // One app per app folder, taken before anything reads or clears the
    // folder. Made here, after the start of main, it goes after the stores'
    // own statics at exit. A start without it (the folder is held elsewhere,
    // or no lock can be taken at all) opens none of the stores: it says why
    // and ends.
    static const auto folderLock = takeFolderLock();

    const QtMessageHandler previous = qInstallMessageHandler(startupMessageHandler);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : std::exchange(g_startupMessages, {}))
        qWarning("%s", qPrintable(message));
    if (!folderLock)
        return velisto::reportFolderRefused(*options, folderLock.error());
    QGuiApplication::setApplicationName("Velisto");
    QGuiApplication::setOrganizationName("Velisto");
    const int code = velisto::runAppShell(*options, environment);
    // The app's objects are gone; the renders and saves they left running
    // end before the libraries' statics go.
    velisto::finishBackgroundJobs();
    return code;
}
