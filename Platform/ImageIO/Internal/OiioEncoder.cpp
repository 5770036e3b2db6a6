#include "Platform/ImageIO/Internal/Encoders.h"
#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/Exiv2Metadata.h"
#include "Platform/ImageIO/Internal/OiioMetadata.h"
#include "Platform/ImageIO/Internal/PngExif.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace velisto::imageio {

namespace {

OIIO::TypeDesc sampleType(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA16:
        return OIIO::TypeDesc::UINT16;
    case PixelFormat::RGBAHalf:
        return OIIO::TypeDesc::HALF;
    case PixelFormat::RGBAFloat:
        return OIIO::TypeDesc::FLOAT;
    default:
        return OIIO::TypeDesc::UINT8;
    }
}

std::unexpected<Error> encodeFailed(const std::filesystem::path& path, std::string why) {
    return fail(ImageIOErrorCode::EncodeFailed, "The image could not be saved.",
                path.string() + ": " + (why.empty() ? std::string("encoder error") : why));
}

// Encodes into `proxy`; `path` names the file in errors.
Expected<void> encode(const EncodeRequest& request, const std::filesystem::path& path,
                      OIIO::Filesystem::IOProxy* proxy) {
    const ImageWriteOptions& options = request.options;
    const ImageFileFormat format = options.format;
    const char* plugin = format == ImageFileFormat::PNG    ? "png"
                         : format == ImageFileFormat::TIFF ? "tiff"
                                                           : "jpeg";
    auto out = OIIO::ImageOutput::create(plugin);
    if (!out)
        return encodeFailed(path, OIIO::geterror());
    out->threads(1);

    const PixelBuffer& pixels = request.pixels;
    OIIO::ImageSpec spec(pixels.width(), pixels.height(), request.alpha ? 4 : 3,
                         request.bitsPerComponent > 8 ? OIIO::TypeDesc::UINT16 : OIIO::TypeDesc::UINT8);
    spec.attribute("oiio:ioproxy", OIIO::TypeDesc::PTR, &proxy);
    if (request.alpha) {
        spec.alpha_channel = 3;
        spec.attribute("oiio:UnassociatedAlpha", 1); // our buffers hold straight alpha already
    }
    if (format == ImageFileFormat::JPEG) {
        const int quality = std::clamp(static_cast<int>(std::lround(options.quality * 100.0)), 1, 100);
        spec.attribute("Compression", "jpeg:" + std::to_string(quality));
    } else if (format == ImageFileFormat::TIFF) {
        spec.attribute("Compression", options.tiffCompression == TiffCompression::Lzw ? "lzw" : "none");
    } else if (format == ImageFileFormat::PNG && options.pngFilter) {
        // OpenImageIO hands libpng a mask of allowed filters (PNG_FILTER_NONE
        // is 0x08, then one bit per type); a single bit fixes every row's filter.
        spec.attribute("png:filter", 0x08 << *options.pngFilter);
    }
    if (options.embedColorProfile)
        addIccProfileToSpec(pixels.colorSpace(), spec);

    if (!out->open(path.string(), spec))
        return encodeFailed(path, out->geterror());
    const OIIO::TypeDesc type = sampleType(pixels.format());
    const bool written = out->write_image(type, pixels.data(), static_cast<OIIO::stride_t>(4 * type.size()),
                                          static_cast<OIIO::stride_t>(pixels.rowBytes()));
    const bool closed = out->close();
    if (!written || !closed)
        return encodeFailed(path, out->geterror());
    return {};
}

// The file a TIFF is written to, through OpenImageIO's file proxy, keeping
// the cause of the first write that failed: libtiff reports a failed write
// without it, and a full disk is a cause the user can mend.
class CheckedFile final : public OIIO::Filesystem::IOFile {
public:
    explicit CheckedFile(const std::filesystem::path& path) : IOFile(path.string(), Write) {}
    ~CheckedFile() override { close(); }

