#pragma once

#include "Platform/ImageIO/ImageMetadata.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>

namespace velisto::imageio {

// Our TIFF library writes and reads the EXIF directory but not the GPS one,
// so the GPS directory of IFD0 (tag 34853) is handled here.

std::optional<GpsLocation> readTiffGps(const std::filesystem::path& path);

// Appends a GPS directory and a copy of IFD0 that points at it, then points
// the header at the new IFD0. The old IFD0 stays behind unreferenced.
Expected<void> appendTiffGps(const std::filesystem::path& path, const GpsLocation& gps);

} // namespace velisto::imageio
