// Pictures in colour spaces other than the engine's, made with LittleCMS
// from a real photo and published profiles, open and export with the
// photo's colours.

#include "ImageTestSupport.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "support/TestHome.h"
#include "support/TestIccProfiles.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <libheif/heif.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace velisto {

namespace {

namespace fs = std::filesystem;

const fs::path kColord = "/usr/share/color/icc/colord";
const fs::path kFreeProfiles = "/usr/share/color/icc";
const fs::path kGhostscript = "/usr/share/color/icc/ghostscript";

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
struct TransformFree {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Transform = std::unique_ptr<void, TransformFree>;

Profile openProfile(const std::vector<std::uint8_t>& bytes) {
    return Profile(cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
}

// A picture of `channels` float samples a pixel through LittleCMS, in the
// way photo editors convert (relative colorimetric, black point
// compensation).
std::vector<float> transform(const std::vector<float>& in, const std::vector<std::uint8_t>& from,
                             cmsUInt32Number inFormat, const std::vector<std::uint8_t>& to,
                             cmsUInt32Number outFormat) {
    const Profile source = openProfile(from), target = openProfile(to);
    EXPECT_TRUE(source && target);
    const Transform t(cmsCreateTransform(source.get(), inFormat, target.get(), outFormat,
                                         INTENT_RELATIVE_COLORIMETRIC,
                                         cmsFLAGS_NOCACHE | cmsFLAGS_BLACKPOINTCOMPENSATION));
    EXPECT_TRUE(t);
    const std::size_t pixels = in.size() / T_CHANNELS(inFormat);
    std::vector<float> out(pixels * T_CHANNELS(outFormat));
    if (t)
        cmsDoTransform(t.get(), in.data(), out.data(), static_cast<cmsUInt32Number>(pixels));
    return out;
}

std::vector<std::uint8_t> ours(ColorSpaceId id) {
    return *imageio::iccProfile(id);
}

// The coffee photo as sRGB RGB floats.
struct Photo {
    int width = 0, height = 0;
    std::vector<float> rgb;
};

const Photo& photo() {
    static const Photo p = [] {
        auto source = ImageSource::open(fs::path(VELISTO_FIXTURES_DIR) / "photos" / "coffee.jpg");
        EXPECT_TRUE(source);
        auto pixels = source->decode({.format = PixelFormat::RGBAFloat});
        EXPECT_TRUE(pixels);
        Photo out{pixels->width(), pixels->height(), {}};
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                for (int c = 0; c < 3; ++c)
                    out.rgb.push_back(pixels->row<float>(y)[4 * x + c]);
        return out;
    }();
    return p;
}

PixelBuffer srgbPicture(const Photo& photo) {
    auto pixels = PixelBuffer::make(PixelFormat::RGBAFloat, photo.width, photo.height, ColorSpaceId::SRGB);
    EXPECT_TRUE(pixels);
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x) {
            float* p = pixels->row<float>(y) + 4 * x;
            std::copy_n(photo.rgb.data() + 3 * (static_cast<std::size_t>(y) * photo.width + x), 3, p);
            p[3] = 1.0f;
        }
    return std::move(*pixels);
}

// Writes float samples at `bits` with an embedded profile, as another app
// would.
void writeFile(const fs::path& path, int width, int height, int channels, const std::vector<float>& samples,
               int bits, const std::vector<std::uint8_t>& profile) {
    if (path.extension() == ".heic") {
        // libheif's own encoder keeps the PNG's profile, as phones' do.
        fs::path png = path;
        png.replace_extension(".png");
        writeFile(png, width, height, channels, samples, 16, profile);
        const std::string command = "heif-enc -q 100 -p chroma=444 -b " + std::to_string(bits) + " -o '" +
                                    path.string() + "' '" + png.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        return;
    }
    auto out = OIIO::ImageOutput::create(path.string());
    ASSERT_TRUE(out);
    OIIO::ImageSpec spec(width, height, channels,
                         bits == 16 ? OIIO::TypeDesc::UINT16 : OIIO::TypeDesc::UINT8);
    spec.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, static_cast<int>(profile.size())),
                   profile.data());
    // A camera's or a raw developer's finest JPEG.
    if (path.extension() == ".jpg") {
        spec.attribute("CompressionQuality", 100);
        spec.attribute("jpeg:subsampling", "4:4:4");
    }
    if (channels == 4)
        spec.attribute("tiff:ColorSpace", "CMYK");
    ASSERT_TRUE(out->open(path.string(), spec)) << out->geterror();
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::FLOAT, samples.data())) << out->geterror();
    ASSERT_TRUE(out->close());
}

