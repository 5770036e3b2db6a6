#include "ImageTestSupport.h"
#include "ProfileContainers.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/Internal/EmbeddedIcc.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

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

} // namespace

} // namespace velisto
