#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/Exiv2Metadata.h"
#include "Platform/ImageIO/Internal/HeifHandles.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "Platform/ImageIO/Internal/OiioMetadata.h"
#include "Platform/ImageIO/Internal/PixelOps.h"
#include "Platform/ImageIO/Internal/SourceBackend.h"

#include <algorithm>
#include <vector>

namespace velisto::imageio {

namespace {

ColorSpaceId colorSpaceFromNclx(const heif_color_profile_nclx& nclx) {
    const bool linear = nclx.transfer_characteristics == heif_transfer_characteristic_linear;
    switch (nclx.color_primaries) {
    case heif_color_primaries_SMPTE_EG_432_1:
        return linear ? ColorSpaceId::LinearDisplayP3 : ColorSpaceId::DisplayP3;
    case heif_color_primaries_ITU_R_BT_2020_2_and_2100_0:
        switch (nclx.transfer_characteristics) {
        case heif_transfer_characteristic_ITU_R_BT_2100_0_PQ:
            return ColorSpaceId::Rec2020PQ;
        case heif_transfer_characteristic_ITU_R_BT_2100_0_HLG:
            return ColorSpaceId::Rec2020HLG;
        case heif_transfer_characteristic_linear:
            return ColorSpaceId::LinearRec2020;
        default:
            return ColorSpaceId::Rec2020;
        }
    case heif_color_primaries_ITU_R_BT_709_5:
        switch (nclx.transfer_characteristics) {
        case heif_transfer_characteristic_IEC_61966_2_1:
            return ColorSpaceId::SRGB;
        case heif_transfer_characteristic_linear:
            return ColorSpaceId::LinearSRGB;
        case heif_transfer_characteristic_ITU_R_BT_709_5:
        case heif_transfer_characteristic_ITU_R_BT_601_6:
        case heif_transfer_characteristic_ITU_R_BT_2020_2_10bit:
        case heif_transfer_characteristic_ITU_R_BT_2020_2_12bit:
            return ColorSpaceId::Rec709;
        default:
            return ColorSpaceId::SRGB;
        }
    default:
        return ColorSpaceId::SRGB;
    }
}

SourceColor colorOf(const heif_image_handle* handle) {
    if (const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle); size > 0) {
        std::vector<std::uint8_t> icc(size);
        if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
            return sourceColorFromIcc(icc);
    }
    heif_color_profile_nclx* raw = nullptr;
    const heif_error err = heif_image_handle_get_nclx_color_profile(handle, &raw);
    // libheif hands out the profile even when it refuses its values (unknown
    // primaries), so it is owned whatever the answer.
    const HeifNclx nclx(raw);
    if (err.code == heif_error_Ok && nclx)
        return {colorSpaceFromNclx(*nclx), nullptr};
    return {};
}

// The first metadata block of a type ("Exif", or "mime" of a content type).
std::vector<std::uint8_t> metadataBlock(const heif_image_handle* handle, const char* type,
                                        std::string_view contentType = {}) {
    const int count = heif_image_handle_get_number_of_metadata_blocks(handle, type);
    if (count <= 0)
        return {};
    std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
    heif_image_handle_get_list_of_metadata_block_IDs(handle, type, ids.data(), count);
    for (heif_item_id id : ids) {
        if (!contentType.empty() && heif_image_handle_get_metadata_content_type(handle, id) != contentType)
            continue;
        std::vector<std::uint8_t> data(heif_image_handle_get_metadata_size(handle, id));
        if (heif_image_handle_get_metadata(handle, id, data.data()).code == heif_error_Ok)
            return data;
    }
    return {};
}

ImageMetadata metadataOf(const heif_image_handle* handle) {
    std::vector<std::uint8_t> block = metadataBlock(handle, "Exif");
    // The block starts with the offset of its TIFF header.
    std::span<const std::uint8_t> exif;
    if (block.size() > 4) {
        const std::size_t offset = (std::size_t{block[0]} << 24) | (std::size_t{block[1]} << 16) |
                                   (std::size_t{block[2]} << 8) | block[3];
        if (offset < block.size() - 4)
            exif = std::span(block).subspan(4 + offset);
    }
    OIIO::ImageSpec spec;
    addExifBlockToSpec(exif, spec);
    ImageMetadata metadata = metadataFromSpec(spec);
    const std::vector<std::uint8_t> xmp = metadataBlock(handle, "mime", "application/rdf+xml");
    metadata.embedded = embeddedFromBlocks(exif, std::string(xmp.begin(), xmp.end()));
    return metadata;
}

class HeifBackend final : public ImageSource::Backend {
public:
    HeifBackend(std::filesystem::path path, ImageFileType type)
        : m_path(std::move(path)), m_type(std::move(type)) {}

