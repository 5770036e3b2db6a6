// The HEIC writer converts pictures to Y'CbCr itself, on all cores; the files
// must decode to what libheif's own conversion of the same pixels gives.

#include "ImageTestSupport.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/ImageIO/Internal/HeifHandles.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace velisto {

namespace {

using namespace imageio;

// Each case encodes one synthetic picture twice, once through writeImage and once through a
// reference path built directly on libheif, then decodes both files to 16 bits and compares the
// pixels. Since both paths get the same buffer, depth, alpha choice and top quality, a large
// difference points to the colour conversion. The case table supplies the matrix and primaries to
// the reference path alone; writeImage has only the buffer and its options to go by, so a wrong
// choice of colour description there shows as a difference too.
struct HeifImageFree {
    void operator()(heif_image* p) const { heif_image_release(p); }
};

// The pixels written the way the writer did before it converted them itself:
// interleaved RGB(A) handed to libheif, with the same nclx, quality and alpha.
void writeThroughLibheif(const PixelBuffer& pixels, int bits, bool alpha, heif_matrix_coefficients matrix,
                         heif_color_primaries primaries, const std::filesystem::path& path) {
    HeifContext context(heif_context_alloc());
    heif_encoder* rawEncoder = nullptr;
    // The ASSERT macros return from the enclosing function without a value, so this helper has to
    // stay void.
    ASSERT_EQ(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code,
              heif_error_Ok);
    HeifEncoder encoder(rawEncoder);
    heif_encoder_set_lossy_quality(encoder.get(), 100);
    const heif_chroma chroma =
        bits > 8 ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                 : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image* rawImage = nullptr;
    ASSERT_EQ(heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB, chroma, &rawImage).code,
              heif_error_Ok);
    std::unique_ptr<heif_image, HeifImageFree> image(rawImage);
    ASSERT_EQ(
        heif_image_add_plane(image.get(), heif_channel_interleaved, pixels.width(), pixels.height(), bits)
            .code,
        heif_error_Ok);
    // The stride is in bytes and may exceed the packed row size, so rows are reached through it
    // and never by width times channels.
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            for (int c = 0; c < channels; ++c) {
                std::uint8_t* row = plane + static_cast<std::ptrdiff_t>(y) * stride;
                // The source always has four channels per pixel, the target three when opaque, so
                // alpha is then left out. Deep samples are scaled from 16 to 10 bits, rounding to
                // nearest: 65535 gives 1023, and 32768 gives 33554431 / 65535 = 512. The largest
                // intermediate, about 67 million, fits in 32 bits. The factor 1023 ties this
                // branch to a depth of 10.
                if (bits == 8)
                    row[x * channels + c] = pixels.row<std::uint8_t>(y)[x * 4 + c];
                else
                    reinterpret_cast<std::uint16_t*>(row)[x * channels + c] = static_cast<std::uint16_t>(
                        (pixels.row<std::uint16_t>(y)[x * 4 + c] * 1023u + 32767u) / 65535u);
            }
    HeifNclx nclx(heif_nclx_color_profile_alloc());
    nclx->color_primaries = primaries;
    nclx->transfer_characteristics = heif_transfer_characteristic_IEC_61966_2_1;
    nclx->matrix_coefficients = matrix;
    nclx->full_range_flag = 1;
    heif_image_set_nclx_color_profile(image.get(), nclx.get());
    std::unique_ptr<heif_encoding_options, HeifFree> options(heif_encoding_options_alloc());
    options->save_alpha_channel = alpha ? 1 : 0;
    // The options hold a plain pointer, so nclx must outlive the encode call.
    options->output_nclx_profile = nclx.get();
    heif_image_handle* handle = nullptr;
    ASSERT_EQ(
        heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), &handle).code,
        heif_error_Ok);
    // The handle is only a reference to the encoded picture; the context keeps the picture itself
    // for the write below.
    heif_image_handle_release(handle);
    ASSERT_EQ(heif_context_write_to_file(context.get(), path.c_str()).code, heif_error_Ok);
}

PixelBuffer decoded(const std::filesystem::path& path) {
    auto source = ImageSource::open(path);
    EXPECT_TRUE(source);
    // Asking for 16 bits whatever the file's depth keeps 10-bit results from being rounded before
    // they are compared.
    auto pixels = source->decode({.format = PixelFormat::RGBA16});
    EXPECT_TRUE(pixels);
    return pixels ? std::move(*pixels) : PixelBuffer{};
}

