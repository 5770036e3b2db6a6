#pragma once

#include <cstddef>
#include <filesystem>

namespace velisto {

// Empties the app's own temporary folder (and nothing outside it) of what
// earlier imports left: every entry inside `folder`, each removal checked to
// lie inside it. Links are removed, never followed; a `folder` that is
// itself a link is left alone. Does nothing while `importsInFlight` is above zero, since an
// import may still be reading a file there. Returns how many entries went.
// Console lines (not the log file) name the export files and the video
// exports folder as they go and close with "Cleared tmp folders"; a video
// exports folder that stays is logged as an error.
// Blocks: call it on a worker.
std::size_t clearTempMedia(const std::filesystem::path& folder, int importsInFlight);

} // namespace velisto
