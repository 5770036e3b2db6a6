#include "GradingTools/Pipeline/ColorFold.h"

#include "GradingTools/Kernels/KernelAdapters.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/VectorClones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace velisto {

namespace {

constexpr const char* kKernel = "pipelineColorLattice";

using Float4 = float __attribute__((vector_size(16)));

// Tetrahedral interpolation in the cell of the lattice that holds (x, y, z),
// given in lattice units 0..points - 1: the cell's corner at the origin, the
// corner one step along the largest fraction, the one a step further along
// the second largest, and the far corner, weighted by the fractions' gaps.
[[gnu::always_inline]] inline Float4 tetrahedral(const float* table, int points, float x, float y, float z) {
    const int top = points - 2;
    const int ix = std::min(static_cast<int>(x), top);
    const int iy = std::min(static_cast<int>(y), top);
    const int iz = std::min(static_cast<int>(z), top);
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy),
                fz = z - static_cast<float>(iz);
    const int sx = 4, sy = 4 * points, sz = 4 * points * points;
    const bool xy = fx >= fy, yz = fy >= fz, xz = fx >= fz;
    // The axes of the largest and the smallest fraction; the middle one is the third.
    const int first = xy && xz ? sx : (!xy && yz ? sy : sz);
    const int last = !xy && !xz ? sx : (xy && !yz ? sy : sz);
    const float f1 = std::max(fx, std::max(fy, fz));
    const float f3 = std::min(fx, std::min(fy, fz));
    const float f2 = fx + fy + fz - f1 - f3;
    const float* c0 = table + ix * sx + iy * sy + iz * sz;
    Float4 v0, v1, v2, v3;
    std::memcpy(&v0, c0, sizeof v0);
    std::memcpy(&v1, c0 + first, sizeof v1);
    std::memcpy(&v2, c0 + (sx + sy + sz - last), sizeof v2);
    std::memcpy(&v3, c0 + sx + sy + sz, sizeof v3);
    return v0 + (v1 - v0) * f1 + (v2 - v1) * f2 + (v3 - v2) * f3;
}

// Lattice coordinates of one channel of a chunk: the cell (at most
// points - 2) and the fraction within it; NaN gives 0.
[[gnu::always_inline]] inline void cellsOf(const float* __restrict c, float last, int top,
                                           int* __restrict cell, float* __restrict frac, int n) {
    for (int i = 0; i < n; ++i) {
        // Two selects the compiler turns into max and min (NaN fails the first).
        float v = c[i] > 0 ? c[i] : 0.0f;
        v = (v < 1 ? v : 1.0f) * last;
        const int whole = static_cast<int>(v);
        cell[i] = whole < top ? whole : top;
        frac[i] = v - static_cast<float>(cell[i]);
    }
}

// One chunk of straight colours through the table: the cells, fractions
// and corner offsets first, in loops over the chunk that vectorise, then
// the four corners of each pixel's tetrahedron.
[[gnu::always_inline]] inline void latticeChunk(const float* table, int points,
                                                kernels::detail::PlanarChunk& p, int n) {
    constexpr int kChunk = kernels::detail::kChunkPixels;
    const float last = static_cast<float>(points - 1);
    const int sx = 4, sy = 4 * points, sz = 4 * points * points;
    alignas(64) int cx[kChunk], cy[kChunk], cz[kChunk];
    alignas(64) float fx[kChunk], fy[kChunk], fz[kChunk];
    cellsOf(p.r, last, points - 2, cx, fx, n);
    cellsOf(p.g, last, points - 2, cy, fy, n);
    cellsOf(p.b, last, points - 2, cz, fz, n);
    alignas(64) int base[kChunk], first[kChunk], second[kChunk];
    alignas(64) float f1[kChunk], f2[kChunk], f3[kChunk];
    for (int i = 0; i < n; ++i) {
        base[i] = cx[i] * sx + cy[i] * sy + cz[i] * sz;
        // Steps along the largest fraction, then along the two largest, in
        // integer arithmetic on 0 and 1 (no branch, so the loop vectorises).
        const int xy = static_cast<int>(fx[i] >= fy[i]), yz = static_cast<int>(fy[i] >= fz[i]),
                  xz = static_cast<int>(fx[i] >= fz[i]);
        const int xLargest = xy & xz, yLargest = (1 - xy) & yz;
        const int xSmallest = (1 - xy) & (1 - xz), ySmallest = xy & (1 - yz);
        first[i] = xLargest * sx + yLargest * sy + (1 - xLargest - yLargest) * sz;
        second[i] = sx + sy + sz - (xSmallest * sx + ySmallest * sy + (1 - xSmallest - ySmallest) * sz);
        const float hi = std::max(fx[i], fy[i]), lo = std::min(fx[i], fy[i]);
        f1[i] = std::max(hi, fz[i]);
        f3[i] = std::min(lo, fz[i]);
        f2[i] = fx[i] + fy[i] + fz[i] - f1[i] - f3[i];
    }
    for (int i = 0; i < n; ++i) {
        const float* c0 = table + base[i];
        Float4 v0, v1, v2, v3;
        std::memcpy(&v0, c0, sizeof v0);
        std::memcpy(&v1, c0 + first[i], sizeof v1);
        std::memcpy(&v2, c0 + second[i], sizeof v2);
        std::memcpy(&v3, c0 + sx + sy + sz, sizeof v3);
        const Float4 v = v0 + (v1 - v0) * f1[i] + (v2 - v1) * f2[i] + (v3 - v2) * f3[i];
        p.r[i] = v[0];
        p.g[i] = v[1];
        p.b[i] = v[2];
    }
}

