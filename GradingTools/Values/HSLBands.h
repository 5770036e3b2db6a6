#pragma once

#include "GradingTools/Values/HSLFilterCore.h"
#include "GradingTools/Values/Json.h"

#include <span>
#include <string>
#include <vector>

namespace velisto {

// A display colour in sRGB, channels and opacity 0 to 1.
struct SRGBColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    bool operator==(const SRGBColor&) const = default;
};

// One HSL band as the editor lists it: an identity, its display colour and
// its shift vector.
struct HSLColorData {
    std::string id;
    SRGBColor color;
    CIVectorCodableWrapper position;

    bool operator==(const HSLColorData&) const = default;
};

// The eight bands in their fixed order (red, orange, yellow, green, aqua,
// blue, purple, magenta), each neutral. Built once per process on first use
// (thread-safe), so the band ids stay the same for the life of the process.
const std::vector<HSLColorData>& hslColors();

// The default bands with the given vectors, as many as both lists have (at
// most eight): same ids and colours, positions replaced.
std::vector<HSLColorData> hslColors(std::span<const CIVectorCodableWrapper> shifts);
// The positions of hslColors(shifts): the shifts cut to their first eight.
std::vector<CIVectorCodableWrapper> hslShifts(std::span<const CIVectorCodableWrapper> shifts);

// {"inputShift": [[h, s, v], ...]}.
Json toJson(const HSLFilterCore& value);
// "inputShift" is required and must be a list of bands. A stored list of
// fewer than eight bands is padded with neutral bands (and logged): the
// eight-band filter reads all eight.
template <>
Expected<HSLFilterCore> fromJson<HSLFilterCore>(const Json& json);

} // namespace velisto
