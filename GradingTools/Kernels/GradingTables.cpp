/*
 * Computes the lookup tables of the grading filters from short formulas, and reads them back from
 * the resource bundle at run time. The writing side samples each response function over a fixed
 * grid and appends the values byte by byte in little-endian order. The reading side accepts a file
 * only at its exact size, which is the one check made on its content. Results are held in
 * function-level statics, so a failed load is remembered as well and is not tried again within the
 * process.
 */
#include "GradingTools/Kernels/GradingTables.h"

#include "GradingTools/Kernels/PixelMath.h"
#include "GradingTools/Values/ModuleResources.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "TuCommon/Logger.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace velisto::tables {

namespace {

using kernels::smoothstep;

// The low byte goes first whatever the byte order of the machine: 1.0 is the half 0x3c00 and is
// written as 00 3c. halfsToFloats reverses exactly this.
void appendHalf(std::vector<std::byte>& out, float value) {
    const std::uint16_t h = floatToHalf(value);
    out.push_back(static_cast<std::byte>(h & 0xff));
    out.push_back(static_cast<std::byte>(h >> 8));
}
// memcpy takes the bit pattern without breaking the aliasing rules, and the shifts fix the order:
// 1.0f is 0x3f800000 and is written as 00 00 80 3f.
void appendFloat(std::vector<std::byte>& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>((bits >> (8 * i)) & 0xff));
}

Expected<ByteBlock> tableError(std::string_view name, std::string detail) {
    return makeError("GradingTools.Tables", 1,
                     "A grading table is missing or damaged: " + std::string(name) + ".", std::move(detail),
                     "Reinstall Velisto.");
}

} // namespace

float saturationHeadroom(float hueDegrees, float saturation) {
    // Yellow (60) and cyan (180) read as saturated earliest, red and blue latest.
    const float h = hueDegrees * kernels::kPi / 180.0f;
    // The product of cosines lies between -1 and 1, so the knee runs from 0.50 at yellow to 0.74
    // at blue, within the clamp below. The fall starts 0.35 below the knee: at yellow from a
    // saturation of 0.15, so a saturation of 0.5 leaves about 0.63.
    const float knee =
        0.62f - 0.12f * std::cos(2.0f * (h - kernels::kPi / 3.0f)) * std::cos(h - kernels::kPi / 3.0f);
    return 1.0f - smoothstep(kernels::clampf(knee, 0.3f, 0.9f) - 0.35f, 1.0f, saturation);
}

float densityResponse(float l, float s) {
    // A parabola that is 1 at l = 0.5 and 0 at both ends. Squaring it narrows the peak: l = 0.25
    // gives 0.75, then 0.5625. Saturation is clamped before pow, which would return NaN for a
    // negative base.
    const float tonal = 4.0f * l * (1.0f - l);
    return std::pow(kernels::saturate(s), 0.8f) * tonal * tonal;
}

float saturationDepthResponse(float l, float s) {
    return kernels::saturate(s) * smoothstep(0.15f, 0.85f, l);
}

float balanceResponse(float l, float s) {
    // The first factor runs from -1 at black through 0 at mid-grey to 1 at white. For l = 0.25 and
    // s = 0.25 the result is -0.5 * 0.5 = -0.25.
    return (2.0f * kernels::saturate(l) - 1.0f) * std::sqrt(kernels::saturate(s));
}

float shadowMask(float t) {
    return 1.0f - smoothstep(0.0f, 0.6f, t);
}
float highlightMask(float t) {
    return smoothstep(0.35f, 1.0f, t);
}

std::vector<std::byte> saturationTableBytes() {
    std::vector<std::byte> out;
    out.reserve(kSaturationTableBytes);
    // Hue is divided by the number of rows, since 360 degrees would repeat row 0. Saturation is
    // divided by the number of columns less one, so that the last column is exactly 1.
    for (int r = 0; r < kSaturationHueSamples; ++r)
        for (int c = 0; c < kSaturationSatSamples; ++c)
            appendHalf(out, saturationHeadroom(360.0f * r / kSaturationHueSamples,
                                               static_cast<float>(c) / (kSaturationSatSamples - 1)));
    return out;
}

std::vector<std::byte> depthTableBytes() {
    std::vector<std::byte> out;
    out.reserve(kDepthTableBytes);
    // The order of this array is the order of the planes in the file, so a reader's plane numbers
    // depend on it.
    float (*planes[kDepthPlanes])(float, float) = {densityResponse, saturationDepthResponse, balanceResponse};
    for (auto plane : planes)
        for (int r = 0; r < kDepthLumSamples; ++r)
            for (int c = 0; c < kDepthSatSamples; ++c)
                appendHalf(out, plane(static_cast<float>(r) / (kDepthLumSamples - 1),
                                      static_cast<float>(c) / (kDepthSatSamples - 1)));
    return out;
}

