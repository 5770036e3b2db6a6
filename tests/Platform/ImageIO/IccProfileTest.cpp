#include "Platform/ImageIO/Internal/IccProfile.h"
#include "support/TestIccProfiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace velisto {

namespace {

using Xyz = std::array<double, 3>;

struct ProfileCase {
    ColorSpaceId id;
    const char* description;
    Xyz red, green, blue;
    // The curve as LittleCMS names parametric types: 1 is a pure gamma, 4 the
    // ICC type 3 curve of sRGB and BT.709 (gamma, a, b, c, d).
    int curveType;
    std::array<double, 5> curve;
};

constexpr std::array<double, 5> kLinear{1.0, 0, 0, 0, 0};
constexpr std::array<double, 5> kSrgbCurve{2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
constexpr std::array<double, 5> kRec709Curve{1.0 / 0.45, 1.0 / 1.099, 0.099 / 1.099, 1.0 / 4.5, 0.081};
constexpr Xyz kSrgbR{0.436035, 0.222488, 0.013916}, kSrgbG{0.385117, 0.716904, 0.097061},
    kSrgbB{0.143051, 0.060608, 0.713913};
constexpr Xyz kP3R{0.515121, 0.241196, -0.001053}, kP3G{0.291977, 0.692245, 0.041885},
    kP3B{0.157104, 0.066574, 0.784073};
constexpr Xyz k2020R{0.673477, 0.279037, -0.001938}, k2020G{0.165665, 0.675339, 0.029984},
    k2020B{0.125046, 0.045609, 0.796860};

// The D50-adapted colorants and curves of the profiles files have carried
// so far: a new profile writer must keep them.
constexpr ProfileCase kProfiles[] = {
    {ColorSpaceId::SRGB, "sRGB", kSrgbR, kSrgbG, kSrgbB, 4, kSrgbCurve},
    {ColorSpaceId::LinearSRGB, "Linear sRGB", kSrgbR, kSrgbG, kSrgbB, 1, kLinear},
    {ColorSpaceId::DisplayP3, "Display P3", kP3R, kP3G, kP3B, 4, kSrgbCurve},
    {ColorSpaceId::LinearDisplayP3, "Linear Display P3", kP3R, kP3G, kP3B, 1, kLinear},
    {ColorSpaceId::Rec709, "Rec. 709", kSrgbR, kSrgbG, kSrgbB, 4, kRec709Curve},
    {ColorSpaceId::Rec2020, "Rec. 2020", k2020R, k2020G, k2020B, 4, kRec709Curve},
    {ColorSpaceId::LinearRec2020, "Linear Rec. 2020", k2020R, k2020G, k2020B, 1, kLinear},
};

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// One step of an s15Fixed16 number, and a little more for rounding.
constexpr double kFixedStep = 1.5 / 65536.0;

void expectXyz(cmsHPROFILE profile, cmsTagSignature sig, const Xyz& expected, const char* what) {
    const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, sig));
    ASSERT_NE(xyz, nullptr) << what;
    EXPECT_NEAR(xyz->X, expected[0], kFixedStep) << what;
    EXPECT_NEAR(xyz->Y, expected[1], kFixedStep) << what;
    EXPECT_NEAR(xyz->Z, expected[2], kFixedStep) << what;
}

class EmbeddedProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(EmbeddedProfile, KeepsItsColorantsWhitePointAndCurves) {
    const ProfileCase& c = GetParam();
    const auto bytes = imageio::iccProfile(c.id);
    ASSERT_TRUE(bytes);
    const Profile profile(cmsOpenProfileFromMem(bytes->data(), static_cast<cmsUInt32Number>(bytes->size())));
    ASSERT_TRUE(profile);
    cmsHPROFILE h = profile.get();
    EXPECT_GE(cmsGetProfileVersion(h), 4.0);
    EXPECT_EQ(cmsGetDeviceClass(h), cmsSigDisplayClass);
    EXPECT_EQ(cmsGetColorSpace(h), cmsSigRgbData);
    EXPECT_EQ(cmsGetPCS(h), cmsSigXYZData);
    char description[64] = {};
    cmsGetProfileInfoASCII(h, cmsInfoDescription, "en", "US", description, sizeof description);
    EXPECT_STREQ(description, c.description);
    EXPECT_TRUE(cmsIsTag(h, cmsSigCopyrightTag));

