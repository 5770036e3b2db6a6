#pragma once

#include "TuCommon/Logger.h"
#include "support/TestHome.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velisto::test {

// Counts the lines the global logger writes to its file from construction on.
class LogCapture {
public:
    LogCapture() { m_start = currentText().size(); }

    // Lines written since construction that contain `marker`.
    int count(const std::string& marker) const {
        std::istringstream lines(currentText().substr(m_start));
        int found = 0;
        for (std::string line; std::getline(lines, line);) {
            found += line.find(marker) != std::string::npos ? 1 : 0;
        }
        return found;
    }

    std::string text() const { return currentText().substr(m_start); }

private:
    static std::string currentText() {
        logger().flush();
        std::ifstream file(testHome() / "Documents" / "Velisto_Log.txt");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::size_t m_start = 0;
};

inline constexpr const char* savedFieldFailure = "Failed to decode preset filter value value: ";

} // namespace velisto::test
