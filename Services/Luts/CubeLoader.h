#pragma once

// The LUT file reader: one LUT file on disk into a colour cube filter
// ("CIColorCubeWithColorSpace" of the image engine) that carries a colour
// space. Cube text files go through the cube parser (CubeFile.h); LUT
// images are decoded to RGBA8 and read in their layout (ImageLutLayout.h).
// Stateless; every function may run on any thread.

#include "GradingTools/Values/OptionEnums.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Filter.h"
#include "Platform/ImageCore/Kernel.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Services/Luts/CubeFile.h"
#include "Services/Luts/ImageLutLayout.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <filesystem>

namespace velisto {

// Larger files are refused before they are read: a cube of 256 points per
// side written with long numbers stays well below it.
inline constexpr std::uintmax_t kMaxLutFileBytes = 1ull << 30;

// Loads the LUT at `lutPath` as `type`. Missing file: invalidLUT (logged).
// Cube files: the parser's error, naming the line (logged). Images:
// invalidLUTImageSize when the bytes are no image, invalidLUT when the
// picture holds no LUT of the kind.
Expected<FilterPtr> colorCubeFilterFromLUT(const std::filesystem::path& lutPath, LUTType type,
                                           ColorSpaceId colorSpace);

struct CubeDataLoaderImage {
    // The decoded cube: N points per side; 16 N^3 bytes of RGBA floats,
    // entry r + g N + b N^2 (the filter's "inputCubeData").
    struct CubeFilterData {
        std::int64_t dimension = 0;
        ByteBlock data;
    };

    // A LUT image file (`haldclut` or `horizontalStrip`) into cube data; the
    // file name may name the layout (ImageLutLayout.h).
    static Expected<CubeFilterData> cubeFilterData(const std::filesystem::path& file, LUTType type);
    // The same for pixels already decoded (any format; converted to RGBA8).
    static Expected<CubeFilterData> cubeFilterData(const PixelBuffer& image, LUTType type,
                                                   std::string_view fileName = {});
    // A parsed cube file into cube data. A domain other than 0..1 is
    // resampled onto 0..1, since the filter looks up clamped 0..1 colours.
    static CubeFilterData cubeFilterData(const CubeLut& lut);

    // Sets the three inputs of a "CIColorCubeWithColorSpace" filter; does
    // nothing to a filter of another name.
    static Expected<void> configureColorCube(Filter& filter, std::int64_t dimension, const ByteBlock& data,
                                             ColorSpaceId colorSpace);
};

} // namespace velisto
