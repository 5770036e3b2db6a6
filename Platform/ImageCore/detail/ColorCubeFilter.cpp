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
#include "Platform/ImageCore/detail/PixelStage.h"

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
// index = colour scale + offset, clamped to the table.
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
};

struct Lookup {
    int n = 0; // 3-D points per side; 0: no 3-D table
    // The table is read where the filter's input holds it: a recipe is built
    // for every video frame, and copying a 33-point cube (575 KB) into fresh
    // pages each time cost more than the build itself. (A ByteBlock's bytes
    // come from operator new, aligned for V4.)
    ByteBlock cube;
    const V4* entries = nullptr;
    IndexMap cubeMap;
    int m = 0; // shaper entries; 0: no shaper
    // One table per channel, so a chunk's lookups of a channel stay close.
    std::array<std::vector<float>, 3> shaper;
    IndexMap shaperMap;
};

// Rows are worked in chunks whose coordinates stay on the stack.
constexpr int kChunk = 256;

bool allOpaque(const float* a, int count) {
    bool opaque = true;
    for (int i = 0; i < count; ++i)
        opaque &= a[i] == 1.0f;
    return opaque;
}

VELISTO_VECTOR_CLONES
void unpremultiply(float* __restrict r, float* __restrict g, float* __restrict b, const float* __restrict a,
                   int count) {
    for (int i = 0; i < count; ++i) {
        const bool scaled = a[i] > 0 && a[i] != 1;
        const float k = scaled ? a[i] : 1.0f;
        r[i] /= k;
        g[i] /= k;
        b[i] /= k;
    }
}

// Lattice coordinate of each value: the whole part (at most last - 1) and
// the fraction. NaN gives 0.
VELISTO_VECTOR_CLONES
void coordinates(const float* __restrict c, float scale, float offset, float last, int* __restrict base,
                 float* __restrict frac, int count) {
    const int top = static_cast<int>(last) - 1;
    for (int i = 0; i < count; ++i) {
        // Two selects the compiler turns into max and min (NaN fails the first).
        float v = c[i] * scale + offset;
        v = v > 0 ? v : 0.0f;
        v = v < last ? v : last;
        const int whole = static_cast<int>(v);
        base[i] = whole < top ? whole : top;
        frac[i] = v - static_cast<float>(base[i]);
    }
}

// Each channel through its 1-D table, linearly interpolated: the
// coordinates vectorised, the three lookups of a pixel side by side.
void shapeChunk(const Lookup& lut, float* r, float* g, float* b, int count) {
    int base[3][kChunk];
    float frac[3][kChunk];
    float* planes[3] = {r, g, b};
    for (int k = 0; k < 3; ++k)
        coordinates(planes[k], lut.shaperMap.scale[k], lut.shaperMap.offset[k], lut.shaperMap.last, base[k],
                    frac[k], count);
    const float* tr = lut.shaper[0].data();
    const float* tg = lut.shaper[1].data();
    const float* tb = lut.shaper[2].data();
    for (int i = 0; i < count; ++i) {
        const float* qr = tr + base[0][i];
        const float* qg = tg + base[1][i];
        const float* qb = tb + base[2][i];
        r[i] = qr[0] + (qr[1] - qr[0]) * frac[0][i];
        g[i] = qg[0] + (qg[1] - qg[0]) * frac[1][i];
        b[i] = qb[0] + (qb[1] - qb[0]) * frac[2][i];
    }
}

void cubeChunk(const Lookup& lut, float* r, float* g, float* b, float* a, int count) {
    int br[kChunk], bg[kChunk], bb[kChunk];
    float fr[kChunk], fg[kChunk], fb[kChunk];
    coordinates(r, lut.cubeMap.scale[0], lut.cubeMap.offset[0], lut.cubeMap.last, br, fr, count);
    coordinates(g, lut.cubeMap.scale[1], lut.cubeMap.offset[1], lut.cubeMap.last, bg, fg, count);
    coordinates(b, lut.cubeMap.scale[2], lut.cubeMap.offset[2], lut.cubeMap.last, bb, fb, count);
    const int sg = lut.n, sb = lut.n * lut.n;
    const V4* table = lut.entries;
    for (int i = 0; i < count; ++i) {
        const V4* q = table + br[i] + bg[i] * sg + bb[i] * sb;
        const V4 vr = {fr[i], fr[i], fr[i], fr[i]}, vg = {fg[i], fg[i], fg[i], fg[i]},
                 vb = {fb[i], fb[i], fb[i], fb[i]};
        const V4 c00 = q[0] + (q[1] - q[0]) * vr;
        const V4 c10 = q[sg] + (q[sg + 1] - q[sg]) * vr;
        const V4 c01 = q[sb] + (q[sb + 1] - q[sb]) * vr;
        const V4 c11 = q[sb + sg] + (q[sb + sg + 1] - q[sb + sg]) * vr;
        const V4 c0 = c00 + (c10 - c00) * vg;
        const V4 c1 = c01 + (c11 - c01) * vg;
        const V4 v = c0 + (c1 - c0) * vb;
        const float outA = a[i] * v[3];
        const float k = outA != 1 ? (outA > 0 ? outA : 0.0f) : 1.0f;
        r[i] = v[0] * k;
        g[i] = v[1] * k;
        b[i] = v[2] * k;
        a[i] = outA;
    }
}

VELISTO_VECTOR_CLONES
void premultiply(float* __restrict r, float* __restrict g, float* __restrict b, const float* __restrict a,
                 int count) {
    for (int i = 0; i < count; ++i) {
        const float k = a[i] != 1 ? (a[i] > 0 ? a[i] : 0.0f) : 1.0f;
        r[i] *= k;
        g[i] *= k;
        b[i] *= k;
    }
}

// Straight colours through the shaper and the cube, in place on the planar row.
void lookupRow(const Lookup& lut, const PlanarRow& row) {
    for (int first = 0; first < row.count; first += kChunk) {
        const int count = std::min(kChunk, row.count - first);
        float* r = row.r + first;
        float* g = row.g + first;
        float* b = row.b + first;
        float* a = row.a + first;
        const bool opaque = allOpaque(a, count);
        if (!opaque)
            unpremultiply(r, g, b, a, count);
        if (lut.m)
            shapeChunk(lut, r, g, b, count);
        if (lut.n)
            cubeChunk(lut, r, g, b, a, count);
        else if (!opaque)
            premultiply(r, g, b, a, count);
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
    static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= alignof(V4));
    lut.cube = data;
    lut.entries = reinterpret_cast<const V4*>(data->data());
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
    const ColorSpaceId space = in.colorSpace("inputColorSpace").value_or(ColorSpaceId::SRGB);
    ImagePtr encoded = image->convertingWorkingSpaceTo(space);
    ImagePtr looked = perPixelPlanar("CIColorCubeWithColorSpace", encoded,
                                     [lut](const PlanarRow& row) { lookupRow(*lut, row); });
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
