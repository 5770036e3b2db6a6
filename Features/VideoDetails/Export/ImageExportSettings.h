#pragma once

// The choices of a still export: format, lossy quality and bit depth, their
// stored JSON form, how the last one is remembered in the user defaults and
// restored for the next export, and the names of exported files.
//
// Stored form under kLastImageExportConfigurationKey, as a data value:
//     {"format": "heic"|"jpeg"|"png"|"tiff", "quality": <number>, "bitDepth": 8|16}
// Every key is required; a missing key, another format text (case-sensitive),
// another depth or a wrong JSON type fails the whole record, which then
// restores as the default (heic, 1.0, eight). Unknown keys are ignored.

#include "TuCommon/DefaultsStore.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

enum class ImageExportFormat { heic, jpeg, png, tiff };
enum class ImageBitDepth { eight = 8, sixteen = 16 };

inline constexpr std::array<ImageExportFormat, 4> kAllImageExportFormats{
    ImageExportFormat::heic, ImageExportFormat::jpeg, ImageExportFormat::png, ImageExportFormat::tiff};
inline constexpr std::array<ImageBitDepth, 2> kAllImageBitDepths{ImageBitDepth::eight,
                                                                 ImageBitDepth::sixteen};

// "heic", "jpeg", "png", "tiff": also the id and the file extension.
std::string_view rawValue(ImageExportFormat format);
std::optional<ImageExportFormat> imageExportFormatFromRawValue(std::string_view raw);
// "HEIC", "JPEG", "PNG", "TIFF", shown verbatim.
std::string_view title(ImageExportFormat format);
inline std::string_view fileExtension(ImageExportFormat format) {
    return rawValue(format);
}

inline int rawValue(ImageBitDepth depth) {
    return static_cast<int>(depth);
}
std::optional<ImageBitDepth> imageBitDepthFromRawValue(int raw);
// "8 Bits/Channel", "16 Bits/Channel", shown verbatim.
std::string title(ImageBitDepth depth);

struct ImageExportConfiguration {
    ImageExportFormat format = ImageExportFormat::heic;
    // Lossy quality 0.1..1.0 for HEIC and JPEG; PNG and TIFF ignore it.
    double quality = 1.0;
    ImageBitDepth bitDepth = ImageBitDepth::eight;

    bool operator==(const ImageExportConfiguration&) const = default;
};

inline constexpr std::string_view kLastImageExportConfigurationKey = "lastImageExportConfiguration";

nlohmann::json encode(const ImageExportConfiguration& configuration);
std::optional<ImageExportConfiguration> decodeImageExportConfiguration(const nlohmann::json& json);

// The remembered configuration, its quality brought into 0.1..1.0; the
// default when nothing valid is stored. Writes nothing back.
ImageExportConfiguration restoreImageExportConfiguration(const DefaultsStore& defaults);
// Stores the whole configuration, replacing what was there.
void rememberImageExportConfiguration(DefaultsStore& defaults, const ImageExportConfiguration& configuration);

// "Velisto_export" + the first 8 characters of a fresh UUID + "." + extension.
std::string exportFileName(ImageExportFormat format);

} // namespace velisto