    size_t write(const void* buf, size_t size) override {
        errno = 0;
        return noted(IOFile::write(buf, size), size);
    }
    size_t pwrite(const void* buf, size_t size, int64_t offset) override {
        errno = 0;
        return noted(IOFile::pwrite(buf, size, offset), size);
    }
    // A seek writes out what the stream holds, and fails when that write does.
    bool seek(int64_t offset) override {
        errno = 0;
        const bool moved = IOFile::seek(offset);
        if (!moved && errno != 0)
            note(errno);
        return moved;
    }
    // The last of the stream is written here.
    void close() override {
        if (m_file) {
            errno = 0;
            if (std::fflush(m_file) != 0)
                note(errno);
            errno = 0;
            if (std::fclose(m_file) != 0)
                note(errno);
            m_file = nullptr;
        }
        m_mode = Closed;
    }

    // The errno of the first failed write, or 0.
    int failure() const { return m_failure; }

private:
    size_t noted(size_t written, size_t size) {
        if (written < size)
            note(errno);
        return written;
    }
    void note(int code) {
        if (m_failure == 0)
            m_failure = code != 0 ? code : EIO;
    }

    int m_failure = 0;
};

// Encodes the TIFF into the file at `path` through a CheckedFile: a failed
// write is a failed write (with its cause, as for the other formats), not
// an encoder error.
Expected<void> encodeTiffFile(const EncodeRequest& request, const std::filesystem::path& path) {
    errno = 0;
    CheckedFile file(path);
    if (!file.handle())
        return writeFailed(path, std::strerror(errno != 0 ? errno : EIO));
    auto encoded = encode(request, path, &file);
    file.close();
    if (file.failure() != 0)
        return writeFailed(path, std::strerror(file.failure()));
    return encoded;
}

} // namespace

Expected<WrittenMetadata> writtenMetadataOf(const EncodeRequest& request, bool iptcInXmp) {
    if (!request.options.metadata)
        return WrittenMetadata{};
    return writtenMetadata(*request.options.metadata, request.pixels.width(), request.pixels.height(),
                           request.pixels.colorSpace(), iptcInXmp);
}

Expected<std::vector<std::uint8_t>> encodeInMemory(const EncodeRequest& request,
                                                   const std::filesystem::path& path) {
    // libjpeg's error handler in OpenImageIO's writer ends the process when a
    // write fails (a full disk), so the encoders never see the disk: they fill
    // memory, and the caller writes the bytes with checked writes.
    std::vector<std::uint8_t> bytes;
    OIIO::Filesystem::IOVecOutput memory(bytes);
    if (auto encoded = encode(request, path, &memory); !encoded)
        return std::unexpected(encoded.error());
    const auto metadata = writtenMetadataOf(request, false);
    if (!metadata)
        return std::unexpected(metadata.error());
    if (request.options.format == ImageFileFormat::PNG) {
        // Exiv2 would keep PNG's EXIF in a text chunk; readers look for an eXIf chunk.
        if (!metadata->xmp.empty() || !metadata->iptc.empty())
            if (auto embedded = embedMetadata(bytes, {{}, metadata->xmp, metadata->iptc}); !embedded)
                return std::unexpected(embedded.error());
        if (!metadata->exif.empty())
            if (auto inserted = insertPngExif(bytes, metadata->exif); !inserted)
                return std::unexpected(inserted.error());
    } else if (!metadata->exif.empty() || !metadata->xmp.empty() || !metadata->iptc.empty()) {
        if (auto embedded = embedMetadata(bytes, *metadata); !embedded)
            return std::unexpected(embedded.error());
    }
    return bytes;
}

Expected<void> encodeTiff(const EncodeRequest& request, const std::filesystem::path& path) {
    if (auto encoded = encodeTiffFile(request, path); !encoded)
        return encoded;
    const auto metadata = writtenMetadataOf(request, false);
    if (!metadata)
        return std::unexpected(metadata.error());
    if (metadata->exif.empty() && metadata->xmp.empty() && metadata->iptc.empty())
        return {};
    return embedMetadata(path, *metadata);
}

} // namespace velisto::imageio
