#pragma once

// Between OpenImageIO's metadata attributes and our records. Internal: it
// brings in OpenImageIO headers.

#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "Platform/ImageIO/Internal/IccProfile.h"

#include <OpenImageIO/imageio.h>

#include <cstdint>
#include <span>
#include <vector>

namespace velisto::imageio {

ImageMetadata metadataFromSpec(const OIIO::ImageSpec& spec);

// An EXIF block starting at its TIFF header ("II*\0" or "MM\0*"), as JPEG's
// APP1 holds after "Exif\0\0". Damaged blocks give the attributes read so far.
void addExifBlockToSpec(std::span<const std::uint8_t> tiff, OIIO::ImageSpec& spec);

// What the "ICCProfile" attribute makes of the pixels; sRGB without one.
SourceColor sourceColorFromSpec(const OIIO::ImageSpec& spec);
// Sets "ICCProfile" to our profile of the colour space (none for HLG and PQ).
void addIccProfileToSpec(ColorSpaceId id, OIIO::ImageSpec& spec);

} // namespace velisto::imageio
