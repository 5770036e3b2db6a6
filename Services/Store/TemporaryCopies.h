#pragma once

#include <filesystem>
#include <mutex>
#include <vector>

namespace velisto {

// Files the store wrote into the app's temporary folder for an open editor
// (copies of library photos); removed when the editor closes.
struct TemporaryCopies {
    std::mutex lock;
    std::vector<std::filesystem::path> files;
};

} // namespace velisto
