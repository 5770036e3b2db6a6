#include "Shell/LaunchOptions.h"

namespace velisto {

namespace {
constexpr const char* kDomain = "Velisto.Launch";
enum Code { MissingValue = 1, BadValue };
} // namespace

Expected<LaunchOptions> parseLaunchOptions(const QStringList& arguments) {
    LaunchOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument != "--screenshot" && argument != "--quit-after")
            continue;
        if (i + 1 >= arguments.size() || arguments[i + 1].startsWith("--"))
            return makeError(kDomain, MissingValue, argument.toStdString() + " needs a value");
        const QString value = arguments[++i];
        if (argument == "--screenshot") {
            if (!value.endsWith(".png", Qt::CaseInsensitive))
                return makeError(kDomain, BadValue, "--screenshot needs a .png file", value.toStdString());
            options.screenshotPath = std::filesystem::path(value.toStdString());
        } else {
            bool ok = false;
            const qlonglong ms = value.toLongLong(&ok);
            if (!ok || ms < 0)
                return makeError(kDomain, BadValue, "--quit-after needs a number of milliseconds",
                                 value.toStdString());
            options.quitAfter = std::chrono::milliseconds(ms);
        }
    }
    return options;
}

} // namespace velisto
