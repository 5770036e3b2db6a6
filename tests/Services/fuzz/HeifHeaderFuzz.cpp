// libFuzzer target for HEIC files as the app opens them: the header read
// (size, depth, colour profile, EXIF) and a small thumbnail, within the
// decode budget.
//
// Input: the file's bytes, written to a file in TMPDIR (the readers take
// paths).

#include "Platform/ImageIO/ImageSource.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& scratchFile() {
    static const std::filesystem::path path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::filesystem::path(folder ? folder : "/tmp") /
               ("velisto-heif-fuzz-" + std::to_string(::getpid()) + ".heic");
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velisto;
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto source = ImageSource::open(scratchFile());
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