    Expected<void> probe() {
        auto primary = openPrimary();
        if (!primary)
            return std::unexpected(primary.error());
        const heif_image_handle* handle = primary->second.get();
        m_info.type = m_type;
        m_info.width = heif_image_handle_get_width(handle);
        m_info.height = heif_image_handle_get_height(handle);
        m_info.bitsPerComponent = std::max(8, heif_image_handle_get_luma_bits_per_pixel(handle));
        m_info.hasAlpha = heif_image_handle_has_alpha_channel(handle) != 0;
        const SourceColor color = colorOf(handle);
        m_info.colorSpace = color.space;
        m_conversion = color.conversion;
        m_info.colorConverted = m_conversion != nullptr;
        m_info.metadata = metadataOf(handle);
        return {};
    }

    Expected<Decoded> decodeStored(PixelFormat format, int maxPixelSize) const override {
        auto primary = openPrimary();
        if (!primary)
            return std::unexpected(primary.error());
        HeifHandle handle = std::move(primary->second);
        if (auto thumb = thumbnailFor(handle.get(), maxPixelSize))
            handle = std::move(thumb);

        const bool deep = heif_image_handle_get_luma_bits_per_pixel(handle.get()) > 8;
        const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
        // libheif holds the decoded planes (up to 4:4:4, with alpha) and the
        // interleaved RGB image made from them beside our buffer.
        const long long decoderBytesPerPixel = 2LL * (alpha ? 4 : 3) * (deep ? 2 : 1);
        if (auto budget =
                checkDecodeBudget(m_path, heif_image_handle_get_width(handle.get()),
                                  heif_image_handle_get_height(handle.get()), format, decoderBytesPerPixel);
            !budget)
            return std::unexpected(budget.error());
        const heif_chroma chroma =
            deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                 : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
        // libheif applies the container's rotation and mirroring, so the
        // pixels come out upright.
        heif_image* raw = nullptr;
        const heif_error err = heif_decode_image(handle.get(), &raw, heif_colorspace_RGB, chroma, nullptr);
        const HeifImage image(raw);
        if (err.subcode == heif_suberror_Security_limit_exceeded)
            return fail(ImageIOErrorCode::UnsupportedSize, "The image is too large to open here.",
                        m_path.string() + ": " + heifMessage(err), "Try another copy of the file.");
        if (err.code != heif_error_Ok || !image)
            return corruptFile(m_path, heifMessage(err));
        int stride = 0;
        const std::uint8_t* plane =
            heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
        const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
        const int h = heif_image_get_height(image.get(), heif_channel_interleaved);
        if (!plane || !acceptableSize(w, h))
            return corruptFile(m_path, "no decoded pixels");
        const int bits =
            deep ? heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved) : 8;

        auto buffer =
            PixelBuffer::make(deep ? PixelFormat::RGBA16 : PixelFormat::RGBA8, w, h, m_info.colorSpace);
        if (!buffer)
            return std::unexpected(buffer.error());
        const int channels = alpha ? 4 : 3;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = plane + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
            if (deep) {
                // Samples of `bits` bits, widened to the full 16-bit range.
                const auto* in = reinterpret_cast<const std::uint16_t*>(src);
                std::uint16_t* out = buffer->row<std::uint16_t>(y);
                const std::uint32_t top = (1u << bits) - 1;
                for (int x = 0; x < w * channels; ++x)
                    out[x / channels * 4 + x % channels] = static_cast<std::uint16_t>(
                        (std::min<std::uint32_t>(in[x], top) * 65535u + top / 2) / top);
            } else {
                std::uint8_t* out = buffer->row<std::uint8_t>(y);
                for (int x = 0; x < w * channels; ++x)
                    out[x / channels * 4 + x % channels] = src[x];
            }
        }
        expandChannels(*buffer, channels);
        auto converted = convertPixels(std::move(*buffer), format);
        if (!converted)
            return std::unexpected(converted.error());
        return Decoded{std::move(*converted), 1};
    }

