#include "Shell/AppShell.h"
#include "Shell/LaunchOptions.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("Velisto");
    QGuiApplication::setOrganizationName("Velisto");

    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    const auto options = velisto::parseLaunchOptions(arguments);
    if (!options) {
        std::fprintf(stderr, "velisto: %s\n", options.error().description.c_str());
        return 2;
    }
    return velisto::runAppShell(*options);
}
