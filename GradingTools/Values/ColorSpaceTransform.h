#pragma once

#include "GradingTools/Values/Json.h"
#include "GradingTools/Values/RawValueTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velisto::payload {

// The colour space transform around the grade: the primaries and transfer
// function of the source (input), of the delivered image (output) and of the
// timeline that every `timeline` entry stands for. Each space carries a fixed
// shader code, the contract with the transform kernel.
struct ColorSpaceTransform {
    enum class ColorSpace : std::uint8_t {
        timeline,
        acesAP0,
        acesAP1,
        appleWideGamutRGB,
        appleWideGamut2,
        arriWideGamut3,
        arriWideGamut4,
        daVinciWideGamut,
        djiDGamut,
        fujiFGamut,
        redWideGamutRGB,
        sonySGamut3Cine,
        p3DCI,
        p3D60,
        p3D65,
        rec2020,
        rec709,
        xyz,
    };

    enum class Gamma : std::uint8_t {
        timeline,
        acescc,
        acescct,
        appleLog,
        arriLogC3,
        arriLogC4,
        daVinciIntermediate,
        djiDLog,
        fujiFLog,
        fujiFLog2,
        gamma22,
        gamma24,
        gamma26,
        insta360ILog,
        linear,
        rec709,
        redLog3G10,
        sonySLog3,
        sRGB,
    };

    static constexpr float maxInputNits = 10000;
    static constexpr float maxOutputNits = 100;
    static constexpr ColorSpace defaultTimelineColorSpace = ColorSpace::rec709;
    static constexpr Gamma defaultTimelineGamma = Gamma::rec709;

    ColorSpace inputColorSpace = ColorSpace::timeline;
    Gamma inputGamma = Gamma::timeline;
    ColorSpace outputColorSpace = ColorSpace::timeline;
    Gamma outputGamma = Gamma::timeline;
    ColorSpace timelineColorSpace = ColorSpace::rec709;
    Gamma timelineGamma = Gamma::rec709;
    std::optional<bool> toneMapping; // absent: on exactly for a log-encoded input

    bool operator==(const ColorSpaceTransform&) const = default;

    // `entry` itself unless it is `timeline`; then the timeline's entry
    // (resolved once: a timeline entry of `timeline` stays `timeline`).
    static ColorSpace resolved(ColorSpace entry, ColorSpace timeline) {
        return entry == ColorSpace::timeline ? timeline : entry;
    }
    static Gamma resolved(Gamma entry, Gamma timeline) { return entry == Gamma::timeline ? timeline : entry; }

    bool isToneMappingEnabled() const;
    // True when the transform changes the image; tone mapping plays no part.
    bool isActive() const;

    bool isModified() const { return isActive(); }
    bool needsRender() const { return isActive(); }
};

std::string title(ColorSpaceTransform::ColorSpace space);
std::string title(ColorSpaceTransform::Gamma gamma);
// The kernel's code; `timeline` has the code of rec709.
int shaderIndex(ColorSpaceTransform::ColorSpace space);
int shaderIndex(ColorSpaceTransform::Gamma gamma);
bool isLog(ColorSpaceTransform::Gamma gamma);

Json toJson(const ColorSpaceTransform& value);

} // namespace velisto::payload

namespace velisto {

template <>
struct EnumTraits<payload::ColorSpaceTransform::ColorSpace> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<payload::ColorSpaceTransform::ColorSpace, Raw>> entries();
};

template <>
struct EnumTraits<payload::ColorSpaceTransform::Gamma> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<payload::ColorSpaceTransform::Gamma, Raw>> entries();
};

// The four input and output keys are required; a missing timeline reads as
// rec709; an unknown case name fails.
template <>
Expected<payload::ColorSpaceTransform> fromJson<payload::ColorSpaceTransform>(const Json& json);

} // namespace velisto