// A file's pixels as sRGB through its own embedded profile, read by
// OpenImageIO and converted by LittleCMS: what a colour-managed viewer shows.
// A file without one is sRGB when `untagged` allows it.
std::vector<float> heicAsViewerShows(const fs::path& path);

std::vector<float> asViewerShows(const fs::path& path, bool untagged = false) {
    if (path.extension() == ".heic")
        return heicAsViewerShows(path);
    auto in = OIIO::ImageInput::open(path.string());
    EXPECT_TRUE(in);
    if (!in)
        return {};
    const OIIO::ImageSpec& spec = in->spec();
    std::vector<float> rgb(static_cast<std::size_t>(spec.width) * spec.height * 3);
    EXPECT_TRUE(in->read_image(0, 0, 0, 3, OIIO::TypeDesc::FLOAT, rgb.data()));
    const OIIO::ParamValue* icc = spec.find_attribute("ICCProfile");
    if (!icc && untagged)
        return rgb;
    EXPECT_TRUE(icc);
    if (!icc)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(icc->data());
    const std::vector<std::uint8_t> profile(bytes, bytes + icc->type().size());
    return transform(rgb, profile, TYPE_RGB_FLT, ours(ColorSpaceId::SRGB), TYPE_RGB_FLT);
}

// The same for a HEIC, through libheif: its ICC profile, else the sRGB its
// colour description names.
std::vector<float> heicAsViewerShows(const fs::path& path) {
    heif_context* context = heif_context_alloc();
    std::vector<float> rgb;
    std::vector<std::uint8_t> profile = ours(ColorSpaceId::SRGB);
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    if (heif_context_read_from_file(context, path.c_str(), nullptr).code == heif_error_Ok &&
        heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok &&
        heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RRGGBB_LE, nullptr)
                .code == heif_error_Ok) {
        if (const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle); size > 0) {
            profile.resize(size);
            heif_image_handle_get_raw_color_profile(handle, profile.data());
        }
        int stride = 0;
        const std::uint8_t* plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
        const int w = heif_image_get_width(image, heif_channel_interleaved);
        const int h = heif_image_get_height(image, heif_channel_interleaved);
        const float top = static_cast<float>(
            (1 << heif_image_get_bits_per_pixel_range(image, heif_channel_interleaved)) - 1);
        for (int y = 0; y < h; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint16_t*>(plane + static_cast<std::size_t>(y) * stride);
            for (int i = 0; i < 3 * w; ++i)
                rgb.push_back(static_cast<float>(row[i]) / top);
        }
    }
    heif_image_release(image);
    heif_image_handle_release(handle);
    heif_context_free(context);
    EXPECT_FALSE(rgb.empty()) << path;
    return transform(rgb, profile, TYPE_RGB_FLT, ours(ColorSpaceId::SRGB), TYPE_RGB_FLT);
}

// Decoded pixels as sRGB floats, through our profile of their space.
std::vector<float> asSrgb(const PixelBuffer& pixels) {
    std::vector<float> rgb;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(test::sample(pixels, x, y, c));
    if (pixels.colorSpace() == ColorSpaceId::SRGB)
        return rgb;
    return transform(rgb, ours(pixels.colorSpace()), TYPE_RGB_FLT, ours(ColorSpaceId::SRGB), TYPE_RGB_FLT);
}

struct Difference {
    double mean = 0, p99 = 0, max = 0; // in 1/255
};

Difference difference(const std::vector<float>& a, const std::vector<float>& b) {
    EXPECT_EQ(a.size(), b.size());
    std::vector<double> d(std::min(a.size(), b.size()));
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = std::abs(static_cast<double>(a[i]) - b[i]) * 255.0;
    if (d.empty())
        return {1e9, 1e9, 1e9};
    Difference out;
    for (double v : d)
        out.mean += v / static_cast<double>(d.size());
    std::ranges::sort(d);
    out.p99 = d[d.size() * 99 / 100];
    out.max = d.back();
    return out;
}

