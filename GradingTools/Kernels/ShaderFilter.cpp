#include "GradingTools/Kernels/ShaderFilter.h"

#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"

namespace velisto {

ImagePtr ShaderFilter::apply(const ImagePtr& input) const {
    if (!input)
        return nullptr;
    if (isNeutral())
        return input;
    registerFilterShaderLibrary();
    std::vector<ImagePtr> images{input};
    for (auto& extra : extraImages(input))
        images.push_back(std::move(extra));
    auto output =
        KernelRegistry::shared().applyNamed(functionName(), std::move(images), parameters(input.get()));
    // A kernel that cannot be applied leaves the picture as it was; the
    // library's tests apply every kernel, so this is not expected to happen.
    return output ? *output : input;
}

std::vector<ImagePtr> ShaderFilter::extraImages(const ImagePtr&) const {
    return {};
}

Vec2 imageSizeOf(const Image* image) {
    if (!image || !image->extent().isFinite())
        return {1, 1};
    const Rect e = image->extent();
    return {static_cast<float>(e.width), static_cast<float>(e.height)};
}

ImagePtr colorMatrixImage(const ImagePtr& input, const std::array<float, 9>& m) {
    if (!input)
        return nullptr;
    // Without bias or alpha terms the straight-colour matrix is the same on
    // premultiplied colour, so the engine makes it one affine stage.
    const FilterInputs inputs{{"inputImage", input},
                              {"inputRVector", Vec4{m[0], m[1], m[2], 0}},
                              {"inputGVector", Vec4{m[3], m[4], m[5], 0}},
                              {"inputBVector", Vec4{m[6], m[7], m[8], 0}}};
    auto output = FilterRegistry::shared().apply("CIColorMatrix", inputs);
    return output && *output ? *output : nullptr;
}

} // namespace velisto
