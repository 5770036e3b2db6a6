#pragma once

#include "TuCommon/Error.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velisto::imageio {

// PNG keeps EXIF in an "eXIf" chunk (PNG 1.5 extensions). Our PNG encoder
// does not write one, and Exiv2 keeps PNG's EXIF in a text chunk instead,
// which readers do not look for; Exiv2 reads the chunk back.

// Puts an "eXIf" chunk of the EXIF block (from its TIFF header on) into an
// encoded PNG right after its header chunk.
Expected<void> insertPngExif(std::vector<std::uint8_t>& png, std::span<const std::uint8_t> exif);

} // namespace velisto::imageio
