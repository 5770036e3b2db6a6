#include "Platform/ImageIO/Internal/IccProfile.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace velisto::imageio {

namespace {

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct ContextFree {
    void operator()(cmsContext c) const { cmsDeleteContext(c); }
};
using Context = std::unique_ptr<std::remove_pointer_t<cmsContext>, ContextFree>;

struct CurveFree {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
using Curve = std::unique_ptr<cmsToneCurve, CurveFree>;

constexpr cmsCIExyY kD65{0.3127, 0.3290, 1.0};
constexpr cmsCIExyYTRIPLE kSrgbPrimaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
constexpr cmsCIExyYTRIPLE kP3Primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
constexpr cmsCIExyYTRIPLE kRec2020Primaries{{0.708, 0.292, 1.0}, {0.170, 0.797, 1.0}, {0.131, 0.046, 1.0}};

// LittleCMS parametric curves: type 1 is a pure gamma, type 4 the ICC
// type 3 curve (gamma, a, b, c, d) of IEC 61966-2-1 and of the inverse of
// the BT.709 camera curve.
struct CurveRecipe {
    int type;
    std::array<double, 5> params;
};
constexpr CurveRecipe kLinear{1, {1.0}};
constexpr CurveRecipe kSrgbCurve{4, {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045}};
constexpr CurveRecipe kRec709Curve{4, {1.0 / 0.45, 1.0 / 1.099, 0.099 / 1.099, 1.0 / 4.5, 0.081}};

struct ProfileRecipe {
    cmsCIExyYTRIPLE primaries;
    CurveRecipe curve;
};

std::optional<ProfileRecipe> recipeFor(ColorSpaceId id) {
    switch (id) {
    case ColorSpaceId::SRGB:
        return ProfileRecipe{kSrgbPrimaries, kSrgbCurve};
    case ColorSpaceId::LinearSRGB:
        return ProfileRecipe{kSrgbPrimaries, kLinear};
    case ColorSpaceId::DisplayP3:
        return ProfileRecipe{kP3Primaries, kSrgbCurve};
    case ColorSpaceId::LinearDisplayP3:
        return ProfileRecipe{kP3Primaries, kLinear};
    case ColorSpaceId::Rec709:
        return ProfileRecipe{kSrgbPrimaries, kRec709Curve};
    case ColorSpaceId::Rec2020:
        return ProfileRecipe{kRec2020Primaries, kRec709Curve};
    case ColorSpaceId::LinearRec2020:
        return ProfileRecipe{kRec2020Primaries, kLinear};
    case ColorSpaceId::Rec2020HLG:
    case ColorSpaceId::Rec2020PQ:
        return std::nullopt;
    }
    return std::nullopt;
}

bool writeText(cmsHPROFILE h, cmsTagSignature sig, std::string_view text) {
    std::unique_ptr<cmsMLU, decltype(&cmsMLUfree)> mlu(cmsMLUalloc(cmsGetProfileContextID(h), 1),
                                                       &cmsMLUfree);
    return mlu && cmsMLUsetASCII(mlu.get(), "en", "US", std::string(text).c_str()) &&
           cmsWriteTag(h, sig, mlu.get());
}

std::optional<std::vector<std::uint8_t>> makeProfile(ColorSpaceId id) {
    const auto recipe = recipeFor(id);
    if (!recipe)
        return std::nullopt;
    const Curve curve(cmsBuildParametricToneCurve(nullptr, recipe->curve.type, recipe->curve.params.data()));
    if (!curve)
        return std::nullopt;
    cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
    const Profile profile(cmsCreateRGBProfile(&kD65, &recipe->primaries, curves));
    if (!profile || !writeText(profile.get(), cmsSigProfileDescriptionTag, colorSpaceName(id)) ||
        !writeText(profile.get(), cmsSigCopyrightTag, "No copyright, use freely"))
        return std::nullopt;
    cmsSetProfileVersion(profile.get(), 4.3);
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile.get(), nullptr, &size))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size) || size < 36)
        return std::nullopt;
    // LittleCMS stamps the time of creation; a fixed date keeps the files
    // we write reproducible.
    constexpr std::uint8_t kDate[12] = {0x07, 0xE8, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}; // 2024-01-01 00:00:00
    std::memcpy(bytes.data() + 24, kDate, sizeof kDate);
    return bytes;
}