struct Bound {
    double mean, p99; // in 1/255
};

void expectWithin(const Difference& d, const Bound& bound, const char* what) {
    EXPECT_LE(d.mean, bound.mean) << what;
    EXPECT_LE(d.p99, bound.p99) << what;
}

struct FileKind {
    const char* name;
    ImageFileFormat format;
    int bits;
    // From the original, what the file holds of it: the rounding of 16 bits,
    // or 8 bits of a wide space and a JPEG's compression.
    Bound file;
    // An export against the sRGB photo exported the same way: a JPEG export
    // subsamples its colour once more, in another space.
    Bound exported;
};

// The decoder hands over the file's samples, so a picture shows as
// LittleCMS makes the file out: within 16-bit rounding, or for 8-bit files
// within the fixed point of LittleCMS's fused 8-bit conversion.
constexpr Bound kAsLittleCms{0.02, 0.1};
constexpr Bound kAsLittleCmsFrom8Bits{0.05, 0.25};
constexpr FileKind kPng16{"png16", ImageFileFormat::PNG, 16, {0.05, 0.1}, {0.05, 0.1}};
constexpr FileKind kTiff16{"tiff16", ImageFileFormat::TIFF, 16, {0.05, 0.1}, {0.05, 0.1}};
constexpr FileKind kJpeg{"jpeg", ImageFileFormat::JPEG, 8, {1.25, 5.0}, {1.5, 8.0}};
constexpr FileKind kHeic10{"heic10", ImageFileFormat::HEIC, 10, {1.0, 4.0}, {1.0, 8.0}};

struct ConversionCase {
    std::string name;
    fs::path profile;
    FileKind kind;
    ColorSpaceId opensIn;
    // The profile is none of the engine's spaces.
    bool converted = true;
};

class ForeignSpacePhoto : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ForeignSpacePhoto, OpensAndExportsWithTheOriginalColours) {
    const ConversionCase& c = GetParam();
    const Photo& original = photo();
    const auto profile = fileBytes(c.profile);
    ASSERT_FALSE(profile.empty()) << c.profile << " (scripts/setup installs it)";
    const fs::path dir = test::makeTempDir(c.name);
    const fs::path path = dir / (std::string("photo.") + std::string(fileExtension(c.kind.format)));
    writeFile(path, original.width, original.height, 3,
              transform(original.rgb, ours(ColorSpaceId::SRGB), TYPE_RGB_FLT, profile, TYPE_RGB_FLT),
              c.kind.bits, profile);

    auto source = ImageSource::open(path);
    ASSERT_TRUE(source) << source.error().detail;
    EXPECT_EQ(source->info().colorSpace, c.opensIn);
    EXPECT_EQ(source->info().colorConverted, c.converted);
    auto pixels = source->decode();
    ASSERT_TRUE(pixels) << pixels.error().detail;
    EXPECT_EQ(pixels->colorSpace(), c.opensIn);
    const std::vector<float> shownRgb = asSrgb(*pixels);
    expectWithin(difference(shownRgb, asViewerShows(path)),
                 c.kind.bits == 8 ? kAsLittleCmsFrom8Bits : kAsLittleCms, "against LittleCMS");
    const Difference shown = difference(shownRgb, original.rgb);
    expectWithin(shown, c.kind.file, "against the original");

    // As the app exports them: a space the engine chose narrows to what
    // the pixels need.
    const ImageWriteOptions options{.format = c.kind.format,
                                    .quality = 1.0,
                                    .bitsPerComponent = c.kind.bits,
                                    .smallestColorSpace = c.converted};
    const fs::path exported = dir / (std::string("export.") + std::string(fileExtension(c.kind.format)));
    ASSERT_TRUE(writeImage(*pixels, exported, options));
    const fs::path reference = dir / (std::string("srgb.") + std::string(fileExtension(c.kind.format)));
    ASSERT_TRUE(writeImage(srgbPicture(original), reference, options));
    const Difference written = difference(asViewerShows(exported), asViewerShows(reference));
    expectWithin(written, c.kind.exported, "export");
    std::printf(
        "[ figures  ] %-22s shown mean %.2f p99 %.2f max %.1f; exported mean %.2f p99 %.2f max %.1f (/255)\n",
        c.name.c_str(), shown.mean, shown.p99, shown.max, written.mean, written.p99, written.max);

