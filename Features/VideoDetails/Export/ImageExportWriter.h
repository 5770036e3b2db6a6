#pragma once

// Writing a graded still with the choices of an ImageExportConfiguration:
// a mapping onto writeImage (Platform/ImageIO) that adds the export's own
// rules, and the render of the graded image into the buffer it writes.
//
// saveExportImage():
// - Only formats among `writable` are written; another fails with
//   RenderImageFailed before any file exists, after the error line
//   "Image export failed: format <case name> is not supported for writing on this OS.".
// - `bitDepth` sixteen on an 8-bit buffer converts it to 16 bits first
//   ("Successfully converted source image to 16-bit."); HEIC then stores 10
//   bits, JPEG always 8. `bitDepth` eight does not reduce a 16-bit buffer:
//   it is written as at sixteen (PNG filter 0, TIFF LZW, HEIC 10 bits),
//   except with `space` smallestHolding, whose deep buffer serves only the
//   choice of the file's space.
// - HEIC and JPEG get `quality`; nothing the caller's metadata holds can
//   override the writer's own settings (it carries no encoder keys).
// - At 16 bits PNG rows use filter 0 and TIFF is LZW-compressed.
// - The metadata (the source's EXIF, XMP and IPTC with the dates, offsets,
//   orientation, GPS, make and model set on top, see ImageWriteOptions) is
//   written as given at every depth.
// - `space` smallestHolding writes a file of fewer than 16 bits in the
//   smallest of sRGB, Display P3 and Rec. 2020 that holds the buffer's
//   pixels, with that space's profile (see ImageWriteOptions).
// Every failure is RenderImageFailed, logged once; the file is written
// atomically, so a failure leaves nothing at `path`.
//
// Thread-safe: each call owns its buffers.

#include "Features/VideoDetails/Export/ImageExportSettings.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageMetadata.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>
#include <set>

namespace velisto {

// The colour space an export is written in.
enum class ExportSpace {
    // The medium's working space, as the editor shows it.
    medium,
    // For a source whose profile was converted at decode into a space the
    // engine chose (Adobe RGB, ProPhoto RGB into Rec. 2020): an 8-bit or
    // 10-bit file goes into the smallest space that holds the graded
    // pixels, whose steps are finer and in which JPEG and HEIC subsample
    // colours closer to what the source holds. 16-bit files keep the medium's.
    smallestHolding,
};

// The formats this build can write (all four: libheif and OpenImageIO are
// required dependencies).
const std::set<ImageExportFormat>& writableImageExportFormats();

Expected<std::filesystem::path>
saveExportImage(const PixelBuffer& buffer, const std::filesystem::path& path,
                const ImageExportConfiguration& configuration, const std::optional<ImageMetadata>& metadata,
                const std::set<ImageExportFormat>& writable = writableImageExportFormats(),
                ExportSpace space = ExportSpace::medium);

// The graded image's extent rendered with straight alpha into RGBA16 for a
// 16-bit PNG or TIFF, or for `space` smallestHolding (whose file space is
// chosen and converted into when it is written), and RGBA8 otherwise, in
// `colorSpace` (the medium's working colour space). Fails with
// RenderImageFailed for an empty or infinite image or a failed render.
Expected<PixelBuffer> makeExportBuffer(const ImagePtr& image, RenderContext& context,
                                       const ImageExportConfiguration& configuration, ColorSpaceId colorSpace,
                                       ExportSpace space = ExportSpace::medium);

} // namespace velisto
