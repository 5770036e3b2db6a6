#include "Platform/ImageIO/Internal/EmbeddedIcc.h"

#include "Platform/ImageIO/Internal/Errors.h"
#include "Platform/ImageIO/Internal/IccProfile.h"
#include "Platform/ImageIO/Internal/JpegSegments.h"
#include "Platform/ImageIO/Internal/PngColour.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

namespace velisto::imageio {

namespace {

// Far beyond any real profile (they run to a few hundred kilobytes).
constexpr std::uint32_t kMaxProfileBytes = 64u << 20;

// What a profile that cannot be whole reads as: no sound profile is empty.
const std::vector<std::uint8_t> kDamaged;

std::optional<std::vector<std::uint8_t>> bytesAt(std::ifstream& file, std::uint64_t at, std::uint64_t n) {
    if (n > kMaxProfileBytes)
        return std::nullopt;
    std::vector<std::uint8_t> out(n);
    if (n == 0)
        return out;
    file.clear();
    file.seekg(static_cast<std::streamoff>(at));
    if (!file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n)))
        return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> jpegProfile(std::ifstream& file) {
    constexpr char kMark[] = "ICC_PROFILE"; // and its NUL, then sequence number and count: 14 bytes
    constexpr std::uint32_t kHeader = 14;
    std::map<int, std::vector<std::uint8_t>> chunks;
    std::size_t declaredChunks = 0;
    std::uint64_t total = 0;
    bool damaged = false;
    // Every segment up to the scan: a decoder that finds a profile segment
    // this walk missed would read it unchecked.
    forEachJpegSegment(file, [&](const JpegSegment& segment) {
        if (segment.type != 0xE2)
            return true;
        const auto header = bytesAt(file, segment.bodyAt, std::min(segment.bodySize, kHeader));
        if (!header) // the file ends here, and the decoder says so
            return false;
        const auto marked = header->begin() + std::min<std::size_t>(header->size(), sizeof kMark);
        if (header->empty() || !std::equal(header->begin(), marked, kMark))
            return true;
        // A profile segment too short for its own header, or cut short (a
        // file whose write was cut off), is a damaged profile, not a
        // missing one.
        const auto body = segment.bodySize < kHeader
                              ? std::nullopt
                              : bytesAt(file, segment.bodyAt + kHeader, segment.bodySize - kHeader);
        total += body ? body->size() : 0;
        if (!body || total > kMaxProfileBytes) {
            damaged = true;
            return false;
        }
        declaredChunks = (*header)[13];
        chunks[(*header)[12]] = std::move(*body);
        return true;
    });
    if (damaged)
        return kDamaged;
    if (chunks.empty())
        return std::nullopt;
    // Every segment the profile was split into, numbered 1 to their count.
    if (chunks.size() != declaredChunks || chunks.begin()->first != 1 ||
        chunks.rbegin()->first != static_cast<int>(declaredChunks))
        return kDamaged;
    std::vector<std::uint8_t> profile;
    for (const auto& [sequence, chunk] : chunks)
        profile.insert(profile.end(), chunk.begin(), chunk.end());
    return profile;
}

std::optional<std::vector<std::uint8_t>> tiffProfile(std::ifstream& file) {
    constexpr std::uint16_t kIccTag = 34675;
    const auto header = bytesAt(file, 0, 8);
    if (!header || (*header)[0] != (*header)[1] || ((*header)[0] != 'I' && (*header)[0] != 'M'))
        return std::nullopt;
    const bool big = (*header)[0] == 'M';
    const auto number = [big](const std::uint8_t* p, int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= std::uint32_t{p[i]} << (8 * (big ? n - 1 - i : i));
        return v;
    };
    if (number(header->data() + 2, 2) != 42)
        return std::nullopt;
    const std::uint32_t ifd = number(header->data() + 4, 4);
    const auto countBytes = bytesAt(file, ifd, 2);
    if (!countBytes)
        return std::nullopt;
    const std::uint32_t count = number(countBytes->data(), 2);
    const auto entries = bytesAt(file, ifd + 2, 12ull * count);
    if (!entries)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> profile;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = entries->data() + 12 * i;
        if (number(entry, 2) != kIccTag)
            continue;
        // Which of two profiles a decoder keeps is its own affair.
        if (profile)
            return kDamaged;
        const std::uint32_t size = number(entry + 4, 4);
        if (size > kMaxProfileBytes)
            return kDamaged;
        profile = size <= 4 ? std::vector<std::uint8_t>(entry + 8, entry + 8 + size)
                            : bytesAt(file, number(entry + 8, 4), size);
        // A profile past the end of the file is one no decoder reads.
        if (!profile)
            return std::nullopt;
    }
    return profile;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readEmbeddedIcc(const std::filesystem::path& path,
                                                         ImageFileFormat format) {
    if (format == ImageFileFormat::PNG)
        return pngIccpProfile(path, kMaxProfileBytes);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    if (format == ImageFileFormat::JPEG)
        return jpegProfile(file);
    if (format == ImageFileFormat::TIFF)
        return tiffProfile(file);
    return std::nullopt;
}

Expected<void> checkEmbeddedProfile(const std::filesystem::path& path, ImageFileFormat format) {
    if (const auto profile = readEmbeddedIcc(path, format); profile && !isSoundIccProfile(*profile))
        return fail(ImageIOErrorCode::CorruptFile, "The image has a damaged colour profile.",
                    path.string() + ": the embedded ICC profile is damaged",
                    "Save the picture again in another app, or try another copy of the file.");
    return {};
}

} // namespace velisto::imageio
