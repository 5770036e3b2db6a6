#pragma once

// The LUT file reader: one LUT file on disk into a colour cube filter
// ("CIColorCubeWithColorSpace" of the image engine) that carries a colour
// space. Cube text files go through the cube parser (CubeFile.h) and are
// handed over as they are: the 3D table with its domain and the optional
// 1D table with its own, which the filter applies in one lookup. LUT images
// are decoded at their depth (RGBA8, or RGBA16 for deeper files) and read in
// their layout (ImageLutLayout.h). Stateless; every function may run on any
// thread.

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
    // entry r + g N + b N^2 (the filter's "inputCubeData"), over the colours
    // domainMin..domainMax. A cube file may add a per-channel 1D table
    // applied first ("inputShaperData": RGB float triples over
    // shaperDomainMin..Max); a 1D-only file has dimension 0 and no data.
    struct CubeFilterData {
        std::int64_t dimension = 0;
        ByteBlock data;
        Vec3 domainMin{0, 0, 0};
        Vec3 domainMax{1, 1, 1};
        ByteBlock shaperData;
        Vec3 shaperDomainMin{0, 0, 0};
        Vec3 shaperDomainMax{1, 1, 1};
    };

    // A LUT image file (`haldclut` or `horizontalStrip`) into cube data; the
    // file name may name the layout (ImageLutLayout.h).
    static Expected<CubeFilterData> cubeFilterData(const std::filesystem::path& file, LUTType type);
    // The same for pixels already decoded (RGBA8 and RGBA16 read as they
    // are; other 8-bit formats converted to RGBA8, deeper ones to RGBA16).
    static Expected<CubeFilterData> cubeFilterData(const PixelBuffer& image, LUTType type,
                                                   std::string_view fileName = {});
    // A parsed cube file into cube data, tables and domains as they are.
    static CubeFilterData cubeFilterData(const CubeLut& lut);

    // Sets the three inputs of a "CIColorCubeWithColorSpace" filter; does
    // nothing to a filter of another name. The loader goes through the
    // overload below: kept as the documented form with the raw table.
    static Expected<void> configureColorCube(Filter& filter, std::int64_t dimension, const ByteBlock& data,
                                             ColorSpaceId colorSpace);
    // Sets every input the cube data has (tables, domains, colour space).
    static Expected<void> configureColorCube(Filter& filter, const CubeFilterData& cube,
                                             ColorSpaceId colorSpace);
};

} // namespace velisto
