#pragma once

// The metadata of picture files through Exiv2: everything a source holds is
// read into an EmbeddedMetadata, and a written file gets it back with the
// app's own fields on top.

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace velisto::imageio {

// The EXIF, XMP and IPTC of a file Exiv2 reads (JPEG, PNG, TIFF, camera
// RAW); empty for files without any or that it cannot read (logged).
EmbeddedMetadata readEmbeddedMetadata(const std::filesystem::path& path);

// The same from the blocks a HEIC keeps: its EXIF block (from the TIFF
// header on) and its XMP packet.
EmbeddedMetadata embeddedFromBlocks(std::span<const std::uint8_t> exif, std::string xmp);

// What a written picture of `width` x `height` in `space` carries: the
// source's metadata less what describes the old file rather than the
// picture (thumbnails, the layout of its pixel data, its colour profile,
// other images), with its pixel dimensions, colour space and software
// replaced, and the set fields of `metadata` in place of the source's
// (a GPS location replaces the source's whole GPS block).
struct WrittenMetadata {
    std::vector<std::uint8_t> exif; // from the TIFF header on; empty for none
    std::string xmp;                // the IPTC is copied into it where a format has no IPTC of its own
    std::vector<std::uint8_t> iptc;
};
Expected<WrittenMetadata> writtenMetadata(const ImageMetadata& metadata, int width, int height,
                                          ColorSpaceId space, bool iptcInXmp);

// Writes the metadata into an encoded JPEG or PNG (XMP and IPTC only: PNG
// keeps EXIF in an eXIf chunk, see PngExif.h) in memory, or a TIFF file,
// keeping the colour profile the encoder embedded.
Expected<void> embedMetadata(std::vector<std::uint8_t>& file, const WrittenMetadata& metadata);
Expected<void> embedMetadata(const std::filesystem::path& file, const WrittenMetadata& metadata);

} // namespace velisto::imageio