struct ConversionCase {
    const char* name;
    PixelFormat format;
    int bits;
    int width, height;
    bool translucent;
    ColorSpaceId space;
    // Must match what the writer picks for `space`, or the two files differ in colour throughout.
    heif_matrix_coefficients matrix;
    heif_color_primaries primaries;
};

class HeicConversion : public ::testing::TestWithParam<ConversionCase> {};

// Odd sizes leave a last column and row without a partner for the chroma
// average; rows run on several threads, so a wrong edge or band shows here.
TEST_P(HeicConversion, DecodesAsLibheifsOwnConversionWithinOneStep) {
    const ConversionCase& c = GetParam();
    const auto dir = test::makeTempDir("heic-conversion");
    PixelBuffer pixels = test::gradient(c.format, c.width, c.height, c.translucent, c.space);
    // Hard edges every few pixels, where averaging the wrong neighbours shows.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if ((x / 3 + y / 5) % 2 == 0) {
                // Only blue changes, in a checkerboard of blocks 3 wide and 5 high, so some edges
                // split a chroma pair: the one at x = 3 falls between columns 2 and 3. The 16-bit
                // value stays above zero up to x = 675, so a deep case must not be wider than 676.
                if (c.format == PixelFormat::RGBA8)
                    pixels.row<std::uint8_t>(y)[x * 4 + 2] = static_cast<std::uint8_t>(255 - x % 256);
                else
                    pixels.row<std::uint16_t>(y)[x * 4 + 2] = static_cast<std::uint16_t>(65535 - 97 * x);
            }
    const auto ours = dir / "ours.heic";
    ASSERT_TRUE(writeImage(pixels, ours,
                           {.format = ImageFileFormat::HEIC, .quality = 1.0, .bitsPerComponent = c.bits}));
    const auto theirs = dir / "theirs.heic";
    writeThroughLibheif(pixels, c.bits > 8 ? 10 : 8, c.translucent, c.matrix, c.primaries, theirs);
    const PixelBuffer a = decoded(ours), b = decoded(theirs);
    ASSERT_EQ(a.width(), c.width);
    ASSERT_EQ(a.height(), c.height);
    // One 8-bit step is allowed at both depths, which is about four steps of a 10-bit file; the
    // small addend absorbs float rounding.
    EXPECT_LE(test::maxDifference(a, b), 1.0f / 255 + 1e-6f);
}

constexpr auto m709 = heif_matrix_coefficients_ITU_R_BT_709_5;
constexpr auto m2020 = heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance;
constexpr auto p709 = heif_color_primaries_ITU_R_BT_709_5;
constexpr auto p3 = heif_color_primaries_SMPTE_EG_432_1;
constexpr auto p2020 = heif_color_primaries_ITU_R_BT_2020_2_and_2100_0;

// Only displayP3 has both sides even. onePixel lacks a chroma neighbour in both directions,
// oneColumn in every row. The names become test name suffixes, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Pictures, HeicConversion,
    ::testing::Values(
        ConversionCase{"srgb8", PixelFormat::RGBA8, 8, 317, 181, false, ColorSpaceId::SRGB, m709, p709},
        ConversionCase{"onePixel", PixelFormat::RGBA8, 8, 1, 1, false, ColorSpaceId::SRGB, m709, p709},
        ConversionCase{"oneColumn", PixelFormat::RGBA8, 8, 1, 9, false, ColorSpaceId::SRGB, m709, p709},
        ConversionCase{"translucent8", PixelFormat::RGBA8, 8, 65, 33, true, ColorSpaceId::SRGB, m709, p709},
        ConversionCase{"displayP3", PixelFormat::RGBA8, 8, 64, 48, false, ColorSpaceId::DisplayP3, m709, p3},
        ConversionCase{"deep10", PixelFormat::RGBA16, 10, 99, 35, false, ColorSpaceId::SRGB, m709, p709},
        ConversionCase{"translucent10", PixelFormat::RGBA16, 10, 37, 23, true, ColorSpaceId::SRGB, m709,
                       p709},
        ConversionCase{"rec2020", PixelFormat::RGBA16, 10, 51, 29, false, ColorSpaceId::Rec2020, m2020,
                       p2020}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace velisto
