#include "Features/VideoDetails/Export/ExportConfig.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velisto::ExportConfig {
namespace {

template <class E, std::size_t N>
std::optional<E> findByName(const std::array<std::pair<E, std::string_view>, N>& table,
                            std::string_view name) {
    for (const auto& [value, text] : table) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [entry, text] : table) {
        if (entry == value) {
            return text;
        }
    }
    return {};
}

constexpr std::array<std::pair<Codec, std::string_view>, 4> kCodecNames{{
    {Codec::hevc, "hevc"},
    {Codec::h264, "h264"},
    {Codec::proRes422, "proRes422"},
    {Codec::proRes4444, "proRes4444"},
}};

constexpr std::array<std::pair<FileTypes, std::string_view>, 2> kFileTypeNames{{
    {FileTypes::mp4, "mp4"},
    {FileTypes::mov, "mov"},
}};

constexpr std::array<std::pair<BitRate::Kind, std::string_view>, 5> kBitRateNames{{
    {BitRate::Kind::low, "low"},
    {BitRate::Kind::medium, "medium"},
    {BitRate::Kind::high, "high"},
    {BitRate::Kind::maximum, "maximum"},
    {BitRate::Kind::custom, "custom"},
}};

constexpr std::array<std::pair<VideoResolution, std::string_view>, 5> kResolutionNames{{
    {VideoResolution::original, "original"},
    {VideoResolution::sd480p, "sd480p"},
    {VideoResolution::hd720p, "hd720p"},
    {VideoResolution::fullHd, "fullHd"},
    {VideoResolution::uhd4K, "uhd4K"},
}};

constexpr std::int64_t kMegabit = 1'000'000;
constexpr int kMaxCustomMegabits = 100;

// Landscape boxes; `original` has none.
std::optional<Size> box(VideoResolution resolution) {
    switch (resolution) {
    case VideoResolution::original:
        return std::nullopt;
    case VideoResolution::sd480p:
        return Size{854, 480};
    case VideoResolution::hd720p:
        return Size{1280, 720};
    case VideoResolution::fullHd:
        return Size{1920, 1080};
    case VideoResolution::uhd4K:
        return Size{3840, 2160};
    }
    return std::nullopt;
}

double evenSide(double scaled) {
    return std::max(2.0, std::round(scaled / 2) * 2);
}

} // namespace

std::string_view rawValue(Codec codec) {
    return nameOf(kCodecNames, codec);
}
std::optional<Codec> codecFromRaw(std::string_view raw) {
    return findByName(kCodecNames, raw);
}
bool isProRes(Codec codec) {
    return codec == Codec::proRes422 || codec == Codec::proRes4444;
}

std::string_view caseName(BitRate::Kind kind) {
    return nameOf(kBitRateNames, kind);
}

std::optional<std::int64_t> BitRate::bitsPerSecond() const {
    switch (kind) {
    case Kind::low:
        return 8 * kMegabit;
    case Kind::medium:
        return 16 * kMegabit;
    case Kind::high:
        return 35 * kMegabit;
    case Kind::maximum:
        return 100 * kMegabit;
    case Kind::custom:
        if (customMegabits <= 0) {
            return std::nullopt;
        }
        return std::min(customMegabits, kMaxCustomMegabits) * kMegabit;
    }
    return std::nullopt;
}

std::string BitRate::id() const {
    if (kind == Kind::custom) {
        return "custom-" + std::to_string(customMegabits);
    }
    return std::string(caseName(kind));
}

std::string_view caseName(VideoResolution resolution) {
    return nameOf(kResolutionNames, resolution);
}

std::optional<VideoResolution> resolutionFromRaw(int raw) {
    if (raw < 0 || raw >= static_cast<int>(kAllResolutions.size())) {
        return std::nullopt;
    }
    return static_cast<VideoResolution>(raw);
}

std::string id(VideoResolution resolution) {
    return std::to_string(static_cast<int>(resolution));
}

std::string_view rawValue(FileTypes type) {
    return nameOf(kFileTypeNames, type);
}
std::optional<FileTypes> fileTypeFromRaw(std::string_view raw) {
    return findByName(kFileTypeNames, raw);
}
std::string_view id(FileTypes type) {
    return type == FileTypes::mov ? ".mov" : ".mp4";
}

Size renderSize(std::optional<VideoResolution> resolution, std::optional<Size> sourceSize) {
    const std::optional<Size> target = resolution ? box(*resolution) : std::nullopt;
    if (!target) {
        return sourceSize.value_or(Size{1920, 1080});
    }
    // Written so that NaN sides fail the test too.
    if (!sourceSize || !(sourceSize->width > 0) || !(sourceSize->height > 0)) {
        return *target;
    }
    const double w = sourceSize->width;
    const double h = sourceSize->height;
    const double scale = w < h ? std::min(target->height / w, target->width / h)
                               : std::min(target->width / w, target->height / h);
    if (!std::isfinite(scale * w) || !std::isfinite(scale * h)) {
        return *target; // an infinite source side has no fitted size
    }
    return {evenSide(scale * w), evenSide(scale * h)};
}

} // namespace velisto::ExportConfig

namespace velisto::json {

using namespace ExportConfig;

Json Coding<Codec>::encode(Codec value) {
    return std::string(rawValue(value));
}
Expected<Codec> Coding<Codec>::decode(const Json& value) {
    return decodeCase<Codec, std::string>(value, "Codec",
                                          [](const std::string& raw) { return codecFromRaw(raw); });
}

Json Coding<FileTypes>::encode(FileTypes value) {
    return std::string(rawValue(value));
}
Expected<FileTypes> Coding<FileTypes>::decode(const Json& value) {
    return decodeCase<FileTypes, std::string>(value, "FileTypes",
                                              [](const std::string& raw) { return fileTypeFromRaw(raw); });
}

Json Coding<VideoResolution>::encode(VideoResolution value) {
    return static_cast<int>(value);
}
Expected<VideoResolution> Coding<VideoResolution>::decode(const Json& value) {
    return decodeCase<VideoResolution, int>(value, "VideoResolution",
                                            [](int raw) { return resolutionFromRaw(raw); });
}

Json Coding<BitRate>::encode(const BitRate& value) {
    Json payload = Json::object();
    if (value.kind == BitRate::Kind::custom) {
        payload["_0"] = value.customMegabits;
    }
    return singleKeyObject(caseName(value.kind), std::move(payload));
}

Expected<BitRate> Coding<BitRate>::decode(const Json& value) {
    VELISTO_JSON_TRY(found, caseKey(value, {"low", "medium", "high", "maximum", "custom"}));
    const Json& inner = *found.value;
    if (auto isObject = expectObject(inner); !isObject) {
        return std::unexpected(underKey(std::move(isObject.error()), found.key));
    }
    const BitRate::Kind kind = *findByName(kBitRateNames, found.key);
    if (kind != BitRate::Kind::custom) {
        return BitRate{kind, 0};
    }
    auto megabits = required<int>(inner, "_0");
    if (!megabits) {
        return std::unexpected(underKey(std::move(megabits.error()), found.key));
    }
    return BitRate::custom(*megabits);
}

} // namespace velisto::json
