#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>

namespace velisto {

struct ImageWriteOptions {
    ImageFileFormat format = ImageFileFormat::JPEG;
    // Lossy compression quality of JPEG and HEIC, 0 (smallest) to 1 (best).
    double quality = 0.9;
    // Bits per component of the file: 8 or 16 for PNG and TIFF, 8 or 10 for
    // HEIC; JPEG is always 8. A depth the format lacks gives the nearest one
    // it stores (16 for HEIC is 10).
    int bitsPerComponent = 8;
    // Embed an ICC profile of the buffer's colour space (HEIC also gets its
    // colour description box).
    bool embedColorProfile = true;
    // Written as EXIF (dates, offsets, orientation, GPS, make, model) when given.
    std::optional<ImageMetadata> metadata;

    bool operator==(const ImageWriteOptions&) const = default;
};

// Writes the buffer (RGBA8, BGRA8, RGBA16, RGBAHalf or RGBAFloat with straight
// alpha) as an image file. Alpha is kept by PNG, TIFF and HEIC when any pixel
// is not opaque, whatever the letter case of the path's extension; JPEG has
// none. The file appears complete or not at all: it is written to a temporary
// file in the same folder and renamed over `path`; a failure leaves nothing
// behind and an existing file at `path` untouched.
Expected<void> writeImage(const PixelBuffer& buffer, const std::filesystem::path& path,
                          const ImageWriteOptions& options);

} // namespace velisto
