#pragma once

// The inks of a CMYK JPEG. OpenImageIO turns them into RGB by a naive
// inversion and cannot be asked for them as stored, so a CMYK JPEG with a
// profile is read here, through libjpeg, for LittleCMS to convert.

#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

#include <filesystem>

namespace velisto::imageio {

// The stored pixels as C, M, Y and K in place of R, G, B and A, 0 for no
// ink (a file written with Adobe's marker stores them inverted; they are
// turned back), as RGBA8, or RGBA16 widened as v * 257 for the deeper
// formats. Fails with CorruptFile for a file that is damaged or holds no
// CMYK.
Expected<PixelBuffer> decodeCmykJpeg(const std::filesystem::path& path, PixelFormat format,
                                     ColorSpaceId colorSpace);

} // namespace velisto::imageio
