// libFuzzer target for HEIC files as the app opens them: the header read
// (size, depth, colour profile, EXIF) and a small thumbnail, within the
// decode budget.
//
// Input: the file's bytes, written to a file in TMPDIR (the readers take
// paths).

#include "Platform/ImageIO/ImageSource.h"
#include "tests/Services/fuzz/ScratchFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velisto;
    auto source = ImageSource::open(fuzz::writeScratchFile("velisto-heif-fuzz", ".heic", data, size));
    if (!source)
        return 0;
    const ImageInfo& info = source->info();
    if (info.width <= 0 || info.height <= 0)
        __builtin_trap(); // an open image always has a size
    if (auto thumbnail = source->thumbnail(64);
        thumbnail && (thumbnail->width() > 64 || thumbnail->height() > 64))
        __builtin_trap();
    return 0;
}