    expectXyz(h, cmsSigMediaWhitePointTag, {0.964203, 1.0, 0.824905}, "white point");
    expectXyz(h, cmsSigRedColorantTag, c.red, "red");
    expectXyz(h, cmsSigGreenColorantTag, c.green, "green");
    expectXyz(h, cmsSigBlueColorantTag, c.blue, "blue");
    // Bradford from D65 to the D50 connection space.
    const auto* chad = static_cast<const double*>(cmsReadTag(h, cmsSigChromaticAdaptationTag));
    ASSERT_NE(chad, nullptr);
    constexpr double kBradford[9] = {1.047882,  0.022919,  -0.050217, 0.029587, 0.990479,
                                     -0.017075, -0.009247, 0.015076,  0.751678};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(chad[i], kBradford[i], kFixedStep) << "chad " << i;

    for (cmsTagSignature sig : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(h, sig));
        ASSERT_NE(curve, nullptr);
        ASSERT_EQ(cmsGetToneCurveParametricType(curve), c.curveType);
        const double* params = cmsGetToneCurveParams(curve);
        for (int i = 0; i < (c.curveType == 1 ? 1 : 5); ++i)
            EXPECT_NEAR(params[i], c.curve[i], kFixedStep) << "curve parameter " << i;
    }
    // And the profile reads back as the space it was made for.
    EXPECT_EQ(imageio::colorSpaceFromIcc(*bytes), c.id);
    EXPECT_TRUE(imageio::isSoundIccProfile(*bytes));
}