    // Thumbnails come from the same conversion.
    auto thumbnail = source->thumbnail(40);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->colorSpace(), c.opensIn);
}

std::vector<ConversionCase> conversionCases() {
    struct Space {
        const char* name;
        fs::path profile;
        ColorSpaceId opensIn;
        bool converted = true;
    };
    const Space spaces[] = {
        {"adobeRgb", kColord / "AdobeRGB1998.icc", ColorSpaceId::Rec2020},
        {"proPhotoRgb", kColord / "ProPhotoRGB.icc", ColorSpaceId::Rec2020},
        {"wideGamutRgb", kColord / "WideGamutRGB.icc", ColorSpaceId::Rec2020},
        {"eciRgbV2", kColord / "ECI-RGBv2.icc", ColorSpaceId::Rec2020},
        {"bruceRgb", kColord / "BruceRGB.icc", ColorSpaceId::DisplayP3},
        {"appleRgb", kColord / "AppleRGB.icc", ColorSpaceId::DisplayP3},
        {"palRgb", kColord / "PAL-RGB.icc", ColorSpaceId::DisplayP3},
        {"compatibleWithAdobeRgb", kFreeProfiles / "compatibleWithAdobeRGB1998.icc", ColorSpaceId::Rec2020},
        {"lStarRgb", kFreeProfiles / "LStar-RGB.icc", ColorSpaceId::Rec2020},
        {"colordRec709", kColord / "Rec709.icc", ColorSpaceId::Rec709, false},
        // colord's sRGB has curves of its own: converted, into sRGB.
        {"colordSrgb", kColord / "sRGB.icc", ColorSpaceId::SRGB},
    };
    std::vector<ConversionCase> out;
    for (const Space& s : spaces)
        for (const FileKind& kind : {kPng16, kTiff16, kJpeg, kHeic10})
            out.push_back({std::string(s.name) + "_" + kind.name, s.profile, kind, s.opensIn, s.converted});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Profiles, ForeignSpacePhoto, ::testing::ValuesIn(conversionCases()),
                         [](const auto& info) { return info.param.name; });

// The photo saved in Adobe RGB, ProPhoto RGB and Wide Gamut RGB (as a
// camera's finest JPEG and as a 10-bit HEIC) opens in Rec. 2020; exported
// in every format at 8 bits, and HEIC at 10, each file is written in sRGB,
// which holds all of the photo's colours, and shows as the sRGB photo
// exported the same way does.
struct WideExportCase {
    std::string name;
    fs::path profile;
    FileKind kind;
    Bound exported;
};

class WideSpaceExport : public ::testing::TestWithParam<WideExportCase> {};

