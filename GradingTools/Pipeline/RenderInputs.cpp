/*
 * Fills in what a caller left out of a render's inputs and turns the split settings into a
 * configured split filter. Missing sizes come from the images, a missing orientation from a
 * process-wide provider, and the position is limited when the filter is made.
 */
#include "GradingTools/Pipeline/RenderInputs.h"

#include <cmath>

namespace velisto {

ImageModel ImageModel::make(ImagePtr originalImage, ImagePtr editedImage,
                            std::optional<ImageSize> originalSize, std::optional<ImageSize> processedSize) {
    ImageModel model;
    model.originalSize = originalSize.value_or(imageSize(originalImage));
    model.processedSize =
        processedSize.value_or(editedImage ? imageSize(editedImage) : imageSize(originalImage));
    // The images are moved only after their sizes have been read; moved earlier, the pointers
    // would already be null above.
    model.originalImage = std::move(originalImage);
    model.editedImage = std::move(editedImage);
    return model;
}

SplitMaskConfiguration SplitMaskConfiguration::make(bool enabled, double position,
                                                    std::optional<Orientation> orientation, bool showDivider,
                                                    float dividerWidth, Vec3 dividerColor) {
    SplitMaskConfiguration split;
    split.enabled = enabled;
    split.position = position;
    const OrientationProvider& provider = orientationProvider();
    // An empty provider gives vertical, since calling an empty std::function would throw. The
    // provider runs even when an orientation was given, because value_or evaluates its argument
    // first.
    split.orientation = orientation.value_or(provider ? provider() : Orientation::vertical);
    split.showDivider = showDivider;
    split.dividerWidth = dividerWidth;
    split.dividerColor = dividerColor;
    return split;
}

SplitMaskConfiguration::OrientationProvider& SplitMaskConfiguration::orientationProvider() {
    static OrientationProvider provider = [] { return Orientation::vertical; };
    return provider;
}

float SplitMaskConfiguration::clampedPosition() const {
    // Written as a negation so that NaN is caught here; std::max(NaN, 0.0001) would return NaN. A
    // position of 1 gives 0.99999, and -0.2 gives 0.0001 below.
    if (!(position < 0.99999))
        return 0.99999f;
    return static_cast<float>(std::max(position, 0.0001));
}

// Neither enabled nor ignored reaches the filter, so callers test isActive() first.
SplitScreenFilter SplitMaskConfiguration::screenFilter() const {
    SplitScreenFilter filter;
    filter.position = clampedPosition();
    filter.orientation = orientation;
    filter.showDivider = showDivider;
    filter.dividerWidth = dividerWidth;
    filter.dividerColor = dividerColor;
    return filter;
}

} // namespace velisto