VELISTO_VECTOR_CLONES void latticeRow(const float* table, int points, const ColorRow& row) {
    kernels::detail::PlanarChunk p;
    for (kernels::detail::ChunkCursor c(row); c.next(p);) {
        latticeChunk(table, points, p, c.n);
        c.store(p);
    }
}

void registerLatticeKernel() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A failed registration is logged and kept by the registry: the start-up check reports it.
        KernelRegistry::shared().registerColorKernel(
            kKernel,
            {{"image", KernelArgType::Image},
             {"table", KernelArgType::FloatArray},
             {"points", KernelArgType::Int}},
            [](const KernelArgs& args) -> Expected<ColorRowFunction> {
                const FloatArray& table = args.get<FloatArray>(1);
                const int points = args.get<int>(2);
                if (points < 2 || !table ||
                    table->size() != static_cast<std::size_t>(points) * points * points * 4)
                    return makeError("RenderPipeline", 3, "The grade could not be applied.",
                                     "a colour lattice of the wrong size");
                return [table, points](const ColorRow& row) { latticeRow(table->data(), points, row); };
            });
    });
}

} // namespace

ImagePtr ColorLattice::apply(const ImagePtr& picture) const {
    if (!picture)
        return nullptr;
    registerLatticeKernel();
    auto looked = KernelRegistry::shared().apply(
        kKernel, {picture->convertingWorkingSpaceTo(m_space), m_table, m_points});
    if (!looked || !*looked)
        return nullptr;
    return (*looked)->convertingToWorkingSpaceFrom(m_space);
}

namespace {

// Lattice points first, then the centres of the cells (which check the
// interpolation), in rows of `points` pixels.
int identityRows(int points) {
    const std::int64_t entries =
        std::int64_t{points} * points * points + std::int64_t{points - 1} * (points - 1) * (points - 1);
    return static_cast<int>((entries + points - 1) / points);
}

// A colour inside cell `k` (red fastest), in units of the lattice: a fixed
// scatter over the cells, so that along a bend through many cells the
// checks meet it at every offset.
std::array<float, 3> cellCentre(std::int64_t k, int points) {
    const int cells = points - 1;
    auto offset = [h = static_cast<std::uint32_t>(k) * 2654435761u](int axis) {
        const std::uint32_t bits = (h ^ (h >> (7 + 5 * axis))) * 0x9e3779b9u + 0x7f4a7c15u * axis;
        return 0.1f + 0.8f * static_cast<float>(bits >> 8) / 16777216.0f;
    };
    return {static_cast<float>(k % cells) + offset(0), static_cast<float>((k / cells) % cells) + offset(1),
            static_cast<float>(k / (std::int64_t{cells} * cells)) + offset(2)};
}

} // namespace

ImagePtr ColorLattice::identity(int points, ColorSpaceId space) {
    auto buffer = PixelBuffer::make(PixelFormat::RGBAFloat, points, identityRows(points), space);
    if (!buffer)
        return nullptr;
    const float step = 1.0f / static_cast<float>(points - 1);
    const std::int64_t lattice = std::int64_t{points} * points * points;
    const std::int64_t centres = std::int64_t{points - 1} * (points - 1) * (points - 1);
    for (std::int64_t i = 0; i < lattice + centres; ++i) {
        float* p = buffer->row<float>(static_cast<int>(i / points)) + 4 * (i % points);
        const std::array<float, 3> c =
            i < lattice ? std::array<float, 3>{static_cast<float>(i % points),
                                               static_cast<float>((i / points) % points),
                                               static_cast<float>(i / (std::int64_t{points} * points))}
                        : cellCentre(i - lattice, points);
        p[0] = c[0] * step;
        p[1] = c[1] * step;
        p[2] = c[2] * step;
        p[3] = 1;
    }
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*buffer)));
}

