#pragma once

// CPU kernels of the image engine, registered under their function names.
//
// A kernel is a const, thread-safe function over float RGBA rows. Three kinds:
//   colour kernel   per-pixel: output pixel = f(input pixels at the same place,
//                   arguments, pixel coordinates). Fused: a render runs a tile
//                   through a whole chain of colour kernels without a full-size
//                   buffer per stage.
//   warp kernel     output coordinate -> input coordinate; the engine samples
//                   the one input image bilinearly there.
//   general kernel  neighbourhood: reads any number of input images through
//                   Samplers, inside the region of interest it declares per
//                   input. Its inputs are materialised once per render.
//
// Rows: pixels are RGBA floats, premultiplied, in the working space (extended
// linear sRGB, see Image.h); `x` is the centre x of the row's first pixel and
// `y` the centre y of the row, in engine coordinates (origin bottom-left,
// y up); pixel i of the row has centre (x + i, y).
//
// Arguments: an ordered list of KernelArg checked against the kernel's
// signature when the kernel is applied. Image arguments become the kernel's
// image inputs in order. A wrong count or type, or an unknown kernel name,
// gives an Error, never a crash. A kernel's binder runs once per application
// (unpack arguments, precompute tables) and returns the row function that the
// render calls per row from many threads at once.
//
// Usage (a grading kernel):
//
//   // Per-pixel: "contrastShader"(image, float contrast)
//   KernelRegistry::shared().registerColorKernel(
//       "contrastShader", {{"image", KernelArgType::Image}, {"contrast", KernelArgType::Float}},
//       [](const KernelArgs& args) -> Expected<ColorRowFunction> {
//           const float k = 1.0f + args.get<float>("contrast");
//           return [k](const ColorRow& row) {
//               const float* in = row.inputs[0];
//               for (int i = 0; i < row.count; ++i)          // out may alias in
//                   for (int c = 0; c < 3; ++c)
//                       row.out[4 * i + c] = (in[4 * i + c] - 0.18f) * k + 0.18f;
//               for (int i = 0; i < row.count; ++i) row.out[4 * i + 3] = in[4 * i + 3];
//           };
//       });
//
//   // Warp: "shiftWarp"(image, Vec2 offset); output pixel p reads input at p - offset.
//   KernelRegistry::shared().registerWarpKernel(
//       "shiftWarp", {{"image", KernelArgType::Image}, {"offset", KernelArgType::Vec2}},
//       [](const KernelArgs& args) -> Expected<WarpRowFunction> {
//           const Vec2 o = args.get<Vec2>("offset");
//           return [o](const WarpRow& row) {
//               for (int i = 0; i < row.count; ++i) {
//                   row.coords[2 * i] = row.x + i - o.x;
//                   row.coords[2 * i + 1] = row.y - o.y;
//               }
//           };
//       },
//       [](std::size_t, const Rect& r, const KernelArgs& args) {   // region of interest
//           const Vec2 o = args.get<Vec2>("offset");
//           return r.offsetBy(-o.x, -o.y).insetBy(-1, -1);
//       });
//
//   // Neighbourhood: "box3"(image), a 3 x 3 mean.
//   KernelRegistry::shared().registerGeneralKernel(
//       "box3", {{"image", KernelArgType::Image}},
//       [](const KernelArgs&) -> Expected<GeneralRowFunction> {
//           return [](const GeneralRow& row) {
//               const Sampler& s = row.samplers[0];
//               for (int i = 0; i < row.count; ++i) {
//                   Vec4 sum{};
//                   for (int dy = -1; dy <= 1; ++dy)
//                       for (int dx = -1; dx <= 1; ++dx) sum += s.sample(row.x + i + dx, row.y + dy);
//                   store(row.out + 4 * i, sum * (1.0f / 9.0f));
//               }
//           };
//       },
//       [](std::size_t, const Rect& r, const KernelArgs&) { return r.insetBy(-1, -1); });
//
//   // A filter object builds its output image (nothing renders here):
//   ImagePtr ContrastFilter::outputImage() const {
//       if (!m_inputImage) return nullptr;
//       if (m_contrast == 0) return m_inputImage;                // neutral: the input itself
//       auto out = KernelRegistry::shared().apply("contrastShader", {m_inputImage, m_contrast});
//       return out ? *out : m_inputImage;                        // or report out.error()
//   }
//   // Named arguments, as a parameters dictionary: images bind to the
//   // image parameters in order, the rest by name:
//   //   registry.applyNamed("contrastShader", {image}, {{"contrast", 0.2f}});
//   // A general kernel with another output size (a half-size pass):
//   //   registry.apply("bloomDownsampleShader", {level}, Rect{0, 0, w / 2, h / 2});

#include "Platform/ImageCore/Geometry.h"
#include "Platform/ImageCore/Image.h"
#include "TuCommon/Error.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velisto {

// Shared immutable blocks of data bound to a kernel (packed parameters,
// lookup tables, colour cubes).
using FloatArray = std::shared_ptr<const std::vector<float>>;
using ByteBlock = std::shared_ptr<const std::vector<std::byte>>;

FloatArray makeFloatArray(std::vector<float> values);
ByteBlock makeByteBlock(std::vector<std::byte> bytes);
ByteBlock makeByteBlock(const void* data, std::size_t size);

using KernelArg = std::variant<float, int, bool, Vec2, Vec3, Vec4, FloatArray, ByteBlock, ImagePtr>;

// Kept in the order of KernelArg's alternatives.
enum class KernelArgType { Float, Int, Bool, Vec2, Vec3, Vec4, FloatArray, ByteBlock, Image };
std::string_view kernelArgTypeName(KernelArgType type);
KernelArgType kernelArgType(const KernelArg& arg);

