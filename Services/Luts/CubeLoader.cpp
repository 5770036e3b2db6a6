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

constexpr const char* kCubeFilterName = "CIColorCubeWithColorSpace";

Error invalidLUT(std::string detail) {
    Error error = VelistoError(VelistoError::Kind::InvalidLUT).toError();
    error.detail = std::move(detail);
    return error;
}

ImageLutKind kindOf(LUTType type) {
    return type == LUTType::horizontalStrip ? ImageLutKind::Horizontal : ImageLutKind::Square;
}

ByteBlock bytesOf(const std::vector<float>& values) {
    return makeByteBlock(values.data(), values.size() * sizeof(float));
}

// Trilinear sample of the cube's table at lattice coordinates (u, v, w).
std::array<float, 3> sampleTable(const CubeLut& lut, float u, float v, float w) {
    const int n = lut.size;
    const float coords[3] = {u, v, w};
    int base[3];
    float frac[3];
    for (int c = 0; c < 3; ++c) {
        const float x = std::clamp(coords[c], 0.0f, static_cast<float>(n - 1));
        base[c] = std::min(static_cast<int>(x), n - 2);
        frac[c] = x - static_cast<float>(base[c]);
    }
    std::array<float, 3> out{};
    for (int corner = 0; corner < 8; ++corner) {
        float weight = 1.0f;
        std::size_t index = 0;
        std::size_t stride = 1;
        for (int c = 0; c < 3; ++c) {
            const int bit = (corner >> c) & 1;
            weight *= bit ? frac[c] : 1.0f - frac[c];
            index += static_cast<std::size_t>(base[c] + bit) * stride;
            stride *= static_cast<std::size_t>(n);
        }
        for (int c = 0; c < 3; ++c)
            out[c] += weight * lut.rgb[index * 3 + c];
    }
    return out;
}

} // namespace

CubeDataLoaderImage::CubeFilterData CubeDataLoaderImage::cubeFilterData(const CubeLut& lut) {
    const int n = lut.size;
    const std::size_t count = static_cast<std::size_t>(n) * n * n;
    std::vector<float> rgba(count * 4);
    const bool unit = lut.hasUnitDomain();
    const float last = static_cast<float>(n - 1);
    std::size_t i = 0;
    for (int b = 0; b < n; ++b) {
        for (int g = 0; g < n; ++g) {
            for (int r = 0; r < n; ++r, ++i) {
                std::array<float, 3> value{lut.rgb[3 * i], lut.rgb[3 * i + 1], lut.rgb[3 * i + 2]};
                if (!unit) {
                    // The colour at this lattice point of 0..1, as a position in the file's domain.
                    const int index[3] = {r, g, b};
                    float at[3];
                    for (int c = 0; c < 3; ++c) {
                        const float colour = static_cast<float>(index[c]) / last;
                        at[c] = (colour - lut.domainMin[c]) / (lut.domainMax[c] - lut.domainMin[c]) * last;
                    }
                    value = sampleTable(lut, at[0], at[1], at[2]);
                }
                std::copy(value.begin(), value.end(), rgba.begin() + static_cast<std::ptrdiff_t>(4 * i));
                rgba[4 * i + 3] = 1.0f;
            }
        }
    }
    return {n, bytesOf(rgba)};
}

Expected<CubeDataLoaderImage::CubeFilterData>
CubeDataLoaderImage::cubeFilterData(const PixelBuffer& image, LUTType type, std::string_view fileName) {
    const PixelBuffer* rgba = &image;
    PixelBuffer converted;
    if (image.format() != PixelFormat::RGBA8) {
        auto conversion = convertPixelFormat(image, PixelFormat::RGBA8);
        if (!conversion)
            return std::unexpected(
                invalidLUT("the picture could not be converted to RGBA8: " + conversion.error().detail));
        converted = std::move(*conversion);
        rgba = &converted;
    }
    auto geometry = imageLutGeometry(kindOf(type), rgba->width(), rgba->height(), imageLutNameHint(fileName));
    if (!geometry)
        return std::unexpected(geometry.error());
    const Rgba8View view{reinterpret_cast<const std::uint8_t*>(rgba->data()), rgba->width(), rgba->height(),
                         rgba->rowBytes()};
    auto entries = decodeImageLut(view, *geometry);
    if (!entries)
        return std::unexpected(entries.error());
    return CubeFilterData{geometry->size, bytesOf(*entries)};
}

Expected<CubeDataLoaderImage::CubeFilterData>
CubeDataLoaderImage::cubeFilterData(const std::filesystem::path& file, LUTType type) {
    auto source = ImageSource::open(file);
    if (!source) {
        // Bytes that are no image, as opposed to a file that cannot be read.
        if (source.error().domain == kImageIOErrorDomain &&
            source.error().code != static_cast<int>(ImageIOErrorCode::FileNotReadable)) {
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
    if (pixels > static_cast<std::int64_t>(kMaxImageLutSize) * kMaxImageLutSize * kMaxImageLutSize)
        return std::unexpected(invalidLUT("a " + std::to_string(info.width) + " x " +
                                          std::to_string(info.height) +
                                          " picture is larger than any LUT image"));
    DecodeOptions options;
    options.format = PixelFormat::RGBA8;
    auto pixelsRead = source->decode(options);
    if (!pixelsRead)
        return std::unexpected(pixelsRead.error());
    return cubeFilterData(*pixelsRead, type, file.filename().string());
}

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

Expected<FilterPtr> colorCubeFilterFromLUT(const std::filesystem::path& lutPath, LUTType type,
                                           ColorSpaceId colorSpace) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(lutPath, ec)) {
        VELISTO_LOG_ERROR("LUT file not found at path: ", lutPath.string());
        return std::unexpected(invalidLUT("no file at " + lutPath.string()));
    }
    CubeDataLoaderImage::CubeFilterData cube;
    if (type == LUTType::cube) {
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
    if (auto ok = CubeDataLoaderImage::configureColorCube(**filter, cube.dimension, cube.data, colorSpace);
        !ok)
        return std::unexpected(ok.error());
    return *filter;
}

} // namespace velisto
