#include "Platform/ImageIO/Internal/PngColour.h"

#include "Platform/ImageIO/Internal/IccProfile.h"

#include <lcms2.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

namespace velisto::imageio {

namespace {

std::uint32_t readU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Chunks {
    bool iccOrSrgb = false;
    std::optional<std::array<std::uint32_t, 8>> chrm; // white x, y, then red, green, blue x, y (x 100000)
    std::optional<std::uint32_t> gama;                // 1/gamma x 100000
};

// The colour chunks before the first IDAT (PNG puts them there).
Chunks readChunks(std::ifstream& file) {
    Chunks chunks;
    std::uint8_t signature[8];
    if (!file.read(reinterpret_cast<char*>(signature), 8) ||
        std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) != 0)
        return chunks;
    for (int guard = 0; guard < 10000; ++guard) {
        std::uint8_t head[8];
        if (!file.read(reinterpret_cast<char*>(head), 8))
            break;
        const std::uint32_t length = readU32(head);
        const std::string_view type(reinterpret_cast<const char*>(head + 4), 4);
        if (type == "IDAT" || type == "IEND" || length > (1u << 30))
            break;
        if (type == "iCCP" || type == "sRGB")
            chunks.iccOrSrgb = true;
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

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct CurveFree {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};

} // namespace

std::optional<std::vector<std::uint8_t>> pngChunkProfile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const Chunks chunks = readChunks(file);
    if (chunks.iccOrSrgb || (!chunks.chrm && !chunks.gama))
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