private:
    Expected<std::pair<HeifContext, HeifHandle>> openPrimary() const {
        HeifContext context(heif_context_alloc());
        if (!context)
            return fail(ImageIOErrorCode::CorruptFile, "Not enough memory to read the image.",
                        m_path.string());
        heif_error err = heif_context_read_from_file(context.get(), m_path.c_str(), nullptr);
        if (err.code != heif_error_Ok)
            return corruptFile(m_path, heifMessage(err));
        heif_image_handle* raw = nullptr;
        err = heif_context_get_primary_image_handle(context.get(), &raw);
        HeifHandle handle(raw);
        if (err.code != heif_error_Ok || !handle)
            return corruptFile(m_path, heifMessage(err));
        // The coded size, checked before anything is decoded.
        const int w = heif_image_handle_get_ispe_width(handle.get());
        const int h = heif_image_handle_get_ispe_height(handle.get());
        if (!acceptableSize(w, h))
            return unsupportedSize(m_path, w, h);
        // A grid image is put together in one picture of the size its grid
        // descriptor gives, which libheif allocates before it decodes a
        // tile, and a descriptor may claim far more than the declared size
        // checked above (a 2 KB file took gigabytes). A sound grid is
        // exactly its declared size, so libheif refuses anything larger
        // before it allocates. The limit also bounds each decoded picture,
        // which HEVC codes in whole blocks of up to 64 pixels.
        const int side = std::max(
            {w, h, heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())});
        constexpr int kCodingBlock = 64;
        heif_context_set_maximum_image_size_limit(
            context.get(), (side + kCodingBlock - 1) / kCodingBlock * kCodingBlock + 1);
        return std::pair{std::move(context), std::move(handle)};
    }

    // The smallest embedded thumbnail still at least `maxPixelSize` on its
    // longer side, with the primary image's alpha; none when there is none.
    HeifHandle thumbnailFor(const heif_image_handle* primary, int maxPixelSize) const {
        const int count = maxPixelSize > 0 ? heif_image_handle_get_number_of_thumbnails(primary) : 0;
        if (count <= 0)
            return nullptr;
        std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
        heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
        HeifHandle best;
        int bestSide = 0;
        for (heif_item_id id : ids) {
            heif_image_handle* raw = nullptr;
            if (heif_image_handle_get_thumbnail(primary, id, &raw).code != heif_error_Ok)
                continue;
            HeifHandle thumb(raw);
            const int side =
                std::max(heif_image_handle_get_width(thumb.get()), heif_image_handle_get_height(thumb.get()));
            const bool sameAlpha = heif_image_handle_has_alpha_channel(thumb.get()) ==
                                   heif_image_handle_has_alpha_channel(primary);
            if (side >= maxPixelSize && sameAlpha && (!best || side < bestSide) &&
                acceptableSize(heif_image_handle_get_ispe_width(thumb.get()),
                               heif_image_handle_get_ispe_height(thumb.get()))) {
                best = std::move(thumb);
                bestSide = side;
            }
        }
        return best;
    }

    std::filesystem::path m_path;
    ImageFileType m_type;
};

} // namespace

Expected<std::unique_ptr<ImageSource::Backend>> openHeifBackend(const std::filesystem::path& path,
                                                                const ImageFileType& type) {
    auto backend = std::make_unique<HeifBackend>(path, type);
    if (auto probed = backend->probe(); !probed)
        return std::unexpected(probed.error());
    return backend;
}

} // namespace velisto::imageio
