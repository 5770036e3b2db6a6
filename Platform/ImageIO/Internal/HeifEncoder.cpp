#include "Platform/ImageIO/Internal/Encoders.h"
#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/HeifHandles.h"
#include "Platform/ImageIO/Internal/HeifPlanes.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "Platform/ImageIO/Internal/PixelOps.h"

#include <algorithm>
#include <cmath>

namespace velisto::imageio {

namespace {

struct HeifImageFree {
    void operator()(heif_image* p) const { heif_image_release(p); }
};
using MutableHeifImage = std::unique_ptr<heif_image, HeifImageFree>;
using HeifEncodingOptions = std::unique_ptr<heif_encoding_options, HeifFree>;

std::unexpected<Error> encodeFailed(const std::filesystem::path& path, const std::string& why) {
    return fail(ImageIOErrorCode::EncodeFailed, "The image could not be saved as HEIC.",
                path.string() + ": " + why);
}

// The colour description box: primaries, transfer and the YCbCr matrix the
// encoder converts with (BT.2020 non-constant luminance for the wide gamut).
HeifNclx nclxFor(ColorSpaceId id) {
    HeifNclx nclx(heif_nclx_color_profile_alloc());
    if (!nclx)
        return nclx;
    auto set = [&](heif_color_primaries p, heif_transfer_characteristics t, heif_matrix_coefficients m) {
        nclx->color_primaries = p;
        nclx->transfer_characteristics = t;
        nclx->matrix_coefficients = m;
    };
    constexpr auto bt709 = heif_color_primaries_ITU_R_BT_709_5;
    constexpr auto p3 = heif_color_primaries_SMPTE_EG_432_1;
    constexpr auto bt2020 = heif_color_primaries_ITU_R_BT_2020_2_and_2100_0;
    constexpr auto m709 = heif_matrix_coefficients_ITU_R_BT_709_5;
    constexpr auto m2020 = heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance;
    switch (id) {
    case ColorSpaceId::SRGB:
        set(bt709, heif_transfer_characteristic_IEC_61966_2_1, m709);
        break;
    case ColorSpaceId::LinearSRGB:
        set(bt709, heif_transfer_characteristic_linear, m709);
        break;
    case ColorSpaceId::DisplayP3:
        set(p3, heif_transfer_characteristic_IEC_61966_2_1, m709);
        break;
    case ColorSpaceId::LinearDisplayP3:
        set(p3, heif_transfer_characteristic_linear, m709);
        break;
    case ColorSpaceId::Rec709:
        set(bt709, heif_transfer_characteristic_ITU_R_BT_709_5, m709);
        break;
    case ColorSpaceId::Rec2020:
        set(bt2020, heif_transfer_characteristic_ITU_R_BT_2020_2_10bit, m2020);
        break;
    case ColorSpaceId::LinearRec2020:
        set(bt2020, heif_transfer_characteristic_linear, m2020);
        break;
    case ColorSpaceId::Rec2020HLG:
        set(bt2020, heif_transfer_characteristic_ITU_R_BT_2100_0_HLG, m2020);
        break;
    case ColorSpaceId::Rec2020PQ:
        set(bt2020, heif_transfer_characteristic_ITU_R_BT_2100_0_PQ, m2020);
        break;
    }
    nclx->full_range_flag = 1;
    return nclx;
}

// The picture as the encoder takes it: Y'CbCr 4:2:0 at the file's depth,
// converted here on all cores (libheif's own conversion runs on one), with
// the matrix of the colour description and an alpha plane when asked.
Expected<MutableHeifImage> yCbCrImage(const PixelBuffer& pixels, int bits, bool alpha,
                                      heif_matrix_coefficients matrix, const std::filesystem::path& path) {
    heif_image* rawImage = nullptr;
    heif_error err =
        heif_image_create(pixels.width(), pixels.height(), heif_colorspace_YCbCr, heif_chroma_420, &rawImage);
    MutableHeifImage image(rawImage);
    const int chromaWidth = (pixels.width() + 1) / 2, chromaHeight = (pixels.height() + 1) / 2;
    const struct {
        heif_channel channel;
        int width, height;
    } planes[] = {{heif_channel_Y, pixels.width(), pixels.height()},
                  {heif_channel_Cb, chromaWidth, chromaHeight},
                  {heif_channel_Cr, chromaWidth, chromaHeight},
                  {heif_channel_Alpha, pixels.width(), pixels.height()}};
    for (const auto& plane : planes) {
        if (err.code != heif_error_Ok)
            break;
        if (plane.channel != heif_channel_Alpha || alpha)
            err = heif_image_add_plane(image.get(), plane.channel, plane.width, plane.height, bits);
    }
    if (err.code != heif_error_Ok)
        return encodeFailed(path, heifMessage(err));

    const YCbCrWeights weights = matrix == heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance
                                     ? YCbCrWeights::fromLuma(0.2627f, 0.0593f)
                                     : YCbCrWeights::fromLuma(0.2126f, 0.0722f);
    const auto fill = [&]<class Sample>(Sample*) {
        const int bytes = sizeof(Sample);
        YCbCr420Planes<Sample> out;
        auto plane = [&](heif_channel channel, Sample*& samples, int& stride) {
            samples = reinterpret_cast<Sample*>(heif_image_get_plane(image.get(), channel, &stride));
            stride /= bytes;
        };
        // Both chroma planes have one size, so one stride.
        plane(heif_channel_Y, out.y, out.yStride);
        plane(heif_channel_Cb, out.cb, out.chromaStride);
        plane(heif_channel_Cr, out.cr, out.chromaStride);
        if (alpha)
            plane(heif_channel_Alpha, out.alpha, out.alphaStride);
        if constexpr (sizeof(Sample) == 1)
            toYCbCr420(pixels, weights, out);
        else
            toYCbCr420(pixels, bits, weights, out);
    };
    if (bits > 8)
        fill(static_cast<std::uint16_t*>(nullptr));
    else
        fill(static_cast<std::uint8_t*>(nullptr));
    return image;
}

heif_error writeToMemory(heif_context*, const void* data, size_t size, void* userdata) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(userdata);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

} // namespace

Expected<std::vector<std::uint8_t>> encodeHeic(const EncodeRequest& request,
                                               const std::filesystem::path& path) {
    const ImageWriteOptions& options = request.options;
    const int bits = request.bitsPerComponent;
    // The conversion reads RGBA8 for 8-bit files and RGBA16 for deeper ones.
    const PixelFormat wanted = bits > 8 ? PixelFormat::RGBA16 : PixelFormat::RGBA8;
    PixelBuffer converted;
    if (request.pixels.format() != wanted) {
        auto made = convertPixels(request.pixels.clone(), wanted);
        if (!made)
            return std::unexpected(made.error());
        converted = std::move(*made);
    }
    const PixelBuffer& pixels = converted.empty() ? request.pixels : converted;

    HeifContext context(heif_context_alloc());
    heif_encoder* rawEncoder = nullptr;
    heif_error err = heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder);
    HeifEncoder encoder(rawEncoder);
    if (err.code != heif_error_Ok || !encoder)
        return encodeFailed(path, "no HEVC encoder: " + heifMessage(err));
    heif_encoder_set_lossy_quality(
        encoder.get(), std::clamp(static_cast<int>(std::lround(options.quality * 100.0)), 0, 100));

