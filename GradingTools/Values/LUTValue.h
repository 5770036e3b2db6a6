#pragma once

#include "GradingTools/Values/OptionEnums.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace velisto {

// A reference to one LUT file.
struct LUTValue {
    std::filesystem::path path;
    std::optional<std::string> lutName;
    LUTType resourceType = LUTType::cube;
    bool isUserUpload = false;
    std::optional<std::chrono::system_clock::time_point> createdAt;
    double intensity = 1.0;

    // Base name of the file (last extension removed) + "." + "cube" or "png".
    std::string fileName() const;
    // The file-system path as text (never percent-escaped).
    std::string id() const { return path.string(); }
    // The given name when present (even empty), else the file's base name.
    std::string displayName() const { return lutName ? *lutName : path.stem().string(); }

    // The same LUT: equal normalised paths and the same kind. Two files that
    // share a name in different folders are different LUTs.
    bool operator==(const LUTValue& other) const;

    // Saved references are matched by name across folders; use this there.
    bool hasSameFileName(const LUTValue& other) const { return fileName() == other.fileName(); }
};

} // namespace velisto
