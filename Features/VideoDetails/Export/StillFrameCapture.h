#pragma once

// The frame a player shows at its current time, as a picture: exactly that
// frame (no key-frame tolerance), upright (the track's rotation applied), at
// the video's full size. Blocking: call it on a worker.

#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>

namespace velisto {

inline constexpr const char* kStillImageErrorDomain = "Velisto.StillImageError";

enum class StillImageError {
    assetNotFound = 1,     // no current item
    imageGenerationFailed, // the decoder gave no frame and no error
};

Error makeStillImageError(StillImageError kind);

// `item` is the player's current file (none: no item), `seconds` its
// current time. A decoder failure comes back unchanged.
Expected<PixelBuffer> captureStillImage(const std::optional<std::filesystem::path>& item, double seconds);

} // namespace velisto
