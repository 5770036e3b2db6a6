/*
 * Builds a colour cube filter from a LUT on disk. colorCubeFilterFromLUT takes one of two routes
 * by LUT type: cube text goes through parseCubeFile, while pictures are opened, checked for size
 * and decoded at 8 or 16 bits. Both routes end in the same CubeFilterData, a 3D table of floats
 * with an optional 1D shaper, which configureColorCube then writes into the filter. Failures
 * travel back as Expected errors, and a filter is returned only once its inputs were set.
 */
#include "Services/Luts/CubeLoader.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/ImageIO/ImageIOError.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Services/Luts/LutErrors.h"
#include "TuCommon/AppErrors.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace velisto {

namespace {

// Both the filter that is created and the check in the configureColorCube overloads use this name,
// so they can't drift apart.
constexpr const char* kCubeFilterName = "CIColorCubeWithColorSpace";

Error invalidLUT(std::string detail) {
    Error error = VelistoError(VelistoError::Kind::InvalidLUT).toError();
    error.detail = std::move(detail);
    return error;
}

// Every type but horizontalStrip counts as square, LUTType::cube included; colorCubeFilterFromLUT
// sends cube files down the text route before this is reached.
ImageLutKind kindOf(LUTType type) {
    return type == LUTType::horizontalStrip ? ImageLutKind::Horizontal : ImageLutKind::Square;
}

ByteBlock bytesOf(const std::vector<float>& values) {
    // The block is measured in bytes, not floats: an RGBA table of size 33 has 35937 * 4 floats
    // and takes 574992 bytes.
    return makeByteBlock(values.data(), values.size() * sizeof(float));
}

Vec3 vec3Of(const std::array<float, 3>& values) {
    return {values[0], values[1], values[2]};
}

// A template so that 8-bit and 16-bit pictures share the same steps. The geometry must come first,
// because it gives the size and tells decodeImageLut where the entries lie; the file name adds a
// hint to it.
template <class View>
Expected<CubeDataLoaderImage::CubeFilterData> decodePicture(const View& view, LUTType type,
                                                            std::string_view fileName) {
    auto geometry = imageLutGeometry(kindOf(type), view, imageLutNameHint(fileName));
    if (!geometry)
        return std::unexpected(geometry.error());
    auto entries = decodeImageLut(view, *geometry);
    if (!entries)
        return std::unexpected(entries.error());
    CubeDataLoaderImage::CubeFilterData cube;
    cube.dimension = geometry->size;
    cube.data = bytesOf(*entries);
    return cube;
}

} // namespace

CubeDataLoaderImage::CubeFilterData CubeDataLoaderImage::cubeFilterData(const CubeLut& lut) {
    CubeFilterData cube;
    // A LUT may hold a 3D table, a 1D table or both. A missing one leaves its block unset, which
    // configureColorCube takes as "don't set these inputs".
    if (lut.size > 0) {
        const std::size_t count = static_cast<std::size_t>(lut.size) * lut.size * lut.size;
        std::vector<float> rgba(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            // Widens RGB to RGBA with an opaque alpha. Entry 2 is copied from floats 6 to 8 to
            // floats 8 to 10, and its alpha goes to 11.
            std::copy_n(lut.rgb.begin() + static_cast<std::ptrdiff_t>(3 * i), 3,
                        rgba.begin() + static_cast<std::ptrdiff_t>(4 * i));
            rgba[4 * i + 3] = 1.0f;
        }
        cube.dimension = lut.size;
        cube.data = bytesOf(rgba);
        cube.domainMin = vec3Of(lut.domainMin);
        cube.domainMax = vec3Of(lut.domainMax);
    }
    if (lut.size1d > 0) {
        // The shaper table, unlike the cube, is passed on as RGB triples without alpha.
        cube.shaperData = bytesOf(lut.rgb1d);
        cube.shaperDomainMin = vec3Of(lut.domain1dMin);
        cube.shaperDomainMax = vec3Of(lut.domain1dMax);
    }
    return cube;
}

