#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>

namespace velisto {

// How a TIFF's pixel data is compressed.
enum class TiffCompression { None, Lzw };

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
    // A file of fewer than 16 bits is written in the smallest of sRGB,
    // Display P3 and Rec. 2020 that holds the pixels (within a step and a
    // half of 8 bits, a lossy source's few stray pixels aside), no wider
    // than the buffer's space, converted here and described by its own
    // profile and EXIF colour space: an 8-bit step of a wide space is
    // coarser, and JPEG and HEIC subsample their colour in the file's space.
    // For pictures whose space the engine chose, not the user's file.
    bool smallestColorSpace = false;
    // When given, the file carries the source's EXIF, XMP and IPTC
    // (`embedded`, less what described the old file: thumbnails, pixel
    // layout, colour profile) with the fields set here in their place, its
    // own pixel dimensions, and Velisto as the software when there was a
    // source's metadata. A GPS location replaces the source's GPS block; an
    // orientation of 1 with nothing else is not written. HEIC, which has no
    // IPTC of its own, gets it in its XMP.
    std::optional<ImageMetadata> metadata;
    // TIFF only: the compression of the pixel data.
    TiffCompression tiffCompression = TiffCompression::Lzw;
    // PNG only: one row filter for every row (0 none, 1 sub, 2 up, 3 average,
    // 4 Paeth); none lets the encoder choose per row.
    std::optional<int> pngFilter;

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
