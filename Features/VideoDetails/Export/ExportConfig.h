#pragma once

#include "TuCommon/Error.h"
#include "TuCommon/Json/JsonKit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The vocabulary of a video export: codec, target bit rate, output frame box
// and container, with their stored forms and the rule that fits a source
// frame into a box. Plain values; the titles belong to the screens.
namespace velisto::ExportConfig {

enum class Codec { hevc, h264, proRes422, proRes4444 };
inline constexpr std::array kAllCodecs{Codec::hevc, Codec::h264, Codec::proRes422, Codec::proRes4444};
std::string_view rawValue(Codec codec); // also the case name
std::optional<Codec> codecFromRaw(std::string_view raw);
bool isProRes(Codec codec);

// The target average bit rate. `custom` carries megabits per second as
// chosen; only bitsPerSecond() clamps it (1..99 as given, 100 and above
// capped at 100 Mbit/s, 0 and below none). A custom 100 is not `maximum`.
struct BitRate {
    enum class Kind { low, medium, high, maximum, custom };
    Kind kind = Kind::high;
    int customMegabits = 0; // meaningful for custom only

    static BitRate low() { return {Kind::low, 0}; }
    static BitRate medium() { return {Kind::medium, 0}; }
    static BitRate high() { return {Kind::high, 0}; }
    static BitRate maximum() { return {Kind::maximum, 0}; }
    static BitRate custom(int megabits) { return {Kind::custom, megabits}; }

    std::optional<std::int64_t> bitsPerSecond() const;
    std::string id() const; // "low" … "maximum", "custom-25"
    bool operator==(const BitRate& other) const {
        return kind == other.kind && (kind != Kind::custom || customMegabits == other.customMegabits);
    }
};
std::string_view caseName(BitRate::Kind kind);

enum class VideoResolution { original = 0, sd480p = 1, hd720p = 2, fullHd = 3, uhd4K = 4 };
inline constexpr std::array kAllResolutions{VideoResolution::original, VideoResolution::sd480p,
                                            VideoResolution::hd720p, VideoResolution::fullHd,
                                            VideoResolution::uhd4K};
std::string_view caseName(VideoResolution resolution);
std::optional<VideoResolution> resolutionFromRaw(int raw);
// A stable list key: the raw value's decimal text.
std::string id(VideoResolution resolution);

enum class FileTypes { mp4, mov };
inline constexpr std::array kAllFileTypes{FileTypes::mp4, FileTypes::mov};
std::string_view rawValue(FileTypes type); // also the case name
std::optional<FileTypes> fileTypeFromRaw(std::string_view raw);
std::string_view id(FileTypes type); // the file extension with its dot: ".mp4"

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

// The output frame for a resolution: `original` (or none) keeps the source
// (1920 x 1080 without one); a box without a usable source is the box; else
// the source scaled (up or down) to fit the box, turned for portrait
// sources, each side rounded to an even number of at least 2.
Size renderSize(std::optional<VideoResolution> resolution, std::optional<Size> sourceSize);

} // namespace velisto::ExportConfig

namespace velisto::json {

template <>
struct Coding<ExportConfig::Codec> {
    static Json encode(ExportConfig::Codec value);
    static Expected<ExportConfig::Codec> decode(const Json& value);
};
template <>
struct Coding<ExportConfig::FileTypes> {
    static Json encode(ExportConfig::FileTypes value);
    static Expected<ExportConfig::FileTypes> decode(const Json& value);
};
template <>
struct Coding<ExportConfig::VideoResolution> {
    static Json encode(ExportConfig::VideoResolution value);
    static Expected<ExportConfig::VideoResolution> decode(const Json& value);
};
// {"high":{}} or {"custom":{"_0":25}}.
template <>
struct Coding<ExportConfig::BitRate> {
    static Json encode(const ExportConfig::BitRate& value);
    static Expected<ExportConfig::BitRate> decode(const Json& value);
};

} // namespace velisto::json
