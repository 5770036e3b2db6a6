#include "Platform/ImageIO/Internal/JpegFrame.h"

#include "Platform/ImageIO/Internal/Errors.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace velisto::imageio {

namespace {

// Header segments (tables, profiles, EXIF) before the frame rarely pass this.
constexpr std::size_t kHeaderBytes = 1 << 20;

std::uint32_t be16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8) | bytes[at + 1];
}

} // namespace

Expected<void> checkJpegHoldsItsFrame(const std::filesystem::path& path) {
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file)
        return {};
    std::vector<std::uint8_t> head(std::min<std::uintmax_t>(fileSize, kHeaderBytes));
    if (!file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
        return {};
    // Segment by segment from the start-of-image marker to the frame header.
    for (std::size_t at = 2; at + 4 <= head.size();) {
        const std::uint8_t marker = head[at + 1];
        if (head[at] != 0xFF || marker == 0xDA || marker == 0xD9)
            return {};
        const std::uint32_t length = be16(head, at + 2);
        const bool huffmanFrame = marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
        if (!huffmanFrame) {
            at += 2 + length;
            continue;
        }
        // Precision, height, width, components, then per component its
        // identifier, sampling factors and table.
        if (length < 8 || at + 2 + length > head.size())
            return {};
        const std::uint64_t height = be16(head, at + 5), width = be16(head, at + 7);
        const int components = head[at + 9];
        if (height == 0 || components < 1 || 8u + 3u * components > length)
            return {};
        int maxH = 1, maxV = 1;
        for (int c = 0; c < components; ++c) {
            maxH = std::max(maxH, head[at + 11 + 3 * c] >> 4);
            maxV = std::max(maxV, head[at + 11 + 3 * c] & 0x0F);
        }
        const int h = std::max(1, head[at + 11] >> 4), v = std::max(1, head[at + 11] & 0x0F);
        const std::uint64_t columns = ((width * h + maxH - 1) / maxH + 7) / 8;
        const std::uint64_t rows = ((height * v + maxV - 1) / maxV + 7) / 8;
        const std::uint64_t minimumBytes = columns * rows / 8;
        if (fileSize < minimumBytes)
            return corruptFile(path, "the file is too short for the " + std::to_string(width) + " x " +
                                         std::to_string(height) + " picture it declares");
        return {};
    }
    return {};
}

} // namespace velisto::imageio
