#pragma once

#include "TuCommon/Error.h"

#include <QStringList>

#include <chrono>
#include <filesystem>
#include <optional>

namespace velisto {

// The app's own command-line options (Qt's are taken out by QGuiApplication
// first; anything else is left for later start-up steps):
//   --screenshot <file.png>   save the window once it has drawn, then quit
//   --quit-after <ms>         quit after that many milliseconds
struct LaunchOptions {
    std::optional<std::filesystem::path> screenshotPath;
    std::optional<std::chrono::milliseconds> quitAfter;

    bool operator==(const LaunchOptions&) const = default;
};

// `arguments` without the program name. A known option without a usable
// value is an error whose description says which.
Expected<LaunchOptions> parseLaunchOptions(const QStringList& arguments);

} // namespace velisto
