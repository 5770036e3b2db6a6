// CIColorCubeWithColorSpace: a 3-D lookup table applied in its own colour
// space, optionally after a per-channel 1-D table (a shaper), or the 1-D
// table alone.
//
// inputCubeData holds N^3 entries of four 32-bit floats (r, g, b, a), red
// varying fastest, then green, then blue: entry r + g N + b N^2. The table
// covers the colours inputCubeDomainMin..inputCubeDomainMax per channel
// (0..1 by default): a colour is mapped into lattice coordinates (scale and
// offset), clamped to the lattice and looked up with trilinear
// interpolation, so a table over any domain is interpolated once, in its own
// lattice.
//
// inputShaperData, when given, holds M entries of three floats (r, g, b),
// 2 <= M <= 65536: entry i is each channel's output for the colour at
// i / (M - 1) of inputShaperDomainMin..inputShaperDomainMax. Each channel is
// mapped into the table's index space the same way, clamped and
// interpolated linearly, before the 3-D table. Without inputCubeData the
// shaper is the whole lookup.
//
// The picture is converted from the working space into inputColorSpace
// (sRGB by default) and the lookup applied to straight colours; output
// alpha = input alpha x cube alpha, and the result converted back.
// Conversions merge with neighbouring ones, so a cube between an sRGB source
// and an sRGB destination runs on the stored values directly. N must be
// 2..256, the data exactly 16 N^3 bytes, and every domain increasing.

#include "Platform/ImageCore/detail/Builtins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace velisto::detail {

namespace {

constexpr const char* kDomain = "ImageCore.Filter";
constexpr const char* kUnsupported = "The colour lookup table is not supported.";
constexpr int kMaxShaperSize = 65536;

using V4 = float __attribute__((vector_size(16)));

// Colour -> index space of a table of `points` per side over min..max:
// index = colour scale + offset.
struct IndexMap {
    float scale[3] = {0, 0, 0};
    float offset[3] = {0, 0, 0};
    float last = 0;

