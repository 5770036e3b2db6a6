#pragma once

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/Internal/IccProfile.h"

#include <filesystem>
#include <memory>

namespace velisto {

// One file format's reader behind ImageSource. A backend knows its header
// (info(), sizes upright) and decodes stored pixels, possibly at reduced size.
class ImageSource::Backend {
public:
    struct Decoded {
        PixelBuffer pixels;
        // The EXIF orientation still to apply (1 when the decoder did it).
        int orientation = 1;
    };

    virtual ~Backend() = default;
    const ImageInfo& info() const { return m_info; }

    // `maxPixelSize` is a hint: the backend may decode at any size at least
    // that large on the longer side; 0 asks for full size.
    virtual Expected<Decoded> decodeStored(PixelFormat format, int maxPixelSize) const = 0;

    // What turns the stored pixels into info().colorSpace; none when they
    // are stored in it.
    const imageio::IccConversion* conversion() const { return m_conversion.get(); }

protected:
    ImageInfo m_info;
    std::shared_ptr<const imageio::IccConversion> m_conversion;
};

namespace imageio {

// JPEG, PNG, TIFF and camera RAW through OpenImageIO.
Expected<std::unique_ptr<ImageSource::Backend>> openOiioBackend(const std::filesystem::path& path,
                                                                const ImageFileType& type);
// HEIC through libheif.
Expected<std::unique_ptr<ImageSource::Backend>> openHeifBackend(const std::filesystem::path& path,
                                                                const ImageFileType& type);

} // namespace imageio
} // namespace velisto
