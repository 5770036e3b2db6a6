#include "Shell/AppShell.h"
#include "Shell/DisplayCheck.h"
#include "Shell/LaunchOptions.h"
#include "TuCommon/FreedMemory.h"

#include <QGuiApplication>

#include <cstdio>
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

} // namespace

int main(int argc, char** argv) {
    velisto::boundRetainedMemory();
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

    const QtMessageHandler previous = qInstallMessageHandler(startupMessageHandler);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : std::exchange(g_startupMessages, {}))
        qWarning("%s", qPrintable(message));
    QGuiApplication::setApplicationName("Velisto");
    QGuiApplication::setOrganizationName("Velisto");
    return velisto::runAppShell(*options, environment);
}
