// CIColorCubeWithColorSpace: a 3-D lookup table applied in its own colour
// space.
//
// inputCubeData holds N^3 entries of four 32-bit floats (r, g, b, a), red
// varying fastest, then green, then blue: entry r + g N + b N^2. The picture
// is converted from the working space into inputColorSpace (sRGB by
// default), each straight colour clamped to 0..1 is looked up with
// trilinear interpolation, output alpha = input alpha x cube alpha, and the
// result converted back. Conversions merge with neighbouring ones, so a
// cube between an sRGB source and an sRGB destination runs on the stored
// values directly. N must be 2..256 and the data exactly 16 N^3 bytes.

#include "Platform/ImageCore/detail/Builtins.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velisto::detail {

namespace {

constexpr const char* kDomain = "ImageCore.Filter";

using V4 = float __attribute__((vector_size(16)));

struct Cube {
    int n = 0;
    std::vector<V4> entries;
};

void lookupRow(const Cube& cube, const ColorRow& row) {
    const float* in = row.inputs[0];
    const int n = cube.n;
    const float scale = static_cast<float>(n - 1);
    const V4* lut = cube.entries.data();
    const int sg = n, sb = n * n;
    for (int i = 0; i < row.count; ++i) {
        const float* p = in + 4 * i;
        const float a = p[3];
        float c[3] = {p[0], p[1], p[2]};
        if (a > 0 && a != 1)
            for (float& v : c)
                v /= a;
        int i0[3];
        float f[3];
        for (int k = 0; k < 3; ++k) {
            const float v = (c[k] > 0 ? (c[k] < 1 ? c[k] : 1.0f) : 0.0f) * scale; // NaN -> 0
            const int base = std::min(static_cast<int>(v), n - 2);
            i0[k] = base;
            f[k] = v - static_cast<float>(base);
        }
        const V4* q = lut + i0[0] + i0[1] * sg + i0[2] * sb;
        const V4 fr = {f[0], f[0], f[0], f[0]}, fg = {f[1], f[1], f[1], f[1]}, fb = {f[2], f[2], f[2], f[2]};
        const V4 c00 = q[0] + (q[1] - q[0]) * fr;
        const V4 c10 = q[sg] + (q[sg + 1] - q[sg]) * fr;
        const V4 c01 = q[sb] + (q[sb + 1] - q[sb]) * fr;
        const V4 c11 = q[sb + sg] + (q[sb + sg + 1] - q[sb + sg]) * fr;
        const V4 c0 = c00 + (c10 - c00) * fg;
        const V4 c1 = c01 + (c11 - c01) * fg;
        const V4 v = c0 + (c1 - c0) * fb;
        const float outA = a * v[3];
        float* o = row.out + 4 * i;
        const float k = outA != 1 ? (outA > 0 ? outA : 0.0f) : 1.0f;
        o[0] = v[0] * k;
        o[1] = v[1] * k;
        o[2] = v[2] * k;
        o[3] = outA;
    }
}

Expected<ImagePtr> colorCubeFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const double dimension = in.number("inputCubeDimension", 2);
    const ByteBlock data = in.data("inputCubeData");
    if (!(dimension >= 2 && dimension <= 256) || dimension != std::floor(dimension))
        return makeError(kDomain, 8, "The colour lookup table is not supported.",
                         "cube dimension " + std::to_string(dimension));
    const int n = static_cast<int>(dimension);
    const std::size_t expected = static_cast<std::size_t>(n) * n * n * 16;
    if (!data || data->size() != expected)
        return makeError(kDomain, 9, "The colour lookup table is not supported.",
                         "cube data of " + std::to_string(data ? data->size() : 0) + " bytes, expected " +
                             std::to_string(expected));
    auto cube = std::make_shared<Cube>();
    cube->n = n;
    cube->entries.resize(static_cast<std::size_t>(n) * n * n);
    std::memcpy(cube->entries.data(), data->data(), expected);
    const ColorSpaceId space = in.colorSpace("inputColorSpace").value_or(ColorSpaceId::SRGB);
    ImagePtr encoded = image->convertingWorkingSpaceTo(space);
    ImagePtr looked = perPixel("CIColorCubeWithColorSpace", {encoded}, image->extent(),
                               [cube](const ColorRow& row) { lookupRow(*cube, row); });
    return looked->convertingToWorkingSpaceFrom(space);
}

} // namespace

void registerColorCubeFilter(FilterRegistry& registry) {
    FilterDescription d;
    d.name = "CIColorCubeWithColorSpace";
    d.categories = {"CICategoryColorEffect", "CICategoryBuiltIn"};
    d.inputs = {
        imageInput(), numberInput("inputCubeDimension", 2, 2, 128, "Cube Dimension"),
        valueInput("inputCubeData", FilterValueType::Data, std::nullopt, "Cube Data"),
        valueInput("inputColorSpace", FilterValueType::ColorSpace, ColorSpaceId::SRGB, "Color Space")};
    addFunctionFilter(registry, std::move(d), colorCubeFilter);
}

} // namespace velisto::detail