Expected<std::shared_ptr<const ColorLattice>> ColorLattice::bake(RenderContext& context,
                                                                 const ImagePtr& graded, int points,
                                                                 ColorSpaceId space, float tolerance) {
    const Rect region{0, 0, static_cast<double>(points), static_cast<double>(identityRows(points))};
    auto rendered =
        context.render(graded, region, PixelFormat::RGBAFloat, space, RenderRequest{.straightAlpha = true});
    if (!rendered)
        return std::unexpected(rendered.error());
    const auto at = [&](std::int64_t i) {
        return rendered->row<float>(static_cast<int>(i / points)) + 4 * (i % points);
    };
    const std::int64_t lattice = std::int64_t{points} * points * points;
    std::vector<float> table(static_cast<std::size_t>(lattice) * 4);
    for (std::int64_t i = 0; i < lattice; ++i)
        std::memcpy(table.data() + 4 * i, at(i), sizeof(float) * 4);
    // Where a step bends sharply (a clip, a switch between hues) inside a
    // cell, the lookup misses the bend: the colours a display shows of the
    // cells' centres decide whether the table may stand in for the steps.
    const auto shown = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const std::int64_t centres = std::int64_t{points - 1} * (points - 1) * (points - 1);
    for (std::int64_t k = 0; k < centres; ++k) {
        const std::array<float, 3> c = cellCentre(k, points);
        const Float4 v = tetrahedral(table.data(), points, c[0], c[1], c[2]);
        const float* direct = at(lattice + k);
        for (int ch = 0; ch < 3; ++ch)
            if (!(std::abs(shown(v[ch]) - shown(direct[ch])) <= tolerance))
                return makeError("RenderPipeline", 4, "The grade could not be folded.",
                                 "the lattice misses a colour step by more than the tolerance");
    }
    return std::make_shared<const ColorLattice>(points, space, makeFloatArray(std::move(table)));
}

bool isPerPixelOver(const Image& image, const Image& from) {
    // `from` and what it is made of: a step may reach into it (an encoding
    // into the space of its buffer reads the buffer itself).
    std::unordered_set<const Image*> seen;
    for (std::vector<const Image*> below{&from}; !below.empty();) {
        const Image* node = below.back();
        below.pop_back();
        if (node && seen.insert(node).second)
            for (const ImagePtr& input : node->inputs())
                below.push_back(input.get());
    }
    std::vector<const Image*> pending{&image};
    while (!pending.empty()) {
        const Image* node = pending.back();
        pending.pop_back();
        if (!seen.insert(node).second)
            continue;
        if (node->kindName() == "constant")
            continue;
        // A crop is per-pixel but makes its outside transparent.
        if (!node->isPerPixelOnFirstInput() || node->kindName() == "crop" || node->inputs().empty())
            return false;
        for (const ImagePtr& input : node->inputs()) {
            if (!input)
                return false;
            pending.push_back(input.get());
        }
    }
    return true;
}

ImagePtr ColorFold::identity(ColorSpaceId space) {
    std::lock_guard lock(m_mutex);
    if (!m_identity || m_identitySpace != space) {
        m_identity = ColorLattice::identity(m_points, space);
        m_identitySpace = space;
    }
    return m_identity;
}

Expected<std::shared_ptr<const ColorLattice>> ColorFold::lattice(const ImagePtr& graded, ColorSpaceId space,
                                                                 const Key& key) {
    std::lock_guard lock(m_mutex);
    if (m_key == key) {
        // The last bake of these steps, or its refusal, holds.
        if (!m_last)
            return makeError("RenderPipeline", 4, "The grade could not be folded.", "refused before");
        return m_last;
    }
    if (!m_context)
        m_context = std::make_unique<RenderContext>();
    auto baked = ColorLattice::bake(*m_context, graded, m_points, space, kFoldTolerance);
    m_key = key;
    m_last = baked ? *baked : nullptr;
    if (!baked)
        return std::unexpected(baked.error());
    return m_last;
}

} // namespace velisto
