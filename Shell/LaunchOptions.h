#pragma once

#include "TuCommon/Error.h"

#include <QStringList>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace velisto {

// The app's own command-line options:
//   --help, -h                print the usage and exit
//   --screenshot <file.png>   save the window once it has drawn, then quit
//   --quit-after <ms>         quit after that many milliseconds
//   --open <file>             import a photo or video and open it in the editor
//   --show <screen>           open on "luts" (the LUTs tab) or "gallery"
//                             (the older home screen's full-screen gallery),
//                             on the home screen that holds it for this run
//   --drive                   take newline-delimited JSON commands on stdin
//                             and answer each on stdout (Shell/AppDriver.h)
// Qt's own options (-platform offscreen, -reverse, ...) and the UI-test
// markers (-ui-testing, -uiTestResetState, -uiTestNewProjects,
// -uiTestNewProjectsManualSave) are accepted and left to their readers;
// anything else is refused.
struct LaunchOptions {
    std::optional<std::filesystem::path> screenshotPath;
    std::optional<std::chrono::milliseconds> quitAfter;
    std::optional<std::filesystem::path> openMedia;
    std::optional<std::string> showScreen;
    bool showHelp = false;
    bool drive = false;

    bool operator==(const LaunchOptions&) const = default;
};

// `arguments` without the program name, as given (before Qt takes its own
// out). A known option without a usable value, and an option neither the
// app nor Qt takes, are errors whose description says which.
Expected<LaunchOptions> parseLaunchOptions(const QStringList& arguments);

// The home screen that --show's screen lives on, whatever the stored
// choice: true for the new dashboard (the LUTs tab), false for the older
// home screen (its full-screen gallery); none without --show.
std::optional<bool> showScreenOnNewDashboard(const LaunchOptions& options);

// The text of --help: options, UI-test markers and environment variables.
std::string launchUsage();

} // namespace velisto
