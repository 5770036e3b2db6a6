#include "Platform/Media/MediaTypes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace velisto {

ColorTags rec709ColorTags() {
    return {VideoPrimaries::BT709, VideoTransfer::BT709, VideoMatrix::BT709, false};
}

ColorTags rec2020HlgColorTags() {
    return {VideoPrimaries::BT2020, VideoTransfer::HLG, VideoMatrix::BT2020, false};
}

ColorSpaceId colorSpaceForTags(const ColorTags& tags) {
    switch (tags.transfer) {
    case VideoTransfer::PQ:
        return ColorSpaceId::Rec2020PQ;
    case VideoTransfer::HLG:
        return ColorSpaceId::Rec2020HLG;
    case VideoTransfer::Linear:
        return tags.primaries == VideoPrimaries::BT2020      ? ColorSpaceId::LinearRec2020
               : tags.primaries == VideoPrimaries::DisplayP3 ? ColorSpaceId::LinearDisplayP3
                                                             : ColorSpaceId::LinearSRGB;
    default:
        break;
    }
    switch (tags.primaries) {
    case VideoPrimaries::BT2020:
        return ColorSpaceId::Rec2020;
    case VideoPrimaries::DisplayP3:
        return ColorSpaceId::DisplayP3;
    default:
        return tags.transfer == VideoTransfer::SRGB ? ColorSpaceId::SRGB : ColorSpaceId::Rec709;
    }
}

bool AssetInfo::isHDR() const {
    for (const auto& track : videoTracks)
        if (track.colorTags.isHDR())
            return true;
    return false;
}

std::string formatIso6709(const GeoLocation& location) {
    char text[64];
    std::snprintf(text, sizeof text, "%+09.5f%+010.5f%+.2f/", location.latitude, location.longitude,
                  location.altitude);
    return text;
}

namespace {

// One signed decimal number at the front of `text`; advances past it.
std::optional<double> takeSigned(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return std::nullopt;
    std::size_t end = 1;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
        ++end;
    if (end == 1)
        return std::nullopt;
    double value = 0;
    const auto* first = text.data() + (text.front() == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(first, text.data() + end, value);
    if (ec != std::errc() || ptr != text.data() + end)
        return std::nullopt;
    text.remove_prefix(end);
    return value;
}

} // namespace

std::optional<GeoLocation> parseIso6709(std::string_view text) {
    auto latitude = takeSigned(text);
    auto longitude = takeSigned(text);
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    GeoLocation location{*latitude, *longitude, 0};
    if (auto altitude = takeSigned(text))
        location.altitude = *altitude;
    if (!text.empty() && text.front() != '/' && !text.starts_with("CRS"))
        return std::nullopt;
    return location;
}

std::optional<std::chrono::system_clock::time_point> parseIso8601(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int consumed = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &second, &consumed) < 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::string_view rest = text.substr(static_cast<std::size_t>(consumed));
    double fraction = 0;
    if (!rest.empty() && rest.front() == '.') {
        std::size_t end = 1;
        while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end])))
            ++end;
        std::from_chars(rest.data(), rest.data() + end, fraction);
        rest.remove_prefix(end);
    }
    int offsetMinutes = 0;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        int oh = 0, om = 0;
        const std::string offset(rest.substr(1));
        if (std::sscanf(offset.c_str(), "%2d:%2d", &oh, &om) < 1 &&
            std::sscanf(offset.c_str(), "%2d%2d", &oh, &om) < 1)
            return std::nullopt;
        offsetMinutes = (rest.front() == '-' ? -1 : 1) * (oh * 60 + om);
    } else if (!rest.empty() && rest.front() != 'Z') {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    const std::time_t utc = timegm(&tm) - offsetMinutes * 60;
    return std::chrono::system_clock::from_time_t(utc) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(
               std::chrono::duration<double>(fraction));
}

std::string formatIso8601(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

} // namespace velisto