Expected<CubeDataLoaderImage::CubeFilterData>
CubeDataLoaderImage::cubeFilterData(const PixelBuffer& image, LUTType type, std::string_view fileName) {
    // Pictures are read at their own depth: 8-bit ones as bytes, deeper ones as 16-bit samples.
    const PixelBuffer* rgba = &image;
    // Declared outside the if because rgba may point to it and the views below read its pixels; in
    // the inner scope it would be gone before decoding.
    PixelBuffer converted;
    const bool eightBit = image.format() == PixelFormat::RGBA8 || image.format() == PixelFormat::BGRA8;
    const PixelFormat format = eightBit ? PixelFormat::RGBA8 : PixelFormat::RGBA16;
    // Brings the channels into RGBA order, so BGRA8 is converted although it is already 8-bit. A
    // picture in the wanted format is used in place, without a copy.
    if (image.format() != format) {
        auto conversion = convertPixelFormat(image, format);
        if (!conversion)
            return std::unexpected(
                invalidLUT("the picture could not be converted to RGBA: " + conversion.error().detail));
        converted = std::move(*conversion);
        rgba = &converted;
    }
    // The sample type of the view must match the format chosen above, since the casts reinterpret
    // the raw bytes.
    if (eightBit)
        return decodePicture(Rgba8View{reinterpret_cast<const std::uint8_t*>(rgba->data()), rgba->width(),
                                       rgba->height(), rgba->rowBytes()},
                             type, fileName);
    return decodePicture(Rgba16View{reinterpret_cast<const std::uint16_t*>(rgba->data()), rgba->width(),
                                    rgba->height(), rgba->rowBytes()},
                         type, fileName);
}

Expected<CubeDataLoaderImage::CubeFilterData>
CubeDataLoaderImage::cubeFilterData(const std::filesystem::path& file, LUTType type) {
    auto source = ImageSource::open(file);
    if (!source) {
        // Bytes that are no image, as opposed to a file that cannot be read.
        if (source.error().domain == kImageIOErrorDomain &&
            source.error().code != static_cast<int>(ImageIOErrorCode::FileNotReadable)) {
            // Such a file is reported as an invalid LUT picture, keeping the detail from the image
            // source; a file that can't be read keeps its own error.
            Error error = VelistoError::invalidLUTImageSize(std::nullopt).toError();
            error.detail = source.error().detail;
            return std::unexpected(error);
        }
        return std::unexpected(source.error());
    }
    const ImageInfo& info = source->info();
    // The largest LUT picture holds 256^3 pixels; anything larger is refused
    // before its pixels are decoded.
    const std::int64_t pixels = static_cast<std::int64_t>(info.width) * info.height;
    // The product is taken in 64 bits, so large dimensions can't overflow an int. A 4096 x 4096
    // picture has exactly 256^3 pixels and passes; 4097 x 4096 is refused.
    if (pixels > static_cast<std::int64_t>(kMaxImageLutSize) * kMaxImageLutSize * kMaxImageLutSize)
        return std::unexpected(invalidLUT("a " + std::to_string(info.width) + " x " +
                                          std::to_string(info.height) +
                                          " picture is larger than any LUT image"));
    DecodeOptions options;
    // Asks for one of the two formats the PixelBuffer overload reads directly, and keeps the
    // precision of pictures deeper than 8 bits.
    options.format = info.bitsPerComponent > 8 ? PixelFormat::RGBA16 : PixelFormat::RGBA8;
    auto pixelsRead = source->decode(options);
    if (!pixelsRead)
        return std::unexpected(pixelsRead.error());
    return cubeFilterData(*pixelsRead, type, file.filename().string());
}