TEST_P(WideSpaceExport, EveryFormatBelowSixteenBitsShowsThePhotosColours) {
    const WideExportCase& c = GetParam();
    const Photo& original = photo();
    const auto profile = fileBytes(c.profile);
    ASSERT_FALSE(profile.empty()) << c.profile << " (scripts/setup installs it)";
    const fs::path dir = test::makeTempDir(c.name);
    const fs::path path = dir / (std::string("photo.") + std::string(fileExtension(c.kind.format)));
    writeFile(path, original.width, original.height, 3,
              transform(original.rgb, ours(ColorSpaceId::SRGB), TYPE_RGB_FLT, profile, TYPE_RGB_FLT),
              c.kind.bits, profile);
    auto source = ImageSource::open(path);
    ASSERT_TRUE(source) << source.error().detail;
    ASSERT_TRUE(source->info().colorConverted);
    auto pixels = source->decode();
    ASSERT_TRUE(pixels) << pixels.error().detail;
    ASSERT_EQ(pixels->colorSpace(), ColorSpaceId::Rec2020);

    struct Export {
        const char* name;
        ImageFileFormat format;
        int bits;
    };
    for (const Export e :
         {Export{"jpeg", ImageFileFormat::JPEG, 8}, Export{"heic8", ImageFileFormat::HEIC, 8},
          Export{"heic10", ImageFileFormat::HEIC, 10}, Export{"png8", ImageFileFormat::PNG, 8},
          Export{"tiff8", ImageFileFormat::TIFF, 8}}) {
        const std::string extension(fileExtension(e.format));
        const fs::path exported = dir / (std::string(e.name) + "-export." + extension);
        const fs::path reference = dir / (std::string(e.name) + "-srgb." + extension);
        ImageWriteOptions options{.format = e.format, .quality = 1.0, .bitsPerComponent = e.bits};
        ASSERT_TRUE(writeImage(srgbPicture(original), reference, options));
        options.smallestColorSpace = true;
        ASSERT_TRUE(writeImage(*pixels, exported, options)) << e.name;
        auto file = ImageSource::open(exported);
        ASSERT_TRUE(file) << file.error().detail;
        EXPECT_EQ(file->info().colorSpace, ColorSpaceId::SRGB) << e.name;

        const std::vector<float> shown = asViewerShows(exported);
        const Difference written = difference(shown, asViewerShows(reference));
        const Difference fromOriginal = difference(shown, original.rgb);
        const Difference referenceFromOriginal = difference(asViewerShows(reference), original.rgb);
        std::printf(
            "[ figures  ] %-20s as %-6s against the sRGB photo's export: mean %.2f p99 %.2f max %.1f; "
            "against the original: mean %.2f p99 %.2f (the sRGB photo's export: %.2f %.2f) (/255)\n",
            c.name.c_str(), e.name, written.mean, written.p99, written.max, fromOriginal.mean,
            fromOriginal.p99, referenceFromOriginal.mean, referenceFromOriginal.p99);
        expectWithin(written, c.exported, e.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, WideSpaceExport,
    ::testing::Values(WideExportCase{"adobeRgb_jpeg", kColord / "AdobeRGB1998.icc", kJpeg, {1.0, 4.0}},
                      WideExportCase{"adobeRgb_heic10", kColord / "AdobeRGB1998.icc", kHeic10, {1.0, 4.0}},
                      // The file itself holds 1.06 and 4.7 of the photo, as
                      // LittleCMS reads it too: 8 bits of ProPhoto's wide
                      // steps (0.45 and 1.5 without compression) and a JPEG's
                      // rounding in them, which the same JPEG of the sRGB
                      // photo keeps within 0.1 and 2.
                      WideExportCase{"proPhotoRgb_jpeg", kColord / "ProPhotoRGB.icc", kJpeg, {1.1, 5.0}},
                      WideExportCase{"proPhotoRgb_heic10", kColord / "ProPhotoRGB.icc", kHeic10, {1.0, 4.0}},
                      WideExportCase{"wideGamutRgb_jpeg", kColord / "WideGamutRGB.icc", kJpeg, {1.0, 4.0}},
                      WideExportCase{
                          "wideGamutRgb_heic10", kColord / "WideGamutRGB.icc", kHeic10, {1.0, 4.0}}),
    [](const auto& info) { return info.param.name; });

// LittleCMS's own JPEG converter from one profile to another, at its best
// quality.
void jpgicc(const fs::path& from, const fs::path& to, const std::string& profiles) {
    const std::string command =
        "jpgicc -t1 -b -q100 " + profiles + " '" + from.string() + "' '" + to.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << " (scripts/setup installs liblcms2-utils)";
}

// A CMYK JPEG (Ghostscript's press profile, embedded, as a prepress tool
// writes it) opens with the colours LittleCMS gives its inks, not those of
// an inversion of them.
TEST(CmykPhoto, OpensWithTheColoursOfItsProfile) {
    const fs::path dir = test::makeTempDir("cmyk");
    const fs::path photoPath = fs::path(VELISTO_FIXTURES_DIR) / "photos" / "coffee.jpg";
    jpgicc(photoPath, dir / "cmyk.jpg", "-e -o" + (kGhostscript / "default_cmyk.icc").string());
    jpgicc(dir / "cmyk.jpg", dir / "srgb.jpg", "");

    auto source = ImageSource::open(dir / "cmyk.jpg");
    ASSERT_TRUE(source) << source.error().detail;
    EXPECT_FALSE(source->info().hasAlpha);
    auto pixels = source->decode();
    ASSERT_TRUE(pixels) << pixels.error().detail;
    EXPECT_EQ(pixels->width(), 600);
    const Difference d = difference(asSrgb(*pixels), asViewerShows(dir / "srgb.jpg", true));
    std::printf("[ figures  ] cmyk jpeg against jpgicc: mean %.2f p99 %.2f max %.1f (/255)\n", d.mean, d.p99,
                d.max);
    // jpgicc's own JPEG of the result compresses once more.
    expectWithin(d, {1.0, 4.0}, "against jpgicc");
    for (int y = 0; y < pixels->height(); y += 37)
        EXPECT_EQ(test::sample(*pixels, 5, y, 3), 1.0f) << "opaque";

    // A thumbnail and an 8-bit decode go the same way.
    auto small = source->thumbnail(100);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 100);
    auto bytes = source->decode({.format = PixelFormat::RGBA8});
    ASSERT_TRUE(bytes);
    expectWithin(difference(asSrgb(*bytes), asSrgb(*pixels)), {0.5, 2.5}, "8 against 16 bits");
}

// The same for a CMYK TIFF, made and read back by LittleCMS's tificc.
TEST(CmykPhoto, TiffOpensWithTheColoursOfItsProfile) {
    const fs::path dir = test::makeTempDir("cmyk-tiff");
    const Photo& original = photo();
    writeFile(dir / "rgb.tif", original.width, original.height, 3, original.rgb, 8, ours(ColorSpaceId::SRGB));
    const auto tificc = [](const std::string& arguments) {
        const std::string command = "tificc -t1 -b " + arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command << " (scripts/setup installs liblcms2-utils)";
    };
    tificc("-e -o" + (kGhostscript / "default_cmyk.icc").string() + " '" + (dir / "rgb.tif").string() +
           "' '" + (dir / "cmyk.tif").string() + "'");
    tificc("'" + (dir / "cmyk.tif").string() + "' '" + (dir / "srgb.tif").string() + "'");

    auto source = ImageSource::open(dir / "cmyk.tif");
    ASSERT_TRUE(source) << source.error().detail;
    EXPECT_FALSE(source->info().hasAlpha);
    auto pixels = source->decode();
    ASSERT_TRUE(pixels) << pixels.error().detail;
    const Difference d = difference(asSrgb(*pixels), asViewerShows(dir / "srgb.tif", true));
    std::printf("[ figures  ] cmyk tiff against tificc: mean %.2f p99 %.2f max %.1f (/255)\n", d.mean, d.p99,
                d.max);
    expectWithin(d, {0.5, 2.0}, "against tificc");
    for (int y = 0; y < pixels->height(); y += 37)
        EXPECT_EQ(test::sample(*pixels, 5, y, 3), 1.0f) << "opaque";
    auto small = source->thumbnail(100);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 100);
    expectWithin(difference(asSrgb(*small), asSrgb(*source->decode({.maxPixelSize = 100}))), {0.01, 0.01},
                 "thumbnail");
}

