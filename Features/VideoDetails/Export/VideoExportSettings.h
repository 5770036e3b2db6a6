#pragma once

#include "Features/VideoDetails/Export/ExportConfig.h"
#include "TuCommon/Json/JsonKit.h"

#include <optional>

namespace velisto {

class DefaultsStore;

inline constexpr const char* kLastVideoExportSettingsKey = "lastVideoExportSettings";

// The last container, resolution, codec and bit rate chosen for video
// exports, remembered under kLastVideoExportSettingsKey. Loaded records
// hold: a ProRes codec has the MOV container; a custom bit rate is 0..100.
struct VideoExportSettings {
    ExportConfig::FileTypes fileType = ExportConfig::FileTypes::mp4;
    ExportConfig::VideoResolution resolution = ExportConfig::VideoResolution::original;
    ExportConfig::Codec codec = ExportConfig::Codec::hevc;
    ExportConfig::BitRate bitRate = ExportConfig::BitRate::medium();
    bool useAdvancedExport = true;

    // All five keys are required.
    static constexpr auto jsonKeys() {
        using json::key;
        return std::tuple{key("fileType", &VideoExportSettings::fileType),
                          key("resolution", &VideoExportSettings::resolution),
                          key("codec", &VideoExportSettings::codec),
                          key("bitRate", &VideoExportSettings::bitRate),
                          key("useAdvancedExport", &VideoExportSettings::useAdvancedExport)};
    }
    bool operator==(const VideoExportSettings&) const = default;
};

// The stored record, normalised; the defaults when nothing decodes.
VideoExportSettings loadLastVideoExportSettings(const DefaultsStore& defaults);
// Writes the whole record (every call writes).
void storeVideoExportSettings(DefaultsStore& defaults, const VideoExportSettings& settings);

} // namespace velisto
