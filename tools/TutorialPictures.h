#pragma once

#include <filesystem>

namespace velisto {

// Writes the LUT tutorials' step pictures into `folder` as PNG files, each
// a look of one generated scene rendered by the image engine: "demo" and
// "tut_sRGB" (the scene as it is), "tut_rec709Cineon" (flattened into a
// Cineon-like log), "tut_Kodak LUT" (a warm print look), "tut_creative_lut"
// (a teal and orange grade) and "tut_log3_lut" (a flat S-Log3-like log).
// Returns false when a picture cannot be rendered or written.
bool writeTutorialPictures(const std::filesystem::path& folder);

} // namespace velisto
