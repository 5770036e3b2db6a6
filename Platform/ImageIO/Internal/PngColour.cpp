#include "Platform/ImageIO/Internal/PngColour.h"

#include "Platform/ImageIO/Internal/IccProfile.h"

#include <lcms2.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>

namespace velisto::imageio {

namespace {

std::uint32_t readU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Where a chunk's data lies in the file.
struct ChunkData {
    std::uint64_t at = 0;
    std::uint32_t length = 0;
};

struct Chunks {
    std::vector<ChunkData> iccp;
    bool srgb = false;
    std::optional<std::array<std::uint32_t, 8>> chrm; // white x, y, then red, green, blue x, y (x 100000)
    std::optional<std::uint32_t> gama;                // 1/gamma x 100000
};

// The largest chunk length PNG allows; libpng refuses a longer one.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

// The colour chunks before the first IDAT (PNG puts them there). Every
// chunk up to it is walked, as libpng walks them: a profile chunk this walk
// missed would reach the decoder unchecked.
Chunks readChunks(std::ifstream& file) {
    Chunks chunks;
    std::uint8_t signature[8];
    if (!file.read(reinterpret_cast<char*>(signature), 8) ||
        std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) != 0)
        return chunks;
    file.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(file.tellg());
    file.seekg(8);
    for (;;) {
        std::uint8_t head[8];
        if (!file.read(reinterpret_cast<char*>(head), 8))
            break;
        const std::uint32_t length = readU32(head);
        const std::string_view type(reinterpret_cast<const char*>(head + 4), 4);
        if (type == "IDAT" || type == "IEND" || length > kMaxChunkLength)
            break;
        const std::uint64_t at = static_cast<std::uint64_t>(file.tellg());
        // One cut short is still a profile: a damaged one.
        if (type == "iCCP")
            chunks.iccp.push_back({at, length});
        if (at + length > fileSize)
            break;
        if (type == "sRGB")
            chunks.srgb = true;
        if ((type == "cHRM" && length == 32) || (type == "gAMA" && length == 4)) {
            std::uint8_t body[32];
            if (!file.read(reinterpret_cast<char*>(body), length))
                break;
            if (type == "gAMA") {
                chunks.gama = readU32(body);
            } else {
                std::array<std::uint32_t, 8> values;
                for (int i = 0; i < 8; ++i)
                    values[i] = readU32(body + 4 * i);
                chunks.chrm = values;
            }
            file.seekg(4, std::ios::cur); // the checksum
        } else {
            file.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);
        }
    }
    return chunks;
}

// The profile of an iCCP chunk's data (a keyword of 1 to 79 bytes, its NUL,
// the compression method, 0 for zlib, then the zlib stream), inflated to at
// most `maxBytes`; empty when the data is none of that, the stream is broken
// or cut short, or it inflates past `maxBytes`.
std::vector<std::uint8_t> inflateProfile(std::span<const std::uint8_t> data, std::size_t maxBytes) {
    constexpr std::size_t kMaxKeyword = 79;
    const auto keywordEnd = data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), kMaxKeyword + 1));
    const auto nul = std::find(data.begin(), keywordEnd, 0);
    if (nul == data.begin() || nul == keywordEnd || nul + 1 == data.end() || nul[1] != 0)
        return {};
    const std::span<const std::uint8_t> stream(nul + 2, data.end());
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> owned(&z, &inflateEnd);
    z.next_in = const_cast<Bytef*>(stream.data()); // zlib's interface is not const; it only reads
    z.avail_in = static_cast<uInt>(stream.size());
    // Grown as it inflates, one byte past the limit to tell an over-long
    // stream from one that fills it exactly.
    std::vector<std::uint8_t> profile;
    int status = Z_OK;
    while (status == Z_OK && profile.size() <= maxBytes) {
        const std::size_t done = profile.size();
        profile.resize(std::min(maxBytes + 1, std::max<std::size_t>(2 * done, 1u << 16)));
        z.next_out = profile.data() + done;
        z.avail_out = static_cast<uInt>(profile.size() - done);
        status = inflate(&z, Z_NO_FLUSH);
        profile.resize(profile.size() - z.avail_out);
    }
    if (status != Z_STREAM_END || profile.size() > maxBytes)
        return {};
    return profile;
}

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct CurveFree {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};

} // namespace

std::optional<std::vector<std::uint8_t>> pngIccpProfile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const Chunks chunks = readChunks(file);
    if (chunks.iccp.empty())
        return std::nullopt;
    // Which of two profiles a decoder keeps is its own affair.
    if (chunks.iccp.size() > 1)
        return std::vector<std::uint8_t>{};
    const ChunkData chunk = chunks.iccp.front();
    // Profiles are stored compressed: data longer than the largest profile
    // holds none we read, and the allocation is bounded before it is made.
    if (chunk.length > maxBytes)
        return std::vector<std::uint8_t>{};
    std::vector<std::uint8_t> data(chunk.length);
    file.clear();
    file.seekg(static_cast<std::streamoff>(chunk.at));
    if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return std::vector<std::uint8_t>{};
    return inflateProfile(data, maxBytes);
}

std::optional<std::vector<std::uint8_t>> pngChunkProfile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const Chunks chunks = readChunks(file);
    if (!chunks.iccp.empty() || chunks.srgb || (!chunks.chrm && !chunks.gama))
        return std::nullopt;
    cmsCIExyY white{0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    if (chunks.chrm) {
        std::array<double, 8> v;
        bool sound = true;
        for (int i = 0; i < 8; ++i) {
            v[i] = (*chunks.chrm)[i] / 100000.0;
            sound = sound && v[i] > 0.0 && v[i] < 1.0 && (i % 2 == 0 || v[i] > 0.001);
        }
        if (sound) {
            white = {v[0], v[1], 1.0};
            primaries = {{v[2], v[3], 1.0}, {v[4], v[5], 1.0}, {v[6], v[7], 1.0}};
        }
    }
    std::unique_ptr<cmsToneCurve, CurveFree> curve;
    // libpng writes 45455 for sRGB; anything else is a plain power curve.
    const bool srgbCurve = !chunks.gama || std::abs(static_cast<double>(*chunks.gama) - 45455.0) <= 1.0 ||
                           *chunks.gama == 0 || *chunks.gama > 1000000;
    if (srgbCurve) {
        const double params[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
        curve.reset(cmsBuildParametricToneCurve(nullptr, 4, params));
    } else {
        curve.reset(cmsBuildGamma(nullptr, 100000.0 / *chunks.gama));
    }
    if (!curve)
        return std::nullopt;
    cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
    const std::unique_ptr<void, ProfileCloser> profile(cmsCreateRGBProfile(&white, &primaries, curves));
    if (!profile)
        return std::nullopt;
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile.get(), nullptr, &size))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size))
        return std::nullopt;
    return bytes;
}

} // namespace velisto::imageio