struct KernelParam {
    std::string name;
    KernelArgType type = KernelArgType::Float;
    bool operator==(const KernelParam&) const = default;
};
using KernelSignature = std::vector<KernelParam>;

// The checked arguments of one kernel application. get<T>() is only called
// with the signature's types, so it cannot fail once apply() accepted them.
class KernelArgs {
public:
    KernelArgs(const KernelSignature* signature, std::vector<KernelArg> values)
        : m_signature(signature), m_values(std::move(values)) {}
    std::size_t size() const { return m_values.size(); }
    const KernelArg& operator[](std::size_t i) const { return m_values[i]; }
    template <class T>
    const T& get(std::size_t i) const {
        return std::get<T>(m_values[i]);
    }
    template <class T>
    const T& get(std::string_view name) const {
        return std::get<T>(m_values[indexOf(name)]);
    }
    std::size_t indexOf(std::string_view name) const;
    const KernelSignature& signature() const { return *m_signature; }

private:
    const KernelSignature* m_signature;
    std::vector<KernelArg> m_values;
};

// Read access to one materialised input of a general kernel.
// Coordinates are engine coordinates; outside the materialised region (which
// covers the declared region of interest) reads give transparent black.
class Sampler {
public:
    Sampler() = default;
    // `data` holds region.height rows of region.width RGBA floats, top row first.
    Sampler(const float* data, std::ptrdiff_t rowStrideFloats, PixelRect region, Rect extent)
        : m_data(data), m_stride(rowStrideFloats), m_region(region), m_extent(extent) {}

    // Extent of the input image.
    Rect extent() const { return m_extent; }
    PixelRect region() const { return m_region; }

    // Pixel whose lower-left corner is (ix, iy).
    const float* pixel(std::int64_t ix, std::int64_t iy) const {
        if (ix < m_region.x || iy < m_region.y || ix >= m_region.maxX() || iy >= m_region.maxY())
            return kZero;
        return m_data + (m_region.maxY() - 1 - iy) * m_stride + (ix - m_region.x) * 4;
    }
    Vec4 read(std::int64_t ix, std::int64_t iy) const {
        const float* p = pixel(ix, iy);
        return {p[0], p[1], p[2], p[3]};
    }
    // Nearest pixel to the point (x, y).
    Vec4 sampleNearest(float x, float y) const {
        return read(static_cast<std::int64_t>(std::floor(x)), static_cast<std::int64_t>(std::floor(y)));
    }
    // Bilinear sample; pixel centres are at half-integers.
    Vec4 sample(float x, float y) const {
        const float fx = x - 0.5f;
        const float fy = y - 0.5f;
        const float x0f = std::floor(fx);
        const float y0f = std::floor(fy);
        const float tx = fx - x0f;
        const float ty = fy - y0f;
        const auto ix = static_cast<std::int64_t>(x0f);
        const auto iy = static_cast<std::int64_t>(y0f);
        const float* p00 = pixel(ix, iy);
        const float* p10 = pixel(ix + 1, iy);
        const float* p01 = pixel(ix, iy + 1);
        const float* p11 = pixel(ix + 1, iy + 1);
        const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
        return {p00[0] * w00 + p10[0] * w10 + p01[0] * w01 + p11[0] * w11,
                p00[1] * w00 + p10[1] * w10 + p01[1] * w01 + p11[1] * w11,
                p00[2] * w00 + p10[2] * w10 + p01[2] * w01 + p11[2] * w11,
                p00[3] * w00 + p10[3] * w10 + p01[3] * w01 + p11[3] * w11};
    }

private:
    static constexpr float kZero[4] = {0, 0, 0, 0};
    const float* m_data = nullptr;
    std::ptrdiff_t m_stride = 0;
    PixelRect m_region;
    Rect m_extent;
};

// Small helpers for kernel bodies.
inline Vec4 operator+(Vec4 a, Vec4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vec4 operator-(Vec4 a, Vec4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vec4 operator*(Vec4 a, float k) {
    return {a.x * k, a.y * k, a.z * k, a.w * k};
}
inline Vec4& operator+=(Vec4& a, Vec4 b) {
    return a = a + b;
}
inline Vec4 load(const float* p) {
    return {p[0], p[1], p[2], p[3]};
}
inline void store(float* p, Vec4 v) {
    p[0] = v.x;
    p[1] = v.y;
    p[2] = v.z;
    p[3] = v.w;
}

struct ColorRow {
    std::span<const float* const> inputs; // one row of `count` RGBA pixels per image input
    float* out = nullptr;                 // `count` RGBA pixels; may alias inputs[0]
    int count = 0;
    float x = 0;
    float y = 0;
};
struct WarpRow {
    float* coords = nullptr; // write 2 * count floats: input (x, y) per output pixel
    int count = 0;
    float x = 0;
    float y = 0;
};
struct GeneralRow {
    std::span<const Sampler> samplers; // one per image input
    float* out = nullptr;              // `count` RGBA pixels
    int count = 0;
    float x = 0;
    float y = 0;
};

using ColorRowFunction = std::function<void(const ColorRow&)>;
using WarpRowFunction = std::function<void(const WarpRow&)>;
using GeneralRowFunction = std::function<void(const GeneralRow&)>;
using ColorKernelBinder = std::function<Expected<ColorRowFunction>(const KernelArgs&)>;
using WarpKernelBinder = std::function<Expected<WarpRowFunction>(const KernelArgs&)>;
using GeneralKernelBinder = std::function<Expected<GeneralRowFunction>(const KernelArgs&)>;
// Region of input `inputIndex` (counting image arguments only) that output
// `outputRect` reads. Must cover every coordinate the kernel samples there.
using RegionOfInterest =
    std::function<Rect(std::size_t inputIndex, const Rect& outputRect, const KernelArgs&)>;

} // namespace velisto
