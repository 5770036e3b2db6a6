#pragma once

// Reading a photo at its full resolution, for the renders that must show
// every pixel of the file: the export and the zoomed editor preview. The
// file is decoded whole, upright, with its alpha whenever it has any
// (whatever its extension), in the file's own colour space, as the editor's
// preview still is (StillImageLoader.h), so both grade alike.
//
// Blocking file I/O: call it on a worker thread. Logs each failure with the
// file's name.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "TuCommon/Error.h"

#include <filesystem>

namespace velisto {

struct OriginalImage {
    ImagePtr image;
    ImageMetadata metadata;
    // Its colours were converted at decode into a space the engine chose.
    bool colorConverted = false;
};

// Fails with VelistoError::Kind::CannotLoadImage when the file is missing or
// cannot be read, and RenderImageFailed for an empty path.
Expected<OriginalImage> loadOriginalImage(const std::filesystem::path& url);

} // namespace velisto