INSTANTIATE_TEST_SUITE_P(Spaces, EmbeddedProfile, ::testing::ValuesIn(kProfiles), [](const auto& info) {
    std::string name(colorSpaceName(info.param.id));
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

TEST(EmbeddedProfile, HdrTransfersHaveNone) {
    EXPECT_FALSE(imageio::iccProfile(ColorSpaceId::Rec2020HLG));
    EXPECT_FALSE(imageio::iccProfile(ColorSpaceId::Rec2020PQ));
}

// --- profiles from elsewhere -------------------------------------------------

std::vector<std::uint8_t> saved(cmsHPROFILE h) {
    const test::IccProfile owned(h);
    std::vector<std::uint8_t> bytes = test::iccBytes(h);
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

void describe(cmsHPROFILE h, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(h, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

// A matrix profile of other primaries, described by `text`, with a gamma
// curve; version 2 profiles keep their description in a 'desc' tag.
std::vector<std::uint8_t> vendorProfile(const cmsCIExyYTRIPLE& primaries, double gamma, const char* text,
                                        double version = 4.3) {
    cmsCIExyY d65;
    cmsWhitePointFromTemp(&d65, 6504);
    cmsHPROFILE h = test::rgbProfile(primaries, gamma, d65).release();
    cmsSetProfileVersion(h, version);
    describe(h, text);
    return saved(h);
}

constexpr cmsCIExyYTRIPLE kP3{{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}};
constexpr cmsCIExyYTRIPLE k2020{{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}};

struct VendorCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    ColorSpaceId expected;
    bool converted;
};

class ForeignProfile : public ::testing::TestWithParam<VendorCase> {};

// A profile is measured, never read by its name: one of the engine's spaces
// opens as it is, any other is converted into the smallest space that
// holds its colours.
TEST_P(ForeignProfile, IsMeasuredByItsColours) {
    const auto bytes = GetParam().bytes();
    EXPECT_TRUE(imageio::isSoundIccProfile(bytes));
    const imageio::SourceColor color = imageio::sourceColorFromIcc(bytes);
    EXPECT_EQ(color.space, GetParam().expected);
    EXPECT_EQ(color.conversion != nullptr, GetParam().converted);
    if (color.conversion) {
        EXPECT_EQ(color.conversion->target(), color.space);
    }
    EXPECT_EQ(imageio::colorSpaceFromIcc(bytes), GetParam().expected);
}

// A profile of exactly these primaries and white, with LittleCMS's curve.
std::vector<std::uint8_t> exactProfile(const cmsCIExyYTRIPLE& primaries, double gamma, const char* text) {
    cmsHPROFILE h = test::rgbProfile(primaries, gamma).release();
    describe(h, text);
    return saved(h);
}

INSTANTIATE_TEST_SUITE_P(
    Vendors, ForeignProfile,
    ::testing::Values(
        VendorCase{"builtInSrgb", [] { return saved(cmsCreate_sRGBProfile()); }, ColorSpaceId::SRGB, false},
        VendorCase{"linearP3", [] { return exactProfile(kP3, 1.0, "Monitor"); },
                   ColorSpaceId::LinearDisplayP3, false},
        VendorCase{"linearSrgb", [] { return exactProfile(test::kSrgbPrimaries, 1.0, "scene linear"); },
                   ColorSpaceId::LinearSRGB, false},
        VendorCase{"linear2020", [] { return exactProfile(k2020, 1.0, "Camera"); },
                   ColorSpaceId::LinearRec2020, false},
        // P3 primaries on another curve: P3 holds them.
        VendorCase{"p3Gamma22", [] { return vendorProfile(kP3, 2.2, "Monitor"); }, ColorSpaceId::DisplayP3,
                   true},
        VendorCase{"rec2020Gamma24", [] { return vendorProfile(k2020, 2.4, "Camera"); },
                   ColorSpaceId::Rec2020, true},
        // Names count for nothing: these are sRGB's primaries on gamma 2.2.
        VendorCase{"namedP3", [] { return vendorProfile(test::kSrgbPrimaries, 2.2, "Apple Display P3"); },
                   ColorSpaceId::SRGB, true},
        VendorCase{"named2020Version2",
                   [] { return vendorProfile(test::kSrgbPrimaries, 2.2, "ITU-R BT.2020", 2.1); },
                   ColorSpaceId::SRGB, true},
        VendorCase{"named709", [] { return vendorProfile(test::kSrgbPrimaries, 2.2, "HDTV (Rec. 709)"); },
                   ColorSpaceId::SRGB, true},
        // Adobe RGB's green lies beyond Display P3's.
        VendorCase{"adobeRgb",
                   [] { return vendorProfile(test::kAdobeRgbPrimaries, 2.2, "Adobe RGB (1998)"); },
                   ColorSpaceId::Rec2020, true},
        // Our own profiles under another name are still ours.
        VendorCase{"oursRenamed",
                   [] {
                       const auto ours = *imageio::iccProfile(ColorSpaceId::Rec709);
                       cmsHPROFILE h =
                           cmsOpenProfileFromMem(ours.data(), static_cast<cmsUInt32Number>(ours.size()));
                       describe(h, "Camera");
                       return saved(h);
                   },
                   ColorSpaceId::Rec709, false},
        // A private tag type no library knows is no damage.
        VendorCase{"privateTag",
                   [] {
                       auto bytes = vendorProfile(kP3, 2.2, "Monitor");
                       // Rename the copyright tag's type to one of a vendor's own.
                       const auto at = std::search(bytes.begin() + 128, bytes.end(), "mluc", "mluc" + 4);
                       const auto last = std::find_end(bytes.begin() + 128, bytes.end(), "mluc", "mluc" + 4);
                       EXPECT_NE(at, last);
                       std::memcpy(&*last, "vnd1", 4);
                       return bytes;
                   },
                   ColorSpaceId::DisplayP3, true},
        // As is a private tag signature: the copyright under a vendor's own.
        VendorCase{"privateTagSignature",
                   [] {
                       auto bytes = *imageio::iccProfile(ColorSpaceId::DisplayP3);
                       const std::size_t table = 132;
                       for (std::size_t at = table; at < table + 12 * bytes[131]; at += 12)
                           if (std::memcmp(bytes.data() + at, "cprt", 4) == 0)
                               std::memcpy(bytes.data() + at, "zq9x", 4);
                       return bytes;
                   },
                   ColorSpaceId::DisplayP3, false},
        // Curves of a type no library knows: LittleCMS makes no transform of
        // it, and the picture reads as sRGB.
        VendorCase{"privateCurveType",
                   [] {
                       auto bytes = *imageio::iccProfile(ColorSpaceId::DisplayP3);
                       const auto at = std::search(bytes.begin() + 128, bytes.end(), "para", "para" + 4);
                       EXPECT_NE(at, bytes.end());
                       std::memcpy(&*at, "vnd2", 4);
                       return bytes;
                   },
                   ColorSpaceId::SRGB, false},
        // Lab data is no picture's: ignored.
        VendorCase{"labProfile", [] { return saved(cmsCreateLab4Profile(nullptr)); }, ColorSpaceId::SRGB,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- damaged profiles ----------------------------------------------------------

void put32(std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

std::uint32_t get32(const std::vector<std::uint8_t>& p, std::size_t at) {
    return (std::uint32_t{p[at]} << 24) | (std::uint32_t{p[at + 1]} << 16) | (std::uint32_t{p[at + 2]} << 8) |
           p[at + 3];
}

// The tag table entry of `sig` in our sRGB profile.
std::size_t entryOf(const std::vector<std::uint8_t>& p, const char* sig) {
    for (std::size_t i = 0; i < get32(p, 128); ++i)
        if (std::memcmp(p.data() + 132 + 12 * i, sig, 4) == 0)
            return 132 + 12 * i;
    ADD_FAILURE() << "no tag " << sig;
    return 0;
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

class DamagedProfile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedProfile, IsRefusedAndReadsAsSrgb) {
    auto bytes = *imageio::iccProfile(ColorSpaceId::DisplayP3);
    GetParam().damage(bytes);
    EXPECT_FALSE(imageio::isSoundIccProfile(bytes));
    // Whatever it says, a damaged profile never names a wide space.
    EXPECT_EQ(imageio::colorSpaceFromIcc(bytes), ColorSpaceId::SRGB);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedProfile,
    ::testing::Values(
        DamageCase{"empty", [](auto& p) { p.clear(); }},
        DamageCase{"headerCutShort", [](auto& p) { p.resize(100); }},
        DamageCase{"notAProfile", [](auto& p) { std::memcpy(p.data() + 36, "xxxx", 4); }},
        DamageCase{"declaredSizePastTheBytes",
                   [](auto& p) { put32(p, 0, static_cast<std::uint32_t>(p.size() + 64)); }},
        DamageCase{"cutShortBehindItsSize", [](auto& p) { p.resize(p.size() - 40); }},
        DamageCase{"tagTablePastTheEnd", [](auto& p) { put32(p, 128, 0x10000000); }},
        DamageCase{"tagPastTheEnd",
                   [](auto& p) { put32(p, entryOf(p, "rXYZ") + 4, static_cast<std::uint32_t>(p.size())); }},
        DamageCase{"tagSizeWraps", [](auto& p) { put32(p, entryOf(p, "gXYZ") + 8, 0xFFFFFFF0u); }},
        DamageCase{"descriptionRecordPastItsTag",
                   [](auto& p) { put32(p, get32(p, entryOf(p, "desc") + 4) + 20, 0x20000030); }},
        DamageCase{"descriptionRecordCountPastItsTag",
                   [](auto& p) { put32(p, get32(p, entryOf(p, "desc") + 4) + 8, 0x01000000); }},
        DamageCase{"curveCountPastItsTag",
                   [](auto& p) {
                       // The parametric curve becomes a sampled one of a million entries.
                       const std::size_t at = get32(p, entryOf(p, "rTRC") + 4);
                       std::memcpy(p.data() + at, "curv", 4);
                       put32(p, at + 8, 1000000);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The copyright tag of our Display P3 profile renamed to a signature no
// library knows, its type replaced by `type` (when given): where its
// records point is then up to no reader we use but the file decoders, which
// read every tag. Returns the tag's offset.
std::size_t privateTag(std::vector<std::uint8_t>& p, const char* type = nullptr) {
    const std::size_t entry = entryOf(p, "cprt");
    std::memcpy(p.data() + entry, "zq9x", 4);
    const std::size_t at = get32(p, entry + 4);
    if (type)
        std::memcpy(p.data() + at, type, 4);
    return at;
}

class DamagedPrivateTag : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPrivateTag, IsRefused) {
    auto bytes = *imageio::iccProfile(ColorSpaceId::DisplayP3);
    GetParam().damage(bytes);
    EXPECT_FALSE(imageio::isSoundIccProfile(bytes));
    // A profile handed over by a decoder (libheif's) is measured only once
    // it passes the same check: it reads as plain sRGB, with no conversion.
    const imageio::SourceColor color = imageio::sourceColorFromIcc(bytes);
    EXPECT_EQ(color.space, ColorSpaceId::SRGB);
    EXPECT_EQ(color.conversion, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedPrivateTag,
    ::testing::Values(
        // The first text record's string far past the profile.
        DamageCase{"textRecordPastTheProfile", [](auto& p) { put32(p, privateTag(p) + 24, 0x20000030); }},
        DamageCase{"textRecordLongerThanItsTag", [](auto& p) { put32(p, privateTag(p) + 20, 0x40); }},
        DamageCase{"recordCountPastItsTag", [](auto& p) { put32(p, privateTag(p) + 8, 0x01000000); }},
        DamageCase{"recordSizeNotTwelve", [](auto& p) { put32(p, privateTag(p) + 12, 0xFFFF0000u); }},
        DamageCase{"tagPastTheProfile",
                   [](auto& p) {
                       privateTag(p);
                       put32(p, entryOf(p, "zq9x") + 4, static_cast<std::uint32_t>(p.size() - 2));
                       put32(p, entryOf(p, "zq9x") + 8, 0);
                   }},
        DamageCase{"plainTextShorterThanItsHeader",
                   [](auto& p) {
                       privateTag(p, "text");
                       put32(p, entryOf(p, "zq9x") + 8, 4);
                   }},
        DamageCase{"descriptionPastItsTag", [](auto& p) { put32(p, privateTag(p, "desc") + 8, 0x10000); }},
        DamageCase{"curvePastItsTag", [](auto& p) { put32(p, privateTag(p, "curv") + 8, 0x10000); }},
        DamageCase{"unknownCurveFunction",
                   [](auto& p) {
                       const std::size_t at = privateTag(p, "para");
                       p[at + 8] = 0;
                       p[at + 9] = 9;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace velisto
