/*
 * Maps video colour tags to the engine's colour spaces and converts capture locations to and from
 * ISO 6709 text. The colour choice looks at the transfer function first and at the primaries only
 * where that leaves the space open. The location writer gives every number an explicit sign, and
 * the parser relies on such signs to find where one field ends and the next begins.
 */
#include "Platform/Media/MediaTypes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace velisto {

ColorTags rec709ColorTags() {
    return {VideoPrimaries::BT709, VideoTransfer::BT709, VideoMatrix::BT709, false};
}

ColorTags rec2020HlgColorTags() {
    return {VideoPrimaries::BT2020, VideoTransfer::HLG, VideoMatrix::BT2020, false};
}

ColorSpaceId colorSpaceForTags(const ColorTags& tags) {
    // PQ and HLG settle the space whatever the primaries say, so a PQ stream tagged BT.709 still
    // gives Rec2020PQ.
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
        // BT.601 and unspecified primaries end here as well, and read as Rec709 unless the
        // transfer is sRGB.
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
    // The widths count sign, point and zero padding: latitude 5.5 becomes +05.50000 and longitude
    // 5.5 becomes +005.50000, keeping two and three integer digits.
    std::snprintf(text, sizeof text, "%+09.5f%+010.5f%+.2f/", location.latitude, location.longitude,
                  location.altitude);
    return text;
}

namespace {

// The whole of `text` as a decimal number with an optional sign, or nothing.
std::optional<double> toDouble(std::string_view text) {
    // std::from_chars takes a minus but no plus, so one plus is removed by hand; a second is
    // refused below.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is a failure too: 12a parses as 12 but leaves ptr before the end.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

// Sign, latitude, sign, longitude, and optionally sign, altitude, then "/":
// the fields are cut at the signs after the opening one, the longitude ends
// at the "/" when no altitude follows, and an altitude that is no number
// reads as 0.
std::optional<GeoLocation> parseIso6709(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(space) - first + 1);
    if (text.front() != '+' && text.front() != '-')
        return std::nullopt;
    std::vector<std::size_t> signs;
    // The search starts at 1 because the sign at 0 belongs to the latitude.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == '+' || text[i] == '-')
            signs.push_back(i);
    if (signs.empty())
        return std::nullopt;
    const std::size_t slash = text.find('/');
    // For +48.85837+002.29448+35.00/ the signs are at 9 and 19, so the latitude is characters 0 to
    // 8 and the longitude 9 to 18.
    const std::size_t longitudeEnd =
        signs.size() > 1 ? signs[1] : (slash == std::string_view::npos ? text.size() : slash);
    const auto latitude = toDouble(text.substr(0, signs[0]));
    const auto longitude = toDouble(text.substr(signs[0], longitudeEnd - signs[0]));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    GeoLocation location{*latitude, *longitude, 0};
    if (signs.size() > 1) {
        const std::size_t altitudeEnd = text.find('/', signs[1]);
        location.altitude =
            toDouble(text.substr(signs[1], altitudeEnd == std::string_view::npos ? std::string_view::npos
                                                                                    : altitudeEnd - signs[1]))
                .value_or(0);
    }
    return location;
}

} // namespace velisto
