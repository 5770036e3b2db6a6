/*
 * Keeps one table that pairs each format with its stored text and its title, and builds the text
 * lookups, the JSON form and the export file name on it. Remembering goes from encode to JSON text
 * to bytes under one defaults key; restoring walks the same way back, and a failed step ends in
 * the default configuration. Decoding does not look at the range of the quality, so only a
 * restored configuration is sure to be within it.
 */
#include "Features/VideoDetails/Export/ImageExportSettings.h"

#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

namespace {

struct FormatRow {
    ImageExportFormat format;
    std::string_view raw;
    std::string_view title;
};

constexpr FormatRow kFormats[] = {
    {ImageExportFormat::heic, "heic", "HEIC"},
    {ImageExportFormat::jpeg, "jpeg", "JPEG"},
    {ImageExportFormat::png, "png", "PNG"},
    {ImageExportFormat::tiff, "tiff", "TIFF"},
};

const FormatRow& row(ImageExportFormat format) {
    // The result is dereferenced without a comparison with the end, so each ImageExportFormat
    // value needs its row in kFormats.
    return *std::find_if(std::begin(kFormats), std::end(kFormats),
                         [format](const FormatRow& r) { return r.format == format; });
}

} // namespace

std::string_view rawValue(ImageExportFormat format) {
    return row(format).raw;
}

std::optional<ImageExportFormat> imageExportFormatFromRawValue(std::string_view raw) {
    for (const FormatRow& r : kFormats)
        if (r.raw == raw)
            return r.format;
    return std::nullopt;
}

std::string_view title(ImageExportFormat format) {
    return row(format).title;
}

std::optional<ImageBitDepth> imageBitDepthFromRawValue(int raw) {
    if (raw == 8)
        return ImageBitDepth::eight;
    if (raw == 16)
        return ImageBitDepth::sixteen;
    return std::nullopt;
}

std::string title(ImageBitDepth depth) {
    return std::to_string(rawValue(depth)) + " Bits/Channel";
}

nlohmann::json encode(const ImageExportConfiguration& configuration) {
    return {{"format", std::string(rawValue(configuration.format))},
            {"quality", configuration.quality},
            {"bitDepth", rawValue(configuration.bitDepth)}};
}

std::optional<ImageExportConfiguration> decodeImageExportConfiguration(const nlohmann::json& json) {
    if (!json.is_object())
        return std::nullopt;
    const auto format = json.find("format");
    const auto quality = json.find("quality");
    const auto depth = json.find("bitDepth");
    if (format == json.end() || quality == json.end() || depth == json.end())
        return std::nullopt;
    // These checks come before the get calls below, which throw on a wrong type. A whole-number
    // quality such as 1 passes, while a bitDepth of 8.0 is a float and fails.
    if (!format->is_string() || !quality->is_number() || !depth->is_number_integer())
        return std::nullopt;
    const auto decodedFormat = imageExportFormatFromRawValue(format->get<std::string>());
    const auto decodedDepth = imageBitDepthFromRawValue(depth->get<int>());
    if (!decodedFormat || !decodedDepth)
        return std::nullopt;
    return ImageExportConfiguration{*decodedFormat, quality->get<double>(), *decodedDepth};
}

ImageExportConfiguration restoreImageExportConfiguration(const DefaultsStore& defaults) {
    const auto bytes = defaults.data(kLastImageExportConfigurationKey);
    if (!bytes)
        return {};
    // The last argument turns exceptions off: malformed text gives a discarded value, which is no
    // object, so decoding refuses it and the default comes back.
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    auto configuration = decodeImageExportConfiguration(json);
    if (!configuration)
        return {};
    // A stored 0.05 becomes 0.1 and 1.7 becomes 1.0. The negated test would send a NaN to 0.1 too.
    if (!(configuration->quality > 0.1))
        configuration->quality = 0.1;
    if (configuration->quality > 1.0)
        configuration->quality = 1.0;
    return *configuration;
}

void rememberImageExportConfiguration(DefaultsStore& defaults,
                                      const ImageExportConfiguration& configuration) {
    const std::string text = encode(configuration).dump();
    defaults.setData(kLastImageExportConfigurationKey, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string exportFileName(ImageExportFormat format) {
    return "Velisto_export" + makeUUIDString().substr(0, 8) + "." + std::string(fileExtension(format));
}

} // namespace velisto