constexpr std::array kProfileSpaces{
    ColorSpaceId::SRGB,   ColorSpaceId::LinearSRGB, ColorSpaceId::DisplayP3,    ColorSpaceId::LinearDisplayP3,
    ColorSpaceId::Rec709, ColorSpaceId::Rec2020,    ColorSpaceId::LinearRec2020};

// Our profiles are made once; files only ever embed these.
const std::optional<std::vector<std::uint8_t>>& cachedProfile(ColorSpaceId id) {
    static const auto profiles = [] {
        std::array<std::optional<std::vector<std::uint8_t>>, 9> all;
        for (ColorSpaceId space : kProfileSpaces)
            all[static_cast<std::size_t>(space)] = makeProfile(space);
        return all;
    }();
    return profiles[static_cast<std::size_t>(id)];
}

std::uint32_t readU32(std::span<const std::uint8_t> p, std::size_t at) {
    return (std::uint32_t{p[at]} << 24) | (std::uint32_t{p[at + 1]} << 16) | (std::uint32_t{p[at + 2]} << 8) |
           std::uint32_t{p[at + 3]};
}

std::uint16_t readU16(std::span<const std::uint8_t> p, std::size_t at) {
    return static_cast<std::uint16_t>((p[at] << 8) | p[at + 1]);
}

// Whether the records of a tag of one of the types decoders follow (text,
// descriptions, localised text, curves) lie inside the tag, `length` bytes
// at `at`. The decoder takes the type from the tag's first four bytes
// whatever the tag's signature, and reads these records unchecked.
bool tagRecordsInside(std::span<const std::uint8_t> p, std::size_t at, std::uint64_t length) {
    const std::string_view type(reinterpret_cast<const char*>(p.data() + at), 4);
    if (type == "text")
        return length >= 8;
    if (type == "desc")
        return length >= 12 && 12 + std::uint64_t{readU32(p, at + 8)} <= length;
    if (type == "curv")
        return length >= 12 && 12 + 2 * std::uint64_t{readU32(p, at + 8)} <= length;
    if (type == "para") {
        // The parameters of ICC parametric functions 0 to 4.
        constexpr std::array<std::uint64_t, 5> kParameters{1, 3, 4, 5, 7};
        if (length < 12)
            return false;
        const std::uint16_t function = readU16(p, at + 8);
        return function < kParameters.size() && 12 + 4 * kParameters[function] <= length;
    }
    if (type == "mluc") {
        // A count of records of 12 bytes (language, country, length and
        // offset of a string from the tag's start).
        if (length < 16 || readU32(p, at + 12) != 12)
            return false;
        const std::uint64_t records = readU32(p, at + 8);
        if (16 + 12 * records > length)
            return false;
        for (std::uint64_t r = 0; r < records; ++r) {
            const std::size_t record = at + 16 + 12 * r;
            if (std::uint64_t{readU32(p, record + 8)} + readU32(p, record + 4) > length)
                return false;
        }
        return true;
    }
    return true;
}

// Whether every entry of the tag table, known or not, lies inside the
// profile, and the records decoders follow inside their tags. LittleCMS
// skips tags it does not know; the decoders beneath us read them all.
bool recordsInside(std::span<const std::uint8_t> p) {
    if (p.size() < 132)
        return false;
    const std::uint64_t size = readU32(p, 0);
    if (size < 132 || size > p.size())
        return false;
    const std::uint64_t count = readU32(p, 128);
    if (132 + 12 * count > size)
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t entry = 132 + 12 * i;
        const std::uint64_t at = readU32(p, entry + 4);
        const std::uint64_t length = readU32(p, entry + 8);
        // Its type signature is read even from a tag too short to hold one.
        if (at + std::max<std::uint64_t>(length, 4) > size || !tagRecordsInside(p, at, length))
            return false;
    }
    return true;
}

// What LittleCMS reported while reading one profile. An unknown tag or
// tag type (a vendor's private one) is no damage.
struct ReadReport {
    bool damaged = false;
};

void noteError(cmsContext context, cmsUInt32Number code, const char*) {
    if (code != cmsERROR_UNKNOWN_EXTENSION)
        static_cast<ReadReport*>(cmsGetContextUserData(context))->damaged = true;
}

// A profile LittleCMS opened and read every tag of without finding damage,
// with its own context (which the profile uses, so it is freed after it).
struct SoundProfile {
    ReadReport report;
    Context context;
    Profile profile;
};

