#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace velisto {

// What a file says about its image, read from the header without decoding
// pixels. Sizes are of the upright image, after the orientation.
struct ImageInfo {
    ImageFileType type;
    int width = 0;
    int height = 0;
    int bitsPerComponent = 8;
    bool hasAlpha = false;
    // The space decoded pixels are in. A file whose embedded ICC profile or
    // colour description is one of the engine's spaces opens in it; one of
    // any other space (Adobe RGB, ProPhoto RGB, a scanner's, grey, CMYK) is
    // converted at decode into the smallest of sRGB, Display P3 and
    // Rec. 2020 that holds its colours. sRGB when the file says nothing.
    ColorSpaceId colorSpace = ColorSpaceId::SRGB;
    // The file's profile is none of the engine's spaces: its pixels are
    // converted at decode into colorSpace, a space the engine chose.
    bool colorConverted = false;
    ImageMetadata metadata;

    bool operator==(const ImageInfo&) const = default;
};

// The memory a full-size decode may take for its pixels and the decoder's
// own copies of them: 1 GiB (for example 268 megapixels of a JPEG at 8 bits,
// 134 at 16; about 100 of an 8-bit HEIC, whose decoder holds two copies of
// its own). A decode that would need more fails with UnsupportedSize before
// it starts. Reduced decodes (maxPixelSize) of JPEG, PNG and TIFF read the
// file in rows and need only their output.
inline constexpr long long kMaxDecodeBytes = 1LL << 30;

struct DecodeOptions {
    // Bound on the longer side of the decoded image; 0 decodes full size.
    // Smaller images are never enlarged.
    int maxPixelSize = 0;
    // The buffer format; none picks RGBA8 for files of up to 8 bits per
    // component and RGBA16 for deeper ones and for files converted from
    // another colour space.
    std::optional<PixelFormat> format;

    bool operator==(const DecodeOptions&) const = default;
};

// One image file opened for reading. open() reads the header only; decode()
// returns upright pixels (orientation applied) with straight (not
// premultiplied) alpha, tagged with the file's colour space. The file is read
// again by each decode(); a source is not shared between threads.
class ImageSource {
public:
    // Fails for missing, empty, unrecognised or damaged files and for sizes
    // that are zero or over kMaxBufferPixels, before any pixel is allocated.
    static Expected<ImageSource> open(const std::filesystem::path& path);

    ImageSource(ImageSource&&) noexcept;
    ImageSource& operator=(ImageSource&&) noexcept;
    ~ImageSource();

    const ImageInfo& info() const;
    Expected<PixelBuffer> decode(const DecodeOptions& options = {}) const;
    // The image at most maxPixelSize pixels on its longer side, decoded at
    // reduced size where the format allows.
    Expected<PixelBuffer> thumbnail(int maxPixelSize) const;

    class Backend;

private:
    explicit ImageSource(std::unique_ptr<Backend> backend);
    std::unique_ptr<Backend> m_backend;
};

} // namespace velisto
