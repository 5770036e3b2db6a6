#include "Shell/LaunchOptions.h"

#include <array>
#include <string_view>

namespace velisto {

namespace {
constexpr const char* kDomain = "Velisto.Launch";
enum Code { MissingValue = 1, BadValue, UnknownOption };

// QGuiApplication's own options; Qt reads "--x" as "-x".
constexpr std::array<std::string_view, 15> kQtOptionsWithValue{"-platform",
                                                               "-platformpluginpath",
                                                               "-platformtheme",
                                                               "-plugin",
                                                               "-qwindowgeometry",
                                                               "-qwindowicon",
                                                               "-qwindowtitle",
                                                               "-display",
                                                               "-geometry",
                                                               "-title",
                                                               "-name",
                                                               "-icon",
                                                               "-style",
                                                               "-stylesheet",
                                                               "-session"};
constexpr std::array<std::string_view, 6> kQtFlags{"-reverse", "-nograb",      "-dograb",
                                                   "-sync",    "-widgetcount", "-testability"};
constexpr std::array<std::string_view, 4> kUITestMarkers{
    "-ui-testing", "-uiTestResetState", "-uiTestNewProjects", "-uiTestNewProjectsManualSave"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
    for (const auto item : list) {
        if (item == value)
            return true;
    }
    return false;
}

std::string qtSpelling(const QString& argument) {
    std::string text = argument.toStdString();
    if (text.starts_with("--"))
        text.erase(0, 1);
    return text;
}
} // namespace

Expected<LaunchOptions> parseLaunchOptions(const QStringList& arguments) {
    LaunchOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.showHelp = true;
            continue;
        }
        if (argument == "--drive") {
            options.drive = true;
            continue;
        }
        if (argument == "--show") {
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith("--"))
                return makeError(kDomain, MissingValue, "--show needs a value");
            const QString value = arguments[++i];
            if (value != "luts" && value != "gallery")
                return makeError(kDomain, BadValue, "--show takes luts or gallery", value.toStdString());
            options.showScreen = value.toStdString();
            continue;
        }
        if (argument == "--screenshot" || argument == "--quit-after" || argument == "--open") {
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith("--"))
                return makeError(kDomain, MissingValue, argument.toStdString() + " needs a value");
            const QString value = arguments[++i];
            if (argument == "--open") {
                options.openMedia = std::filesystem::path(value.toStdString());
            } else if (argument == "--screenshot") {
                if (!value.endsWith(".png", Qt::CaseInsensitive))
                    return makeError(kDomain, BadValue, "--screenshot needs a .png file",
                                     value.toStdString());
                options.screenshotPath = std::filesystem::path(value.toStdString());
            } else {
                bool ok = false;
                const qlonglong ms = value.toLongLong(&ok);
                if (!ok || ms < 0)
                    return makeError(kDomain, BadValue, "--quit-after needs a number of milliseconds",
                                     value.toStdString());
                options.quitAfter = std::chrono::milliseconds(ms);
            }
            continue;
        }
        const std::string qt = qtSpelling(argument);
        if (contains(kUITestMarkers, argument.toStdString()) || contains(kQtFlags, qt) ||
            qt.starts_with("-qmljsdebugger="))
            continue;
        if (contains(kQtOptionsWithValue, qt)) {
            if (i + 1 >= arguments.size())
                return makeError(kDomain, MissingValue, argument.toStdString() + " needs a value");
            ++i;
            continue;
        }
        return makeError(kDomain, UnknownOption,
                         "unknown option '" + argument.toStdString() + "'; see velisto --help");
    }
    return options;
}

std::optional<bool> showScreenOnNewDashboard(const LaunchOptions& options) {
    if (!options.showScreen)
        return std::nullopt;
    return *options.showScreen == "luts";
}

std::string launchUsage() {
    return R"(Usage: velisto [options]

Velisto, colour grading for photos and videos.

Options:
  -h, --help                 Show this text and exit.
  --screenshot <file.png>    Save the window once it has drawn, then quit.
  --quit-after <ms>          Quit after that many milliseconds.
  --open <file>              Import a photo or video as the dashboard does and
                             open it in the editor.
  --show <screen>            Open on "luts" (the LUTs tab) or "gallery" (the
                             older home screen's full-screen LUT gallery), on
                             the home screen that holds it for this run only.
  --drive                    Be driven by a test: read one JSON command a line
                             on standard input (click, drag, wheel, key, text,
                             wait, get, list, screenshot, quit) and answer each
                             with one JSON line on standard output; the app
                             quits when standard input closes.
  Qt's own options are accepted as well, for example -platform offscreen.

UI-test markers:
  -ui-testing                Run as under UI tests: no launch presentations.
  -uiTestResetState          With another marker and VELISTO_HOME set, start
                             from empty settings (that profile's only).
  -uiTestNewProjects, -uiTestNewProjectsManualSave
                             With -ui-testing, show the new dashboard.

Environment:
  VELISTO_HOME               The app's folder (settings, documents, caches);
                             default $XDG_DATA_HOME/velisto or
                             ~/.local/share/velisto. One app runs per
                             folder: a second start on a folder in use says
                             so and exits with 3.
  VELISTO_UI_TESTING=1       The same as -ui-testing.
  VELISTO_DEVICE_IDIOM=pad   Lay screens out as on a tablet.
  VELISTO_REDUCE_MOTION=1    Replace movement with fades.
  QT_QPA_PLATFORM            Qt's window system; "offscreen" runs without a
                             display (or start under xvfb-run).
)";
}

} // namespace velisto
