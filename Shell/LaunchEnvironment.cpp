#include "Shell/LaunchEnvironment.h"

#include <algorithm>

extern char** environ;

namespace velisto {

bool LaunchEnvironment::hasArgument(std::string_view argument) const {
    return std::ranges::find(arguments, argument) != arguments.end();
}

std::optional<std::string> LaunchEnvironment::variable(std::string_view name) const {
    const auto it = variables.find(name);
    return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
}

LaunchEnvironment LaunchEnvironment::ofProcess(const QStringList& arguments) {
    LaunchEnvironment environment;
    for (const QString& argument : arguments)
        environment.arguments.push_back(argument.toStdString());
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string_view::npos)
            environment.variables.emplace(std::string(text.substr(0, equals)),
                                          std::string(text.substr(equals + 1)));
    }
    return environment;
}

} // namespace velisto
