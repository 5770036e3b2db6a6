/*
 * Converts colours between two colour spaces and transfer curves in a fixed order: decode to
 * linear, gamut matrix, optional tone mapping, encode. ColorSpaceTransformPlan::make settles which
 * steps are needed, and the filter's isNeutral and apply and the registered kernel build their
 * plan through it, so they agree. The plan's apply handles one colour and applyRow whole planes
 * with the same steps, so a change to one belongs in the other. A conversion that comes down to a
 * matrix alone first tries colorMatrixImage instead of the kernel.
 */
#include "GradingTools/Kernels/ColorSpaceTransformFilter.h"

#include "GradingTools/Kernels/ColorSpaceTransformMath.h"
#include "GradingTools/Kernels/KernelAdapters.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageCore/VectorClones.h"

#include <algorithm>

namespace velisto {

namespace {
bool codesValid(int inSpace, int inGamma, int outSpace, int outGamma) {
    return cst::isValidColorSpace(inSpace) && cst::isValidGamma(inGamma) &&
           cst::isValidColorSpace(outSpace) && cst::isValidGamma(outGamma);
}
} // namespace

ColorSpaceTransformPlan ColorSpaceTransformPlan::make(int inSpace, int inGamma, int outSpace, int outGamma,
                                                      bool toneMappingEnabled, float maxIn, float maxOut) {
    ColorSpaceTransformPlan plan;
    // Invalid codes leave the plan at its defaults and never reach gamutConversion.
    if (!codesValid(inSpace, inGamma, outSpace, outGamma))
        return plan;
    plan.inputGamma = inGamma;
    plan.outputGamma = outGamma;
    const cst::Matrix3d m = cst::gamutConversion(inSpace, outSpace);
    // The coefficients are stored row by row: i = 5 takes row 1, column 2. Narrowing to float
    // happens here, not per pixel.
    for (int i = 0; i < 9; ++i)
        plan.matrix.m[i] = static_cast<float>(m[i / 3][i % 3]);
    // Decided by the codes, not by the coefficients, so rounding in the matrix cannot turn an
    // equal pair into a real conversion.
    plan.matrixIsIdentity = inSpace == outSpace;
    // Tone mapping only compresses: a peak that is not above the output's
    // (or a peak that is not a number) leaves values alone.
    plan.toneMapping = toneMappingEnabled && maxIn > maxOut && maxOut > 0;
    plan.maxInputNits = maxIn;
    plan.maxOutputNits = maxOut;
    return plan;
}

kernels::Rgb ColorSpaceTransformPlan::apply(kernels::Rgb c) const {
    c = {cst::decode(inputGamma, c.r), cst::decode(inputGamma, c.g), cst::decode(inputGamma, c.b)};
    if (!matrixIsIdentity)
        c = matrix.apply(c);
    if (toneMapping) {
        // Only the largest channel goes through the curve and all three are scaled by the same
        // ratio, which keeps their proportions: if a peak of 4 maps to 2, (4, 2, 1) becomes (2, 1,
        // 0.5). A peak of 0 or below is left alone, so the division never meets 0.
        const float peak = kernels::maxOf(c);
        if (peak > 0) {
            const float mapped = cst::toneMap(peak, maxInputNits, maxOutputNits);
            c = c * (mapped / peak);
        }
    }
    return {cst::encode(outputGamma, c.r), cst::encode(outputGamma, c.g), cst::encode(outputGamma, c.b)};
}

namespace {

VELISTO_VECTOR_CLONES void gamutRow(const kernels::Matrix3& matrix, float* r, float* g, float* b, int n) {
    const float* m = matrix.m;
    for (int i = 0; i < n; ++i) {
        // All three inputs are read before the first write, because the planes are overwritten in
        // place and each output needs all of them.
        const float x = r[i], y = g[i], z = b[i];
        r[i] = m[0] * x + m[1] * y + m[2] * z;
        g[i] = m[3] * x + m[4] * y + m[5] * z;
        b[i] = m[6] * x + m[7] * y + m[8] * z;
    }
}

VELISTO_VECTOR_CLONES void transformRow(const ColorSpaceTransformPlan& plan, const ColorRow& row) {
    kernels::detail::PlanarChunk p;
    for (kernels::detail::ChunkCursor c(row); c.next(p);) {
        plan.applyRow(p.r, p.g, p.b, c.n);
        c.store(p);
    }
}

} // namespace

void ColorSpaceTransformPlan::applyRow(float* r, float* g, float* b, int n) const {
    // Decoding comes first, since the matrix and the tone curve work on linear values.
    for (float* plane : {r, g, b})
        cst::decodeRow(inputGamma, plane, n);
    if (!matrixIsIdentity)
        gamutRow(matrix, r, g, b, n);
    if (toneMapping)
        for (int i = 0; i < n; ++i) {
            const float peak = std::max(r[i], std::max(g[i], b[i]));
            if (peak > 0) {
                const float k = cst::toneMap(peak, maxInputNits, maxOutputNits) / peak;
                r[i] *= k, g[i] *= k, b[i] *= k;
            }
        }
    for (float* plane : {r, g, b})
        cst::encodeRow(outputGamma, plane, n);
}

ShaderParameters ColorSpaceTransformFilter::parameters(const Image*) const {
    // The names and types mirror the kernel's argument list; the bool travels as 0 or 1 because
    // that argument is declared Int.
    return {{"inputColorSpace", inputColorSpace},
            {"inputGamma", inputGamma},
            {"outputColorSpace", outputColorSpace},
            {"outputGamma", outputGamma},
            {"toneMappingEnabled", toneMappingEnabled ? 1 : 0},
            {"maxInputNits", maxInputNits},
            {"maxOutputNits", maxOutputNits}};
}

bool ColorSpaceTransformFilter::isNeutral() const {
    return ColorSpaceTransformPlan::make(inputColorSpace, inputGamma, outputColorSpace, outputGamma,
                                         toneMappingEnabled, maxInputNits, maxOutputNits)
        .isIdentity();
}

ImagePtr ColorSpaceTransformFilter::apply(const ImagePtr& input) const {
    if (!input)
        return nullptr;
    const auto plan =
        ColorSpaceTransformPlan::make(inputColorSpace, inputGamma, outputColorSpace, outputGamma,
                                      toneMappingEnabled, maxInputNits, maxOutputNits);
    // With linear curves on both sides and no tone mapping, only the matrix is left to apply.
    if (!plan.isIdentity() && !plan.toneMapping && plan.inputGamma == cst::kLinearGamma &&
        plan.outputGamma == cst::kLinearGamma) {
        std::array<float, 9> m{};
        std::copy(std::begin(plan.matrix.m), std::end(plan.matrix.m), m.begin());
        // A null result falls through to the general path below, which does the same conversion.
        if (ImagePtr out = colorMatrixImage(input, m))
            return out;
    }
    return PassLibraryShaderFilter::apply(input);
}

namespace detail {

void registerColorSpaceTransformShader(KernelRegistry& registry) {
    using Type = KernelArgType;
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerColorKernel("colorSpaceTransformShader",
                                 {{"image", Type::Image},
                                  {"inputColorSpace", Type::Int},
                                  {"inputGamma", Type::Int},
                                  {"outputColorSpace", Type::Int},
                                  {"outputGamma", Type::Int},
                                  {"toneMappingEnabled", Type::Int},
                                  {"maxInputNits", Type::Float},
                                  {"maxOutputNits", Type::Float}},
                                 [](const KernelArgs& a) -> Expected<ColorRowFunction> {
                                     // Argument 0 is the image. The plan is built once here and
                                     // captured by value, since the returned function runs after
                                     // this call has ended.
                                     const auto plan = ColorSpaceTransformPlan::make(
                                         a.get<int>(1), a.get<int>(2), a.get<int>(3), a.get<int>(4),
                                         a.get<int>(5) != 0, a.get<float>(6), a.get<float>(7));
                                     return [plan](const ColorRow& row) { transformRow(plan, row); };
                                 });
}

} // namespace detail

} // namespace velisto