std::unique_ptr<SoundProfile> openSound(std::span<const std::uint8_t> bytes) {
    // LittleCMS trims a declared size past the bytes and skips tags that lie
    // outside the profile; decoders beneath us trust both, so such a
    // profile is refused here before LittleCMS sees it.
    if (bytes.size() < 132 || std::string_view(reinterpret_cast<const char*>(bytes.data() + 36), 4) != "acsp")
        return nullptr;
    const std::uint32_t declared = readU32(bytes, 0);
    if (declared < 132 || declared > bytes.size())
        return nullptr;
    auto sound = std::make_unique<SoundProfile>();
    sound->context.reset(cmsCreateContext(nullptr, &sound->report));
    if (!sound->context)
        return nullptr;
    cmsSetLogErrorHandlerTHR(sound->context.get(), &noteError);
    sound->profile.reset(cmsOpenProfileFromMemTHR(sound->context.get(), bytes.data(), declared));
    if (!sound->profile || sound->report.damaged)
        return nullptr;
    cmsHPROFILE h = sound->profile.get();
    const cmsInt32Number count = cmsGetTagCount(h);
    if (count < 0 || static_cast<std::uint32_t>(count) != readU32(bytes, 128))
        return nullptr;
    for (cmsInt32Number i = 0; i < count; ++i)
        cmsReadTag(h, cmsGetTagSignature(h, static_cast<cmsUInt32Number>(i)));
    if (sound->report.damaged)
        return nullptr;
    return sound;
}

std::string lowerDescription(cmsHPROFILE h) {
    char text[256] = {};
    if (cmsGetProfileInfoASCII(h, cmsInfoDescription, "en", "US", text, sizeof text) == 0)
        return {};
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// A curve of gamma 1 (within a hundredth).
bool linearCurve(cmsHPROFILE h) {
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(h, cmsSigRedTRCTag));
    return curve && std::abs(cmsEstimateGamma(curve, 0.01) - 1.0) < 0.01;
}

// The D50-adapted colorants match those of our profile of `id`.
bool matchesPrimaries(cmsHPROFILE h, ColorSpaceId id) {
    const auto& ours = cachedProfile(id);
    if (!ours)
        return false;
    const Profile reference(cmsOpenProfileFromMem(ours->data(), static_cast<cmsUInt32Number>(ours->size())));
    if (!reference)
        return false;
    for (cmsTagSignature sig : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
        const auto* found = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, sig));
        const auto* expected = static_cast<const cmsCIEXYZ*>(cmsReadTag(reference.get(), sig));
        if (!found || !expected || std::abs(found->X - expected->X) > 0.01 ||
            std::abs(found->Y - expected->Y) > 0.01 || std::abs(found->Z - expected->Z) > 0.01)
            return false;
    }
    return true;
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

bool isSoundIccProfile(std::span<const std::uint8_t> profile) {
    return recordsInside(profile) && openSound(profile) != nullptr;
}

std::optional<std::vector<std::uint8_t>> iccProfile(ColorSpaceId id) {
    return cachedProfile(id);
}

ColorSpaceId colorSpaceFromIcc(std::span<const std::uint8_t> profile) {
    const auto sound = openSound(profile);
    if (!sound)
        return ColorSpaceId::SRGB;
    cmsHPROFILE h = sound->profile.get();
    const std::string name = lowerDescription(h);
    const bool linear = linearCurve(h);
    // Our own profiles carry colorSpaceName(); others are recognised by the
    // words vendors use, then by their primaries.
    for (ColorSpaceId id : kProfileSpaces) {
        std::string ours(colorSpaceName(id));
        std::ranges::transform(ours, ours.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == ours)
            return id;
    }
    if (contains(name, "p3") || matchesPrimaries(h, ColorSpaceId::DisplayP3))
        return linear ? ColorSpaceId::LinearDisplayP3 : ColorSpaceId::DisplayP3;
    if (contains(name, "2020") || matchesPrimaries(h, ColorSpaceId::Rec2020))
        return linear ? ColorSpaceId::LinearRec2020 : ColorSpaceId::Rec2020;
    if (contains(name, "709"))
        return ColorSpaceId::Rec709;
    if (linear && matchesPrimaries(h, ColorSpaceId::SRGB))
        return ColorSpaceId::LinearSRGB;
    return ColorSpaceId::SRGB;
}

} // namespace velisto::imageio
