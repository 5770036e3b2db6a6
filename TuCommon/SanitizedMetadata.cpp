#include "TuCommon/SanitizedMetadata.h"

#include "TuCommon/Logger.h"
#include "TuCommon/StringUtils.h"

#include <OpenImageIO/imageio.h>

#include <array>
#include <string_view>
#include <system_error>
#include <vector>

namespace velisto {

namespace {

constexpr std::array<std::string_view, 4> kDroppedPrefixes{"tiff:", "png:", "gif:", "heif:"};
constexpr std::array<std::string_view, 8> kDroppedNames{
    "oiio:BitsPerSample", "Exif:PixelXDimension",           "Exif:PixelYDimension", "oiio:ColorSpace",
    "ICCProfile",         "ICCProfile:profile_description", "Orientation",          "Exif:ColorSpace"};

bool isDropped(std::string_view name) {
    for (const auto prefix : kDroppedPrefixes) {
        if (name.size() >= prefix.size() && OIIO::Strutil::iequals(name.substr(0, prefix.size()), prefix))
            return true;
    }
    for (const auto dropped : kDroppedNames) {
        if (OIIO::Strutil::iequals(name, dropped))
            return true;
    }
    return false;
}

void setAttribute(OIIO::ImageSpec& spec, const std::string& name, const MetadataValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        if (std::in_range<int>(*integer))
            spec.attribute(name, static_cast<int>(*integer));
        else
            spec.attribute(name, OIIO::TypeDesc::INT64, integer);
    } else if (const auto* number = std::get_if<double>(&value)) {
        spec.attribute(name, static_cast<float>(*number));
    } else {
        spec.attribute(name, std::get<std::string>(value));
    }
}

} // namespace

bool applySanitizedMetadata(const std::filesystem::path& file, const ImageMetadata& metadata) {
    auto input = OIIO::ImageInput::open(file.string());
    if (!input) {
        OIIO::geterror();
        VELISTO_LOG_ERROR("Could not create image source from URL.");
        return false;
    }
    OIIO::ImageSpec spec = input->spec();
    const std::string format = input->format_name();
    std::vector<unsigned char> pixels(spec.image_bytes());
    if (pixels.empty() || !input->read_image(0, 0, 0, spec.nchannels, spec.format, pixels.data())) {
        VELISTO_LOG_ERROR("Could not read source properties from image.");
        return false;
    }
    input->close();

    for (const auto& [name, value] : metadata) {
        if (!isDropped(name))
            setAttribute(spec, name, value);
    }

    // Beside the original and with its extension, so the writer for the same
    // format is chosen and the rename stays on one file system.
    const auto temporary = file.parent_path() / ("." + file.stem().string() + ".sanitize-" + randomString(8) +
                                                 file.extension().string());
    auto output = OIIO::ImageOutput::create(format);
    if (!output || !output->open(temporary.string(), spec)) {
        OIIO::geterror();
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        VELISTO_LOG_ERROR("Could not create image destination.");
        return false;
    }
    const bool written = output->write_image(spec.format, pixels.data()) && output->close();
    std::error_code ec;
    if (written)
        std::filesystem::rename(temporary, file, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        VELISTO_LOG_ERROR("Failed to finalize destination when applying metadata.");
        return false;
    }
    VELISTO_LOG_INFO("Successfully applied sanitized metadata and re-saved image.");
    return true;
}

} // namespace velisto
