#include "ImageTestSupport.h"
#include "ProfileContainers.h"

#include "Platform/ImageIO/ImageIOError.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/Internal/EmbeddedIcc.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "support/TestHome.h"

#include "support/TestIccProfiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <tuple>

namespace velisto {

namespace {

std::string srgbProfile() {
    const auto bytes = *imageio::iccProfile(ColorSpaceId::SRGB);
    return {bytes.begin(), bytes.end()};
}

// Our sRGB profile with its copyright tag renamed to a signature no library
// knows and that tag's first text record pointed far past the profile.
std::string privateTagProfile() {
    std::string p = srgbProfile();
    const auto entry = p.find("cprt", 128);
    p.replace(entry, 4, "zq9x");
    std::size_t at = 0;
    for (int i = 4; i < 8; ++i)
        at = at << 8 | static_cast<unsigned char>(p[entry + i]);
    p.replace(at + 24, 4, std::string("\x20\x00\x00\x30", 4));
    return p;
}

struct TiffCase {
    const char* name;
    std::vector<test::TiffProfileEntry> profiles;
    bool sound;
};

class TiffProfiles : public ::testing::TestWithParam<TiffCase> {};

// Every profile entry a TIFF decoder could take is checked, not only the
// first, and one too large to hold is not passed over as absent.
TEST_P(TiffProfiles, AreCheckedWhereverTheDecoderLooks) {
    const TiffCase& c = GetParam();
    const auto path = test::makeTempDir(c.name) / "profile.tif";
    test::writeBytes(path, test::tiffWithProfiles(c.profiles));
    const auto checked = imageio::checkEmbeddedProfile(path, ImageFileFormat::TIFF);
    EXPECT_EQ(checked.has_value(), c.sound);
    if (!checked) {
        EXPECT_EQ(checked.error().description, "The image has a damaged colour profile.");
    }
    // The app opens the sound ones.
    EXPECT_EQ(ImageSource::open(path).has_value(), c.sound);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TiffProfiles,
    ::testing::Values(TiffCase{"sound", {{srgbProfile()}}, true}, TiffCase{"none", {}, true},
                      TiffCase{"privateTag", {{privateTagProfile()}}, false},
                      TiffCase{"soundThenDamaged", {{srgbProfile()}, {privateTagProfile()}}, false},
                      // 80 MB declared in a file of a few hundred bytes.
                      TiffCase{"pastTheSizeAnyProfileHas", {{srgbProfile(), 80u << 20}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The app refuses the file with the damaged-profile message, at the check
// and when it opens it.
void expectRefused(const std::filesystem::path& path, ImageFileFormat format) {
    constexpr const char* kMessage = "The image has a damaged colour profile.";
    const auto checked = imageio::checkEmbeddedProfile(path, format);
    ASSERT_FALSE(checked.has_value());
    EXPECT_EQ(checked.error().description, kMessage);
    const auto opened = ImageSource::open(path);
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error().description, kMessage);
    EXPECT_EQ(opened.error().code, static_cast<int>(ImageIOErrorCode::CorruptFile));
}

std::size_t tagAt(const std::string& p, const char* sig) {
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(p[at + i]);
        return v;
    };
    for (std::size_t entry = 132; entry < 132 + 12 * u32(128); entry += 12)
        if (p.compare(entry, 4, sig) == 0)
            return u32(entry + 4);
    ADD_FAILURE() << "no tag " << sig;
    return 0;
}

// Our Display P3 profile whose description (a localised text of one
// record) claims a string far longer than the profile.
std::string descriptionPastTheProfile() {
    const auto ours = *imageio::iccProfile(ColorSpaceId::DisplayP3);
    std::string p(ours.begin(), ours.end());
    const std::size_t desc = tagAt(p, "desc");
    EXPECT_EQ(p.compare(desc, 4, "mluc"), 0);
    p.replace(desc + 20, 4, std::string("\x7F\xFF\xFF\xF0", 4));
    return p;
}

// A zlib stream of `size` zero bytes, deflated a piece at a time.
std::string zeroStream(std::size_t size) {
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 1), Z_OK);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const std::size_t piece = std::min(size, zeros.size());
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = static_cast<uInt>(piece);
        size -= piece;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            status = deflate(&z, size == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

struct PngCase {
    const char* name;
    std::function<std::string()> bytes;
    bool sound;
};

class PngProfiles : public ::testing::TestWithParam<PngCase> {};

// The iCCP chunk is inflated and checked before OpenImageIO, which decodes
// the profile's records as it opens the file, sees it.
TEST_P(PngProfiles, AreCheckedBeforeTheDecoderReadsThem) {
    const PngCase& c = GetParam();
    const auto path = test::makeTempDir(c.name) / "profile.png";
    test::writeBytes(path, c.bytes());
    if (c.sound) {
        EXPECT_TRUE(imageio::checkEmbeddedProfile(path, ImageFileFormat::PNG).has_value());
        EXPECT_TRUE(ImageSource::open(path).has_value());
    } else {
        expectRefused(path, ImageFileFormat::PNG);
    }
}

std::string srgbStream() {
    return test::zlibStream(srgbProfile());
}

INSTANTIATE_TEST_SUITE_P(
    Files, PngProfiles,
    ::testing::Values(
        PngCase{"sound", [] { return test::pngWithProfile(srgbProfile()); }, true},
        PngCase{"none", [] { return test::pngWithIccpChunks({}); }, true},
        PngCase{"descriptionRecordPastTheProfile", [] { return test::pngWithProfile(descriptionPastTheProfile()); },
                false},
        PngCase{"privateTag", [] { return test::pngWithProfile(privateTagProfile()); }, false},
        // libpng reads only the chunks before the pixels.
        PngCase{"damagedAfterThePixels",
                [] {
                    std::string png = test::pngWithIccpChunks({});
                    png.insert(png.size() - 12, test::pngChunk("iCCP", test::iccpData(test::zlibStream(
                                                                               descriptionPastTheProfile()))));
                    return png;
                },
                true},
        // However many chunks come first.
        PngCase{"damagedAfterManyChunks",
                [] {
                    std::string png = test::pngWithProfile(descriptionPastTheProfile());
                    std::string chunks;
                    for (int i = 0; i < 20000; ++i)
                        chunks += test::pngChunk("prVt", "");
                    return png.insert(png.find("iCCP") - 4, chunks);
                },
                false},
        PngCase{"twoProfiles",
                [] { return test::pngWithIccpChunks({test::iccpData(srgbStream()), test::iccpData(srgbStream())}); },
                false},
        // A first block of the reserved type.
        PngCase{"brokenStream",
                [] {
                    std::string stream = srgbStream();
                    stream[2] = '\xFF';
                    return test::pngWithIccpChunks({test::iccpData(stream)});
                },
                false},
        PngCase{"streamCutShort",
                [] {
                    const std::string stream = srgbStream();
                    return test::pngWithIccpChunks({test::iccpData(stream.substr(0, stream.size() / 2))});
                },
                false},
        // A few tens of kilobytes that inflate past the size any profile has.
        PngCase{"streamPastTheLargestProfile",
                [] { return test::pngWithIccpChunks({test::iccpData(zeroStream((64u << 20) + 1))}); }, false},
        PngCase{"notZlib",
                [] { return test::pngWithIccpChunks({std::string("ICC profile\0\x01", 13) + srgbStream()}); },
                false},
        PngCase{"noKeyword", [] { return test::pngWithIccpChunks({std::string("\0\0", 2) + srgbStream()}); },
                false},
        PngCase{"keywordWithoutEnd",
                [] { return test::pngWithIccpChunks({std::string(100, 'k') + srgbStream()}); }, false},
        // The file ends inside the profile's chunk.
        PngCase{"chunkCutShort",
                [] {
                    const std::string png = test::pngWithProfile(srgbProfile());
                    return png.substr(0, png.find("iCCP") + 200);
                },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- degenerate profiles --------------------------------------------------------

std::string saved(cmsHPROFILE profile) {
    const test::IccProfile owned(profile);
    const auto bytes = test::iccBytes(profile);
    EXPECT_FALSE(bytes.empty());
    return {bytes.begin(), bytes.end()};
}

struct CurveFree {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
using Curve = std::unique_ptr<cmsToneCurve, CurveFree>;

Curve zeroCurve() {
    constexpr cmsUInt16Number kZeros[2] = {0, 0};
    return Curve(cmsBuildTabulatedToneCurve16(nullptr, 2, kZeros));
}

// LittleCMS's sRGB with its colorants replaced by `colorants(red, green, blue)`.
std::string srgbWithColorants(const std::function<void(cmsCIEXYZ&, cmsCIEXYZ&, cmsCIEXYZ&)>& colorants) {
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    cmsCIEXYZ rgb[3];
    const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    for (int i = 0; i < 3; ++i)
        rgb[i] = *static_cast<const cmsCIEXYZ*>(cmsReadTag(h, tags[i]));
    colorants(rgb[0], rgb[1], rgb[2]);
    for (int i = 0; i < 3; ++i)
        cmsWriteTag(h, tags[i], &rgb[i]);
    return saved(h);
}

// An output profile of CMYK whose table gives mid grey for every ink.
std::string flatCmykTable() {
    cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
    // Version 2 keeps a table alone (its 'mft2' type).
    cmsSetProfileVersion(h, 2.1);
    cmsSetDeviceClass(h, cmsSigOutputClass);
    cmsSetColorSpace(h, cmsSigCmykData);
    cmsSetPCS(h, cmsSigLabData);
    // Each of the 2^4 corners of the grid: L* 50, a* and b* 0.
    const std::vector<cmsUInt16Number> grid(16 * 3, 0x8000);
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
    cmsPipelineInsertStage(lut, cmsAT_BEGIN, cmsStageAllocCLut16bit(nullptr, 2, 4, 3, grid.data()));
    cmsWriteTag(h, cmsSigAToB0Tag, lut);
    cmsPipelineFree(lut);
    return saved(h);
}

struct DegenerateCase {
    const char* name;
    std::function<std::string()> bytes;
};

const DegenerateCase kDegenerate[] = {
    {"allZeroCurves", [] { return saved(test::rgbProfile(test::kSrgbPrimaries, zeroCurve().get()).release()); }},
    // x^0: every value to 1.
    {"zeroGamma", [] { return saved(test::rgbProfile(test::kSrgbPrimaries, 0.0).release()); }},
    {"oneZeroCurve",
     [] {
         const Curve gamma(cmsBuildGamma(nullptr, 2.2));
         const Curve zero = zeroCurve();
         cmsToneCurve* curves[3] = {gamma.get(), zero.get(), gamma.get()};
         return saved(cmsCreateRGBProfile(&test::kIccD65, &test::kSrgbPrimaries, curves));
     }},
    {"singularMatrix", [] { return srgbWithColorants([](auto& r, auto& g, auto&) { g = r; }); }},
    {"zeroColorants", [] { return srgbWithColorants([](auto& r, auto& g, auto& b) { r = g = b = {0, 0, 0}; }); }},
    {"flatGrey", [] { return saved(cmsCreateGrayProfile(cmsD50_xyY(), zeroCurve().get())); }},
    {"flatCmykTable", flatCmykTable},
};

struct Container {
    const char* name;
    ImageFileFormat format;
    std::string (*wrap)(const std::string& profile);
};

const Container kContainers[] = {
    {"Jpeg", ImageFileFormat::JPEG, [](const std::string& p) { return test::jpegWithProfile(test::plainJpeg(), p); }},
    {"Png", ImageFileFormat::PNG, [](const std::string& p) { return test::pngWithProfile(p); }},
    {"Tiff", ImageFileFormat::TIFF, [](const std::string& p) { return test::tiffWithProfiles({{p}}); }},
};

std::filesystem::path inContainer(const std::string& caseName, const Container& container,
                                  const std::string& profile) {
    const auto path = test::makeTempDir(caseName) /
                      ("profile." + std::string(fileExtension(container.format)));
    test::writeBytes(path, container.wrap(profile));
    return path;
}

class DegenerateProfile : public ::testing::TestWithParam<std::tuple<DegenerateCase, Container>> {};

// A profile whose curves map everything to one value, or whose matrix
// cannot be inverted, would turn the picture into one flat colour (or fold
// its colours together): it reads as damaged, in every file that carries it.
TEST_P(DegenerateProfile, ReadsAsDamaged) {
    const auto& [c, container] = GetParam();
    const std::string profile = c.bytes();
    const std::vector<std::uint8_t> bytes(profile.begin(), profile.end());
    EXPECT_FALSE(imageio::isSoundIccProfile(bytes));
    // Handed over by a decoder (libheif's), it is set aside.
    const imageio::SourceColor color = imageio::sourceColorFromIcc(bytes);
    EXPECT_EQ(color.space, ColorSpaceId::SRGB);
    EXPECT_EQ(color.conversion, nullptr);
    expectRefused(inContainer(c.name, container, profile), container.format);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DegenerateProfile,
                         ::testing::Combine(::testing::ValuesIn(kDegenerate), ::testing::ValuesIn(kContainers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// Profiles as systems ship them (colord, icc-profiles-free, Ghostscript):
// RGB of every gamut, grey, CMYK tables, a matrix with its red and green
// swapped, and profiles of no picture's kind, which pictures set aside.
constexpr const char* kSystemProfiles[] = {
    "colord/sRGB.icc",           "colord/AdobeRGB1998.icc",       "colord/ProPhotoRGB.icc",
    "colord/Rec709.icc",         "colord/WideGamutRGB.icc",       "colord/BestRGB.icc",
    "colord/AppleRGB.icc",       "colord/SwappedRedAndGreen.icc", "compatibleWithAdobeRGB1998.icc",
    "LStar-RGB.icc",             "CineonLog_M.icc",               "Gray.icc",
    "Gray-CIE_L.icc",            "ghostscript/sgray.icc",         "ghostscript/default_cmyk.icc",
    "ghostscript/ps_cmyk.icc",   "ghostscript/scrgb.icc",         "ghostscript/rommrgb.icc",
    "ghostscript/gray_to_k.icc", "LCMSLABI.ICM",                  "ITULab.icc",
    "CineLogCurve.icc",
};

class SystemProfile : public ::testing::TestWithParam<std::tuple<const char*, Container>> {};

TEST_P(SystemProfile, StaysSound) {
    const auto& [name, container] = GetParam();
    const std::filesystem::path path = std::filesystem::path("/usr/share/color/icc") / name;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not installed";
    const std::string profile = test::readBytes(path);
    EXPECT_TRUE(imageio::isSoundIccProfile(std::vector<std::uint8_t>(profile.begin(), profile.end())));
    const auto file = inContainer("system", container, profile);
    EXPECT_TRUE(imageio::checkEmbeddedProfile(file, container.format).has_value());
    EXPECT_TRUE(ImageSource::open(file).has_value());
}

INSTANTIATE_TEST_SUITE_P(Profiles, SystemProfile,
                         ::testing::Combine(::testing::ValuesIn(kSystemProfiles), ::testing::ValuesIn(kContainers)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                             return name + std::get<1>(info.param).name;
                         });

} // namespace

} // namespace velisto
