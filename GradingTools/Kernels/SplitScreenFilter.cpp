#include "GradingTools/Kernels/SplitScreenFilter.h"

#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "Platform/ImageCore/KernelRegistry.h"

namespace velisto {

ShaderParameters SplitScreenFilter::parameters(Vec2 imageSize) const {
    return {{"position", position},         {"orientation", static_cast<int>(orientation)},
            {"showDivider", showDivider},   {"dividerWidth", dividerWidth},
            {"dividerColor", dividerColor}, {"imageSize", imageSize}};
}

ImagePtr SplitScreenFilter::compose(const ImagePtr& before, const ImagePtr& after) const {
    if (!before)
        return nullptr;
    if (!after)
        return before;
    registerFilterShaderLibrary();
    auto output = KernelRegistry::shared().applyNamed("splitScreenFragment", {before, after},
                                                      parameters(imageSizeOf(before.get())));
    return output ? *output : nullptr;
}

void SplitScreenFilter::releaseImages() {
    inputImage.reset();
    processedImage.reset();
}

} // namespace velisto
