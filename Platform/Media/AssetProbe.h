#pragma once

#include "Platform/Media/MediaTypes.h"
#include "TuCommon/Error.h"

#include <filesystem>

namespace velisto {

// Reads what a media file holds without decoding it: its video tracks (size,
// rotation, duration, frame rate, frame count, colour tags and HDR), its audio
// tracks, and the container's creation date, ISO 6709 location and metadata.
// Fails for missing, unreadable or empty files; a file with audio only is
// fine (no video tracks). Thread-safe; blocking file I/O: call it off the UI thread.
Expected<AssetInfo> probeAsset(const std::filesystem::path& path);

} // namespace velisto