// A grey photo with a grey profile (an L* curve) shows as LittleCMS makes it.
TEST(GreyPhoto, OpensThroughItsProfile) {
    const fs::path dir = test::makeTempDir("grey");
    const auto profile = fileBytes(kFreeProfiles / "Gray-CIE_L.icc");
    ASSERT_FALSE(profile.empty());
    std::vector<float> grey;
    const Photo& original = photo();
    for (std::size_t i = 0; i < original.rgb.size(); i += 3)
        grey.push_back(original.rgb[i + 1]);
    for (const char* name : {"grey.png", "grey.jpg"}) {
        writeFile(dir / name, original.width, original.height, 1, grey,
                  std::string(name).ends_with("png") ? 16 : 8, profile);
        auto source = ImageSource::open(dir / name);
        ASSERT_TRUE(source) << source.error().detail;
        EXPECT_EQ(source->info().colorSpace, ColorSpaceId::SRGB);
        auto pixels = source->decode();
        ASSERT_TRUE(pixels);
        // The file's own samples, through LittleCMS.
        auto in = OIIO::ImageInput::open((dir / name).string());
        ASSERT_TRUE(in);
        std::vector<float> stored(grey.size());
        ASSERT_TRUE(in->read_image(0, 0, 0, 1, OIIO::TypeDesc::FLOAT, stored.data()));
        const auto expected =
            transform(stored, profile, TYPE_GRAY_FLT, ours(ColorSpaceId::SRGB), TYPE_RGB_FLT);
        expectWithin(difference(asSrgb(*pixels), expected), {0.05, 0.5}, name);
    }
}

