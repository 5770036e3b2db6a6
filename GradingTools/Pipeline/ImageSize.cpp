/*
 * Reports a missing image or an infinite extent as a zero size.
 */
#include "GradingTools/Pipeline/ImageSize.h"

namespace velisto {

ImageSize imageSize(const ImagePtr& image) {
    if (!image || !image->extent().isFinite())
        return {};
    return {image->extent().width, image->extent().height};
}

} // namespace velisto
