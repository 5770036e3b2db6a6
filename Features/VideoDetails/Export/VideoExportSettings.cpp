/*
 * Keeps the last export settings in the defaults store as JSON bytes. Loading repairs combinations
 * the encoder rules forbid, while storing writes the record as given, so those rules hold for
 * loaded records and not for the stored bytes.
 */
#include "Features/VideoDetails/Export/VideoExportSettings.h"

#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Logger.h"

#include <algorithm>

namespace velisto {
namespace {

constexpr int kMaxCustomMegabits = 100;

std::optional<VideoExportSettings> decodeStored(const DefaultsStore& defaults) {
    const auto bytes = defaults.data(kLastVideoExportSettingsKey);
    // A missing key, text that does not parse and a record that does not decode all end the same
    // way, as no record.
    if (!bytes) {
        return std::nullopt;
    }
    auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!parsed) {
        return std::nullopt;
    }
    auto decoded = json::decode<VideoExportSettings>(*parsed);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

} // namespace

VideoExportSettings loadLastVideoExportSettings(const DefaultsStore& defaults) {
    std::optional<VideoExportSettings> stored = decodeStored(defaults);
    if (!stored) {
        return {};
    }
    if (ExportConfig::isProRes(stored->codec)) {
        stored->fileType = ExportConfig::FileTypes::mov;
    }
    if (stored->bitRate.kind == ExportConfig::BitRate::Kind::custom) {
        // A stored 250 loads as 100 and -5 as 0; other kinds keep their number untouched.
        stored->bitRate.customMegabits = std::clamp(stored->bitRate.customMegabits, 0, kMaxCustomMegabits);
    }
    return *stored;
}

void storeVideoExportSettings(DefaultsStore& defaults, const VideoExportSettings& settings) {
    auto text = json::dump(json::encode(settings), -1);
    if (!text) {
        // On failure the previously stored record stays in place.
        VELISTO_LOG_ERROR("Could not encode the video export settings: ", json::describe(text.error()));
        return;
    }
    defaults.setData(kLastVideoExportSettingsKey, std::vector<std::uint8_t>(text->begin(), text->end()));
}

} // namespace velisto