std::vector<std::byte> maskTableBytes() {
    std::vector<std::byte> out;
    out.reserve(kMaskTableBytes);
    for (float (*mask)(float) : {shadowMask, highlightMask})
        for (int i = 0; i < kMaskSamples; ++i)
            appendFloat(out, mask(static_cast<float>(i) / (kMaskSamples - 1)));
    return out;
}

Expected<ByteBlock> loadTable(const ResourceBundle& bundle, std::string_view name, std::string_view extension,
                              std::string_view subdirectory, std::size_t size) {
    const std::string file =
        std::string(subdirectory) + "/" + std::string(name) + "." + std::string(extension);
    const auto path = bundle.url(name, extension, subdirectory);
    if (!path)
        return tableError(file, "not found in " + bundle.root.string());
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return tableError(file, "cannot open " + path->string());
    std::vector<std::byte> bytes;
    bytes.reserve(size);
    // The extra byte lets a file that is too long show itself without being read to its end. The
    // cap of 1 MiB limits the buffer for larger sizes.
    std::vector<char> chunk(std::min<std::size_t>(size + 1, 1 << 20));
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read normally comes up short and sets the fail state, yet its bytes count, so
        // gcount is used before the loop tests the stream again. Only bad() below signals a real
        // read error.
        const auto got = static_cast<std::size_t>(in.gcount());
        for (std::size_t i = 0; i < got; ++i)
            bytes.push_back(static_cast<std::byte>(chunk[i]));
        if (bytes.size() > size)
            break;
    }
    if (in.bad())
        return tableError(file, "read error in " + path->string());
    if (bytes.size() != size)
        return tableError(file, "expected " + std::to_string(size) + " bytes, found " +
                                    (bytes.size() > size ? "more" : std::to_string(bytes.size())));
    return makeByteBlock(std::move(bytes));
}

namespace {

// Keeps no record of its own: the message appears once because the callers run this inside the
// initialiser of a static.
template <class Load>
auto loggedOnce(std::string_view what, Load load) {
    auto result = load();
    if (!result)
        VELISTO_LOG_ERROR("Grading tables: ", what, " disabled: ", result.error().description, " (",
                          result.error().detail, ")");
    return result;
}

Expected<ByteBlock> loadFromBundle(std::string_view name, std::string_view extension, std::string_view folder,
                                   std::size_t size) {
    const auto& bundle = moduleResourceBundle();
    if (!bundle)
        return std::unexpected(bundle.error());
    return loadTable(*bundle, name, extension, folder, size);
}

} // namespace

const std::optional<ColorSliceTables>& colorSliceTables() {
    static const std::optional<ColorSliceTables> loaded = []() -> std::optional<ColorSliceTables> {
        // Both tables or neither: if depth fails, the saturation table already loaded is dropped,
        // so a caller never gets half a set.
        const auto tables = loggedOnce("colour slice", []() -> Expected<ColorSliceTables> {
            auto saturation = loadFromBundle("saturation", "f16", "ColorSlice", kSaturationTableBytes);
            if (!saturation)
                return std::unexpected(saturation.error());
            auto depth = loadFromBundle("depth", "f16", "ColorSlice", kDepthTableBytes);
            if (!depth)
                return std::unexpected(depth.error());
            return ColorSliceTables{*saturation, *depth};
        });
        return tables ? std::optional<ColorSliceTables>(*tables) : std::nullopt;
    }();
    return loaded;
}

const ByteBlock& highlightShadowMaskTable() {
    static const ByteBlock loaded = [] {
        const auto table = loggedOnce("highlights and shadows", [] {
            return loadFromBundle("ResolveHLMasks", "dat", "ResolveHL", kMaskTableBytes);
        });
        // A failed load yields a default ByteBlock, so callers tell a missing table by the block
        // itself and not by an error.
        return table ? *table : ByteBlock{};
    }();
    return loaded;
}

void loadGradingTables() {
    // Each loads once and logs a missing or damaged table itself.
    colorSliceTables();
    highlightShadowMaskTable();
}

std::vector<float> halfsToFloats(const std::vector<std::byte>& bytes) {
    // An odd byte at the end is ignored, because the division rounds down.
    std::vector<float> values(bytes.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = halfToFloat(static_cast<std::uint16_t>(static_cast<unsigned>(bytes[2 * i]) |
                                                           (static_cast<unsigned>(bytes[2 * i + 1]) << 8)));
    return values;
}

} // namespace velisto::tables
