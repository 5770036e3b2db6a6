// libFuzzer target for the image metadata paths, which read bytes no
// decoder has checked: ICC profiles (the colour space, the soundness check
// over LittleCMS), the embedded-profile locators and checks of JPEG and
// TIFF, the JPEG frame size check, and the metadata Exiv2 reads (of any
// file it recognises) and what a written file would carry from it.
//
// Input: byte 0 picks the parser; the rest is the profile or the file (the
// file parsers read a file, written to a temporary one per run).

#include "Platform/ImageIO/Internal/EmbeddedIcc.h"
#include "Platform/ImageIO/Internal/Exiv2Metadata.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "Platform/ImageIO/Internal/JpegFrame.h"
#include "tests/Services/fuzz/Keep.h"
#include "tests/Services/fuzz/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velisto;
    using fuzz::keep;
    if (size < 1)
        return 0;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    if (data[0] % 4 == 0) {
        keep(imageio::colorSpaceFromIcc(body));
        keep(imageio::isSoundIccProfile(body));
        return 0;
    }
    const auto file = fuzz::writeScratchFile("velisto-metadata-fuzz", "", body.data(), body.size());
    switch (data[0] % 4) {
    case 1:
        keep(imageio::checkEmbeddedProfile(file, ImageFileFormat::JPEG));
        keep(imageio::checkJpegHoldsItsFrame(file));
        break;
    case 2:
        keep(imageio::checkEmbeddedProfile(file, ImageFileFormat::TIFF));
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
