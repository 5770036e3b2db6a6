#include "Platform/ImageIO/Internal/JpegFrame.h"

#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/JpegSegments.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace velisto::imageio {

Expected<void> checkJpegHoldsItsFrame(const std::filesystem::path& path) {
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file)
        return {};
    // The first frame header: precision, height, width, components, then
    // per component its identifier, sampling factors and table.
    std::vector<std::uint8_t> frame;
    forEachJpegSegment(file, [&](const JpegSegment& segment) {
        if (segment.type != 0xC0 && segment.type != 0xC1 && segment.type != 0xC2)
            return true;
        frame.resize(segment.bodySize);
        file.clear();
        file.seekg(static_cast<std::streamoff>(segment.bodyAt));
        if (!file.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size())))
            frame.clear();
        return false;
    });
    if (frame.size() < 6)
        return {};
    const auto be16 = [&frame](std::size_t at) { return (std::uint32_t{frame[at]} << 8) | frame[at + 1]; };
    const std::uint64_t height = be16(1), width = be16(3);
    const int components = frame[5];
    if (height == 0 || components < 1 || 6u + 3u * components > frame.size())
        return {};
    int maxH = 1, maxV = 1;
    for (int c = 0; c < components; ++c) {
        maxH = std::max(maxH, frame[7 + 3 * c] >> 4);
        maxV = std::max(maxV, frame[7 + 3 * c] & 0x0F);
    }
    const int h = std::max(1, frame[7] >> 4), v = std::max(1, frame[7] & 0x0F);
    const std::uint64_t columns = ((width * h + maxH - 1) / maxH + 7) / 8;
    const std::uint64_t rows = ((height * v + maxV - 1) / maxV + 7) / 8;
    const std::uint64_t minimumBytes = columns * rows / 8;
    if (fileSize < minimumBytes)
        return corruptFile(path, "the file is too short for the " + std::to_string(width) + " x " +
                                     std::to_string(height) + " picture it declares");
    return {};
}

} // namespace velisto::imageio