    const HeifNclx nclx = nclxFor(pixels.colorSpace());
    if (!nclx)
        return encodeFailed(path, "no memory for the colour description");
    auto made = yCbCrImage(pixels, bits, request.alpha, nclx->matrix_coefficients, path);
    if (!made)
        return std::unexpected(made.error());
    const MutableHeifImage image = std::move(*made);

    if (options.embedColorProfile) {
        heif_image_set_nclx_color_profile(image.get(), nclx.get());
        if (const auto icc = iccProfile(pixels.colorSpace()))
            heif_image_set_raw_color_profile(image.get(), "prof", icc->data(), icc->size());
    }

    HeifEncodingOptions encoding(heif_encoding_options_alloc());
    encoding->save_alpha_channel = request.alpha ? 1 : 0;
    encoding->save_two_colr_boxes_when_ICC_and_nclx_available = 1;
    encoding->macOS_compatibility_workaround_no_nclx_profile = 0;
    encoding->output_nclx_profile = nclx.get();
    // The stored pixels stay as given; readers turn them by the container's
    // rotation and mirroring boxes, as EXIF readers do by the orientation.
    const int orientation = options.metadata ? options.metadata->orientation : 1;
    encoding->image_orientation =
        static_cast<heif_orientation>(orientation >= 1 && orientation <= 8 ? orientation : 1);

    heif_image_handle* rawHandle = nullptr;
    err = heif_context_encode_image(context.get(), image.get(), encoder.get(), encoding.get(), &rawHandle);
    const HeifHandle handle(rawHandle);
    if (err.code != heif_error_Ok)
        return encodeFailed(path, heifMessage(err));
    // HEIC has no place of its own for IPTC: it goes into the XMP.
    const auto metadata = writtenMetadataOf(request, true);
    if (!metadata)
        return std::unexpected(metadata.error());
    if (!metadata->exif.empty() &&
        (err = heif_context_add_exif_metadata(context.get(), handle.get(), metadata->exif.data(),
                                              static_cast<int>(metadata->exif.size())))
                .code != heif_error_Ok)
        return encodeFailed(path, heifMessage(err));
    if (!metadata->xmp.empty() &&
        (err = heif_context_add_XMP_metadata(context.get(), handle.get(), metadata->xmp.data(),
                                             static_cast<int>(metadata->xmp.size())))
                .code != heif_error_Ok)
        return encodeFailed(path, heifMessage(err));

    std::vector<std::uint8_t> bytes;
    heif_writer writer{1, &writeToMemory};
    err = heif_context_write(context.get(), &writer, &bytes);
    if (err.code != heif_error_Ok)
        return encodeFailed(path, heifMessage(err));
    return bytes;
}

} // namespace velisto::imageio