// Sets a bare cube without domains or shaper. Another kind of filter is left untouched and counts
// as success. The inputs are set one by one, so after an error the earlier ones stay set.
Expected<void> CubeDataLoaderImage::configureColorCube(Filter& filter, std::int64_t dimension,
                                                       const ByteBlock& data, ColorSpaceId colorSpace) {
    if (filter.name() != kCubeFilterName)
        return {};
    if (auto ok = filter.setValue("inputCubeDimension", static_cast<double>(dimension)); !ok)
        return ok;
    if (auto ok = filter.setValue("inputCubeData", data); !ok)
        return ok;
    return filter.setValue("inputColorSpace", colorSpace);
}

Expected<void> CubeDataLoaderImage::configureColorCube(Filter& filter, const CubeFilterData& cube,
                                                       ColorSpaceId colorSpace) {
    if (filter.name() != kCubeFilterName)
        return {};
    // Collects the inputs first and hands them over in one call. Inputs of a missing table are
    // left out, so the filter keeps whatever it had for them; the colour space is passed in either
    // case.
    FilterInputs inputs;
    if (cube.data) {
        inputs.set("inputCubeDimension", static_cast<double>(cube.dimension));
        inputs.set("inputCubeData", cube.data);
        inputs.set("inputCubeDomainMin", cube.domainMin);
        inputs.set("inputCubeDomainMax", cube.domainMax);
    }
    if (cube.shaperData) {
        inputs.set("inputShaperData", cube.shaperData);
        inputs.set("inputShaperDomainMin", cube.shaperDomainMin);
        inputs.set("inputShaperDomainMax", cube.shaperDomainMax);
    }
    inputs.set("inputColorSpace", colorSpace);
    return filter.setInputs(inputs);
}

Expected<FilterPtr> colorCubeFilterFromLUT(const std::filesystem::path& lutPath, LUTType type,
                                           ColorSpaceId colorSpace) {
    std::error_code ec;
    // With an error code the check doesn't throw. A missing path, a directory and a path that
    // can't be examined all end here.
    if (!std::filesystem::is_regular_file(lutPath, ec)) {
        VELISTO_LOG_ERROR("LUT file not found at path: ", lutPath.string());
        return std::unexpected(invalidLUT("no file at " + lutPath.string()));
    }
    CubeDataLoaderImage::CubeFilterData cube;
    if (type == LUTType::cube) {
        // The size is checked before reading, so a huge file is never loaded into memory. A
        // failure to get the size takes the same exit.
        const auto bytes = std::filesystem::file_size(lutPath, ec);
        if (ec || bytes > kMaxLutFileBytes)
            return std::unexpected(invalidLUT(lutPath.string() + " is larger than any cube file"));
        auto text = readWholeFile(lutPath);
        if (!text)
            return std::unexpected(text.error());
        auto lut = parseCubeFile(*text);
        if (!lut) {
            VELISTO_LOG_ERROR("Failed to load LUT: ", lut.error().description, ", path: ", lutPath.string());
            return std::unexpected(lut.error());
        }
        // Unknown keywords don't fail the load; they are only logged, with their line, and the
        // table is used.
        for (const auto& skipped : lut->skippedKeywords)
            VELISTO_LOG_WARNING("Skipped the unknown keyword ", skipped.keyword, " on line ", skipped.line,
                                " of LUT file: ", lutPath.string());
        cube = CubeDataLoaderImage::cubeFilterData(*lut);
    } else {
        auto decoded = CubeDataLoaderImage::cubeFilterData(lutPath, type);
        if (!decoded)
            return std::unexpected(decoded.error());
        cube = std::move(*decoded);
    }
    auto filter = FilterRegistry::shared().make(kCubeFilterName);
    if (!filter)
        return std::unexpected(VelistoError(VelistoError::Kind::FailedToCreateFilter).toError());
    // A filter that refuses its inputs is dropped and the error returned, so callers don't receive
    // a half-configured one.
    if (auto ok = CubeDataLoaderImage::configureColorCube(**filter, cube, colorSpace); !ok)
        return std::unexpected(ok.error());
    return *filter;
}

} // namespace velisto
