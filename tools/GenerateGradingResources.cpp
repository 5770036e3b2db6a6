// Writes the grading module's generated resources into a resource folder:
//   <root>/GradingTools_GradingTools.bundle/ColorSlice/saturation.f16, depth.f16
//   <root>/GradingTools_GradingTools.bundle/ResolveHL/ResolveHLMasks.dat
//   <root>/GradingTools_GradingTools.bundle/Textures/<image name>.png (14)
// Usage: velisto_resources <root>. Each file is written whole or not at all.
#include "OverlayTextures.h"

#include "GradingTools/Kernels/GradingTables.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageIO/ImageWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool writeAtomically(const fs::path& path, const std::vector<std::byte>& bytes) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

bool writeTexture(const velisto::tools::OverlayTexture& texture, const fs::path& folder) {
    auto buffer = velisto::PixelBuffer::make(velisto::PixelFormat::RGBA8, texture.width, texture.height,
                                             velisto::ColorSpaceId::SRGB);
    if (!buffer)
        return false;
    for (int y = 0; y < texture.height; ++y)
        std::memcpy(buffer->row<std::uint8_t>(y),
                    &texture.rgba[static_cast<std::size_t>(y) * texture.width * 4],
                    static_cast<std::size_t>(texture.width) * 4);
    velisto::ImageWriteOptions options;
    options.format = velisto::ImageFileFormat::PNG;
    options.embedColorProfile = false;
    const auto written = velisto::writeImage(*buffer, folder / (texture.imageName + ".png"), options);
    if (!written)
        std::cerr << "velisto_resources: " << texture.imageName << ": " << written.error().detail << "\n";
    return written.has_value();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velisto_resources <resource folder>\n";
        return 2;
    }
    const fs::path bundle = fs::path(argv[1]) / "GradingTools_GradingTools.bundle";
    std::error_code error;
    for (const char* folder : {"ColorSlice", "ResolveHL", "Textures"})
        fs::create_directories(bundle / folder, error);
    if (error) {
        std::cerr << "velisto_resources: cannot create " << bundle << ": " << error.message() << "\n";
        return 1;
    }
    namespace tables = velisto::tables;
    bool ok = writeAtomically(bundle / "ColorSlice" / "saturation.f16", tables::saturationTableBytes()) &&
              writeAtomically(bundle / "ColorSlice" / "depth.f16", tables::depthTableBytes()) &&
              writeAtomically(bundle / "ResolveHL" / "ResolveHLMasks.dat", tables::maskTableBytes());
    for (const auto& texture : velisto::tools::makeOverlayTextures())
        ok = writeTexture(texture, bundle / "Textures") && ok;
    if (!ok) {
        std::cerr << "velisto_resources: could not write every resource under " << bundle << "\n";
        return 1;
    }
    return 0;
}
