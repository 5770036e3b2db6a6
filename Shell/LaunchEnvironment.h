#pragma once

#include <QStringList>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// What a launch reads of its process: the arguments (without the program
// name) and the environment variables. The app takes its own; tests make one.
struct LaunchEnvironment {
    std::vector<std::string> arguments;
    std::map<std::string, std::string, std::less<>> variables;

    bool hasArgument(std::string_view argument) const;
    std::optional<std::string> variable(std::string_view name) const;

    static LaunchEnvironment ofProcess(const QStringList& arguments);
};

} // namespace velisto