    IndexMap() = default;
    IndexMap(int points, Vec3 min, Vec3 max) : last(static_cast<float>(points - 1)) {
        const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
        for (int c = 0; c < 3; ++c) {
            scale[c] = last / (hi[c] - lo[c]);
            offset[c] = -lo[c] * scale[c];
        }
    }
    // Clamped to the table; NaN gives 0.
    float operator()(float colour, int c) const {
        const float v = colour * scale[c] + offset[c];
        return v > 0 ? (v < last ? v : last) : 0.0f;
    }
};

struct Lookup {
    int n = 0; // 3-D points per side; 0: no 3-D table
    std::vector<V4> entries;
    IndexMap cubeMap;
    int m = 0; // shaper entries; 0: no shaper
    std::array<std::vector<float>, 3> shaper;
    IndexMap shaperMap;
};

template <bool Shaper, bool Table>
void lookupRow(const Lookup& lut, const ColorRow& row) {
    const float* in = row.inputs[0];
    const int n = lut.n;
    const V4* table = lut.entries.data();
    const int sg = n, sb = n * n;
    for (int i = 0; i < row.count; ++i) {
        const float* p = in + 4 * i;
        const float a = p[3];
        float c[3] = {p[0], p[1], p[2]};
        if (a > 0 && a != 1)
            for (float& v : c)
                v /= a;
        if constexpr (Shaper) {
            for (int k = 0; k < 3; ++k) {
                const float x = lut.shaperMap(c[k], k);
                const int base = std::min(static_cast<int>(x), lut.m - 2);
                const float* t = lut.shaper[k].data() + base;
                c[k] = t[0] + (t[1] - t[0]) * (x - static_cast<float>(base));
            }
        }
        float* o = row.out + 4 * i;
        if constexpr (Table) {
            int i0[3];
            float f[3];
            for (int k = 0; k < 3; ++k) {
                const float v = lut.cubeMap(c[k], k);
                const int base = std::min(static_cast<int>(v), n - 2);
                i0[k] = base;
                f[k] = v - static_cast<float>(base);
            }
            const V4* q = table + i0[0] + i0[1] * sg + i0[2] * sb;
            const V4 fr = {f[0], f[0], f[0], f[0]}, fg = {f[1], f[1], f[1], f[1]},
                     fb = {f[2], f[2], f[2], f[2]};
            const V4 c00 = q[0] + (q[1] - q[0]) * fr;
            const V4 c10 = q[sg] + (q[sg + 1] - q[sg]) * fr;
            const V4 c01 = q[sb] + (q[sb + 1] - q[sb]) * fr;
            const V4 c11 = q[sb + sg] + (q[sb + sg + 1] - q[sb + sg]) * fr;
            const V4 c0 = c00 + (c10 - c00) * fg;
            const V4 c1 = c01 + (c11 - c01) * fg;
            const V4 v = c0 + (c1 - c0) * fb;
            const float outA = a * v[3];
            const float k = outA != 1 ? (outA > 0 ? outA : 0.0f) : 1.0f;
            o[0] = v[0] * k;
            o[1] = v[1] * k;
            o[2] = v[2] * k;
            o[3] = outA;
        } else {
            const float k = a != 1 ? (a > 0 ? a : 0.0f) : 1.0f;
            o[0] = c[0] * k;
            o[1] = c[1] * k;
            o[2] = c[2] * k;
            o[3] = a;
        }
    }
}

bool isIncreasing(Vec3 min, Vec3 max) {
    return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
           std::isfinite(max.y) && std::isfinite(max.z) && min.x < max.x && min.y < max.y && min.z < max.z;
}

Expected<void> readCube(const FilterInputs& in, Lookup& lut) {
    const double dimension = in.number("inputCubeDimension", 2);
    const ByteBlock data = in.data("inputCubeData");
    if (!(dimension >= 2 && dimension <= 256) || dimension != std::floor(dimension))
        return makeError(kDomain, 8, kUnsupported, "cube dimension " + std::to_string(dimension));
    const int n = static_cast<int>(dimension);
    const std::size_t expected = static_cast<std::size_t>(n) * n * n * 16;
    if (!data || data->size() != expected)
        return makeError(kDomain, 9, kUnsupported,
                         "cube data of " + std::to_string(data ? data->size() : 0) + " bytes, expected " +
                             std::to_string(expected));
    const Vec3 min = in.vec3("inputCubeDomainMin", {0, 0, 0}), max = in.vec3("inputCubeDomainMax", {1, 1, 1});
    if (!isIncreasing(min, max))
        return makeError(kDomain, 10, kUnsupported, "empty or inverted cube domain");
    lut.n = n;
    lut.entries.resize(static_cast<std::size_t>(n) * n * n);
    std::memcpy(lut.entries.data(), data->data(), expected);
    lut.cubeMap = IndexMap(n, min, max);
    return {};
}

Expected<void> readShaper(const ByteBlock& data, const FilterInputs& in, Lookup& lut) {
    const std::size_t entryBytes = 3 * sizeof(float);
    const std::size_t m = data->size() / entryBytes;
    if (data->size() % entryBytes != 0 || m < 2 || m > kMaxShaperSize)
        return makeError(kDomain, 11, kUnsupported,
                         "shaper data of " + std::to_string(data->size()) + " bytes");
    const Vec3 min = in.vec3("inputShaperDomainMin", {0, 0, 0}),
               max = in.vec3("inputShaperDomainMax", {1, 1, 1});
    if (!isIncreasing(min, max))
        return makeError(kDomain, 10, kUnsupported, "empty or inverted shaper domain");
    std::vector<float> rgb(m * 3);
    std::memcpy(rgb.data(), data->data(), data->size());
    lut.m = static_cast<int>(m);
    for (int c = 0; c < 3; ++c) {
        lut.shaper[c].resize(m);
        for (std::size_t i = 0; i < m; ++i)
            lut.shaper[c][i] = rgb[3 * i + c];
    }
    lut.shaperMap = IndexMap(lut.m, min, max);
    return {};
}

Expected<ImagePtr> colorCubeFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    auto lut = std::make_shared<Lookup>();
    const ByteBlock shaper = in.data("inputShaperData");
    if (shaper) {
        if (auto ok = readShaper(shaper, in, *lut); !ok)
            return std::unexpected(ok.error());
    }
    if (!shaper || in.data("inputCubeData")) {
        if (auto ok = readCube(in, *lut); !ok)
            return std::unexpected(ok.error());
    }
    ColorRowFunction function;
    if (lut->m && lut->n)
        function = [lut](const ColorRow& row) { lookupRow<true, true>(*lut, row); };
    else if (lut->m)
        function = [lut](const ColorRow& row) { lookupRow<true, false>(*lut, row); };
    else
        function = [lut](const ColorRow& row) { lookupRow<false, true>(*lut, row); };
    const ColorSpaceId space = in.colorSpace("inputColorSpace").value_or(ColorSpaceId::SRGB);
    ImagePtr encoded = image->convertingWorkingSpaceTo(space);
    ImagePtr looked = perPixel("CIColorCubeWithColorSpace", {encoded}, image->extent(), std::move(function));
    return looked->convertingToWorkingSpaceFrom(space);
}

} // namespace

void registerColorCubeFilter(FilterRegistry& registry) {
    FilterDescription d;
    d.name = "CIColorCubeWithColorSpace";
    d.categories = {"CICategoryColorEffect", "CICategoryBuiltIn"};
    d.inputs = {
        imageInput(),
        numberInput("inputCubeDimension", 2, 2, 128, "Cube Dimension"),
        valueInput("inputCubeData", FilterValueType::Data, std::nullopt, "Cube Data"),
        valueInput("inputColorSpace", FilterValueType::ColorSpace, ColorSpaceId::SRGB, "Color Space"),
        valueInput("inputCubeDomainMin", FilterValueType::Vec3, Vec3{0, 0, 0}, "Cube Domain Minimum"),
        valueInput("inputCubeDomainMax", FilterValueType::Vec3, Vec3{1, 1, 1}, "Cube Domain Maximum"),
        valueInput("inputShaperData", FilterValueType::Data, std::nullopt, "Shaper Data"),
        valueInput("inputShaperDomainMin", FilterValueType::Vec3, Vec3{0, 0, 0}, "Shaper Domain Minimum"),
        valueInput("inputShaperDomainMax", FilterValueType::Vec3, Vec3{1, 1, 1}, "Shaper Domain Maximum")};
    addFunctionFilter(registry, std::move(d), colorCubeFilter);
}

} // namespace velisto::detail
