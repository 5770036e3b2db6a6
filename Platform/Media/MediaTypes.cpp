#include "Platform/Media/MediaTypes.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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

} // namespace velisto
