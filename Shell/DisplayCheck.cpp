#include "Shell/DisplayCheck.h"

namespace velisto {

std::string noDisplayMessage() {
    return "velisto: no display to open the window on; run with QT_QPA_PLATFORM=offscreen or under xvfb-run";
}

std::optional<std::string> missingDisplayProblem(const LaunchEnvironment& environment) {
    const auto named = [&](std::string_view name) {
        const auto value = environment.variable(name);
        return value && !value->empty();
    };
    if (named("QT_QPA_PLATFORM") || named("DISPLAY") || named("WAYLAND_DISPLAY") ||
        environment.hasArgument("-platform") || environment.hasArgument("--platform"))
        return std::nullopt;
    return noDisplayMessage();
}

} // namespace velisto
