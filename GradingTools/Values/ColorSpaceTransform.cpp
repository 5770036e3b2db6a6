#include "GradingTools/Values/ColorSpaceTransform.h"

#include "GradingTools/Values/EnumCoding.h"
#include "TuCommon/Localization.h"

#include <array>

namespace velisto {
namespace {

using ColorSpace = payload::ColorSpaceTransform::ColorSpace;
using Gamma = payload::ColorSpaceTransform::Gamma;

struct SpaceRow {
    std::string_view raw;
    std::string_view title;
    int shaderIndex;
};

// In declaration order; the shader codes follow an order of their own.
constexpr SpaceRow colorSpaceRows[] = {
    {"timeline", "Use Timeline", 13},
    {"acesAP0", "ACES (AP0)", 0},
    {"acesAP1", "ACES (AP1)", 1},
    {"appleWideGamutRGB", "Apple Wide Gamut RGB", 2},
    {"appleWideGamut2", "Apple Wide Gamut 2", 15},
    {"arriWideGamut3", "ARRI Wide Gamut 3", 3},
    {"arriWideGamut4", "ARRI Wide Gamut 4", 4},
    {"daVinciWideGamut", "DaVinci Wide Gamut", 5},
    {"djiDGamut", "DJI D-Gamut", 16},
    {"fujiFGamut", "Fuji F-Gamut", 6},
    {"redWideGamutRGB", "REDWideGamutRGB", 7},
    {"sonySGamut3Cine", "Sony S-Gamut3.Cine", 8},
    {"p3DCI", "P3-DCI", 9},
    {"p3D60", "P3-D60", 10},
    {"p3D65", "P3-D65", 11},
    {"rec2020", "Rec.2020", 12},
    {"rec709", "Rec.709", 13},
    {"xyz", "XYZ (CIE)", 14},
};

struct GammaRow {
    std::string_view raw;
    std::string_view title;
    int shaderIndex;
    bool isLog;
};

constexpr GammaRow gammaRows[] = {
    {"timeline", "Use Timeline", 12, false},
    {"acescc", "ACEScc", 0, true},
    {"acescct", "ACEScct", 1, true},
    {"appleLog", "Apple Log", 2, true},
    {"arriLogC3", "ARRI LogC3", 3, true},
    {"arriLogC4", "ARRI LogC4", 4, true},
    {"daVinciIntermediate", "DaVinci Intermediate", 5, true},
    {"djiDLog", "DJI D-Log", 16, true},
    {"fujiFLog", "Fuji F-Log", 6, true},
    {"fujiFLog2", "Fuji F-Log2", 7, true},
    {"gamma22", "Gamma 2.2", 8, false},
    {"gamma24", "Gamma 2.4", 9, false},
    {"gamma26", "Gamma 2.6", 10, false},
    {"insta360ILog", "Insta360 I-Log", 17, true},
    {"linear", "Linear", 11, false},
    {"rec709", "Rec.709", 12, false},
    {"redLog3G10", "RED Log3G10", 13, true},
    {"sonySLog3", "Sony S-Log3", 14, true},
    {"sRGB", "sRGB", 15, false},
};

static_assert(std::size(colorSpaceRows) == caseIndex(ColorSpace::xyz) + 1);
static_assert(std::size(gammaRows) == caseIndex(Gamma::sRGB) + 1);

template <class E, std::size_t N, class Row>
constexpr auto entriesOf(const Row (&rows)[N]) {
    std::array<EnumEntry<E, std::string_view>, N> entries{};
    for (std::size_t i = 0; i < N; ++i) {
        entries[i] = {static_cast<E>(i), rows[i].raw};
    }
    return entries;
}

constexpr auto colorSpaceEntries = entriesOf<ColorSpace>(colorSpaceRows);
constexpr auto gammaEntries = entriesOf<Gamma>(gammaRows);

// In field order. The input and output entries are required; a missing
// timeline reads as rec709 (the members' initial values); "toneMapping" is
// written only when pinned.
using Transform = payload::ColorSpaceTransform;
constexpr auto transformKeys = std::tuple{json::key("inputColorSpace", &Transform::inputColorSpace),
                                          json::key("inputGamma", &Transform::inputGamma),
                                          json::key("outputColorSpace", &Transform::outputColorSpace),
                                          json::key("outputGamma", &Transform::outputGamma),
                                          json::keyOr("timelineColorSpace", &Transform::timelineColorSpace),
                                          json::keyOr("timelineGamma", &Transform::timelineGamma),
                                          json::key("toneMapping", &Transform::toneMapping)};

} // namespace

std::span<const EnumEntry<ColorSpace, std::string_view>> EnumTraits<ColorSpace>::entries() {
    return colorSpaceEntries;
}

std::span<const EnumEntry<Gamma, std::string_view>> EnumTraits<Gamma>::entries() {
    return gammaEntries;
}

template <>
Expected<payload::ColorSpaceTransform> fromJson<payload::ColorSpaceTransform>(const Json& value) {
    if (auto isObject = json::expectObject(value); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    payload::ColorSpaceTransform decoded;
    if (auto read = json::readKeys(value, decoded, transformKeys); !read) {
        return std::unexpected(std::move(read.error()));
    }
    return decoded;
}

namespace payload {

bool ColorSpaceTransform::isToneMappingEnabled() const {
    if (toneMapping) {
        return *toneMapping;
    }
    return isLog(resolved(inputGamma, timelineGamma));
}

bool ColorSpaceTransform::isActive() const {
    return (inputColorSpace != ColorSpace::timeline && inputColorSpace != timelineColorSpace) ||
           (inputGamma != Gamma::timeline && inputGamma != timelineGamma) ||
           (outputColorSpace != ColorSpace::timeline && outputColorSpace != timelineColorSpace) ||
           (outputGamma != Gamma::timeline && outputGamma != timelineGamma) ||
           timelineGamma != Gamma::rec709 || timelineColorSpace != ColorSpace::rec709;
}

std::string title(ColorSpace space) {
    return localized(colorSpaceRows[caseIndex(space)].title);
}

std::string title(Gamma gamma) {
    return localized(gammaRows[caseIndex(gamma)].title);
}

int shaderIndex(ColorSpace space) {
    return colorSpaceRows[caseIndex(space)].shaderIndex;
}

int shaderIndex(Gamma gamma) {
    return gammaRows[caseIndex(gamma)].shaderIndex;
}

bool isLog(Gamma gamma) {
    return gammaRows[caseIndex(gamma)].isLog;
}

Json toJson(const ColorSpaceTransform& value) {
    Json object = Json::object();
    json::writeKeys(object, value, transformKeys);
    return object;
}

} // namespace payload
} // namespace velisto
