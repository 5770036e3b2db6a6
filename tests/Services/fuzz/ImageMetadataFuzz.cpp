// libFuzzer target for the image metadata paths, which read bytes no
// decoder has checked: ICC profiles (the colour space, the soundness check
// over LittleCMS), the embedded-profile locators and checks of JPEG, TIFF
// and PNG (whose iCCP chunk is inflated), the JPEG frame size check, and
// the metadata Exiv2 reads (of any file it recognises) and what a written
// file would carry from it. A file whose profile passes the check is then
// opened by OpenImageIO, as the app opens it, which decodes that profile: a
// profile the check lets through that crashes the decoder is found there.
//
// Input: byte 0 picks the parser; the rest is the profile or the file (the
// file parsers read a file, written to a temporary one per run). Bytes 4, 5
// and 7 put the rest, as a profile, into a small JPEG, TIFF or PNG.

#include "Platform/ImageIO/Internal/EmbeddedIcc.h"
#include "Platform/ImageIO/Internal/Exiv2Metadata.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "Platform/ImageIO/Internal/JpegFrame.h"
#include "tests/Platform/ImageIO/ProfileContainers.h"
#include "tests/Services/fuzz/Keep.h"
#include "tests/Services/fuzz/ScratchFile.h"

#include <OpenImageIO/imageio.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

using namespace velisto;

// A JPEG of 8 x 8 grey pixels, without a profile.
const std::string& plainJpeg() {
    static const std::string bytes = [] {
        std::string written = test::plainJpeg();
        if (written.empty())
            __builtin_trap();
        return written;
    }();
    return bytes;
}

// The file as the app's reader opens it once its profile has passed the
// check: OpenImageIO decodes the profile while it opens the file.
void openChecked(const std::filesystem::path& file, ImageFileFormat format) {
    if (!imageio::checkEmbeddedProfile(file, format))
        return;
    auto in = OIIO::ImageInput::create(format == ImageFileFormat::JPEG  ? "jpeg"
                                       : format == ImageFileFormat::TIFF ? "tiff"
                                                                         : "png");
    if (!in)
        return;
    OIIO::ImageSpec spec;
    fuzz::keep(in->open(file.string(), spec));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::keep;
    if (size < 1)
        return 0;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    const int parser = data[0] % 8;
    if (parser == 0) {
        keep(imageio::colorSpaceFromIcc(body));
        keep(imageio::isSoundIccProfile(body));
        return 0;
    }
    std::string bytes(body.begin(), body.end());
    if (parser == 4)
        bytes = test::jpegWithProfile(plainJpeg(), bytes);
    else if (parser == 5)
        bytes = test::tiffWithProfiles({{bytes}});
    else if (parser == 7)
        bytes = test::pngWithProfile(bytes);
    const auto file = fuzz::writeScratchFile(
        "velisto-metadata-fuzz", "", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    switch (parser) {
    case 1:
    case 4:
        keep(imageio::checkJpegHoldsItsFrame(file));
        openChecked(file, ImageFileFormat::JPEG);
        break;
    case 2:
    case 5:
        openChecked(file, ImageFileFormat::TIFF);
        break;
    case 6:
    case 7:
        openChecked(file, ImageFileFormat::PNG);
        break;
    default: {
        ImageMetadata metadata;
        metadata.embedded = imageio::readEmbeddedMetadata(file);
        keep(imageio::writtenMetadata(metadata, 640, 480, ColorSpaceId::DisplayP3, true));
        break;
    }
    }
    return 0;
}
