#pragma once

// ICC profiles made with LittleCMS, as other apps and cameras embed them, for
// the tests and benchmarks that feed the app pictures in foreign spaces.
// Header-only so that the benchmarks (which do not link GoogleTest) share it.

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace velisto::test {

struct IccProfileClose {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using IccProfile = std::unique_ptr<void, IccProfileClose>;

inline constexpr cmsCIExyY kIccD65{0.3127, 0.3290, 1.0};
inline constexpr cmsCIExyYTRIPLE kSrgbPrimaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
inline constexpr cmsCIExyYTRIPLE kAdobeRgbPrimaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
// Adobe RGB (1998)'s gamma as its own profile writes it.
inline constexpr double kAdobeRgbGamma = 563.0 / 256.0;

// A matrix profile of these primaries and white, the same curve on all three
// channels (the profile keeps its own copy of the curve).
inline IccProfile rgbProfile(const cmsCIExyYTRIPLE& primaries, const cmsToneCurve* curve,
                             const cmsCIExyY& white = kIccD65) {
    cmsToneCurve* curves[3] = {const_cast<cmsToneCurve*>(curve), const_cast<cmsToneCurve*>(curve),
                               const_cast<cmsToneCurve*>(curve)};
    return IccProfile(cmsCreateRGBProfile(&white, &primaries, curves));
}

// The same with a pure gamma curve (1 is linear light).
inline IccProfile rgbProfile(const cmsCIExyYTRIPLE& primaries, double gamma,
                             const cmsCIExyY& white = kIccD65) {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    IccProfile profile = rgbProfile(primaries, curve, white);
    cmsFreeToneCurve(curve);
    return profile;
}

// Adobe RGB (1998) as LittleCMS makes it: its primaries, D65, gamma 563/256.
inline IccProfile adobeRgbProfile() {
    return rgbProfile(kAdobeRgbPrimaries, kAdobeRgbGamma);
}

// The profile as the bytes a file embeds; empty when it cannot be saved.
inline std::vector<std::uint8_t> iccBytes(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    if (!profile || !cmsSaveProfileToMem(profile, nullptr, &size))
        return {};
    std::vector<std::uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
        return {};
    return bytes;
}

inline std::vector<std::uint8_t> adobeRgbIccBytes() {
    return iccBytes(adobeRgbProfile().get());
}

} // namespace velisto::test