// --- PNG colour chunks --------------------------------------------------------

void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(v >> shift));
}

void putChunk(std::string& png, const char* type, const std::string& body) {
    putU32(png, static_cast<std::uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    png += typed;
    putU32(png, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A 16-bit RGB PNG described by cHRM and gAMA alone, as older writers made
// them; `chrm` is white, red, green, blue (x, y) times 100000.
void writeChunkPng(const fs::path& path, int width, int height, const std::vector<float>& rgb,
                   const std::array<std::uint32_t, 8>& chrm, std::uint32_t gama) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x10\x02\0\0\0", 5); // 16 bits, RGB
    putChunk(png, "IHDR", header);
    std::string chunk;
    for (std::uint32_t v : chrm)
        putU32(chunk, v);
    putChunk(png, "cHRM", chunk);
    chunk.clear();
    putU32(chunk, gama);
    putChunk(png, "gAMA", chunk);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int i = 0; i < 3 * width; ++i) {
            const auto v = static_cast<std::uint16_t>(std::lround(
                std::clamp(rgb[static_cast<std::size_t>(y) * 3 * width + i], 0.0f, 1.0f) * 65535.0f));
            raw.push_back(static_cast<char>(v >> 8));
            raw.push_back(static_cast<char>(v & 0xFF));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                       reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size())),
              Z_OK);
    packed.resize(packedSize);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    test::writeBytes(path, png);
}

struct ChunkCase {
    const char* name;
    std::array<std::uint32_t, 8> chrm;
    std::uint32_t gama;
    ColorSpaceId opensIn;
};

class PngColourChunks : public ::testing::TestWithParam<ChunkCase> {};

// The photo converted into the space the chunks describe opens with the
// photo's colours.
TEST_P(PngColourChunks, DescribeThePicturesSpace) {
    const ChunkCase& c = GetParam();
    const auto& v = c.chrm;
    const cmsCIExyY white{v[0] / 1e5, v[1] / 1e5, 1.0};
    const cmsCIExyYTRIPLE primaries{
        {v[2] / 1e5, v[3] / 1e5, 1.0}, {v[4] / 1e5, v[5] / 1e5, 1.0}, {v[6] / 1e5, v[7] / 1e5, 1.0}};
    const double srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* curve = c.gama == 45455 ? cmsBuildParametricToneCurve(nullptr, 4, srgbCurve)
                                          : cmsBuildGamma(nullptr, 1e5 / c.gama);
    const std::vector<std::uint8_t> profile = test::iccBytes(test::rgbProfile(primaries, curve, white).get());
    cmsFreeToneCurve(curve);
    ASSERT_FALSE(profile.empty());

    const Photo& original = photo();
    const fs::path path = test::makeTempDir(c.name) / "chunks.png";
    writeChunkPng(path, original.width, original.height,
                  transform(original.rgb, ours(ColorSpaceId::SRGB), TYPE_RGB_FLT, profile, TYPE_RGB_FLT), v,
                  c.gama);
    auto source = ImageSource::open(path);
    ASSERT_TRUE(source) << source.error().detail;
    EXPECT_EQ(source->info().colorSpace, c.opensIn);
    auto pixels = source->decode();
    ASSERT_TRUE(pixels) << pixels.error().detail;
    expectWithin(difference(asSrgb(*pixels), original.rgb), {0.05, 0.1}, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, PngColourChunks,
    ::testing::Values(
        // Adobe RGB's primaries and gamma (563/256).
        ChunkCase{"adobeRgb",
                  {31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000},
                  45471,
                  ColorSpaceId::Rec2020},
        // What libpng writes for sRGB.
        ChunkCase{
            "libpngSrgb", {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}, 45455, ColorSpaceId::SRGB},
        // sRGB's primaries on a gamma of 1.8.
        ChunkCase{
            "gamma18", {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}, 55556, ColorSpaceId::SRGB}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace velisto
