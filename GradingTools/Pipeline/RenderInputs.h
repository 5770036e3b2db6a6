#pragma once

// What a caller hands to a render of RenderPipeline: the image (ImageModel)
// and the optional before/after split (SplitMaskConfiguration).

#include "GradingTools/Kernels/SplitScreenFilter.h"
#include "GradingTools/Pipeline/ImageSize.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Image.h"
#include "TuCommon/Uuid.h"

#include <functional>
#include <optional>
#include <string>

namespace velisto {

// The image being rendered. The chain renders originalImage, which is also
// the "before" side of a split; editedImage is carried for the caller.
struct ImageModel {
    std::string id = makeUUIDString();
    ImagePtr originalImage;
    ImagePtr editedImage;
    ImageSize originalSize;
    ImageSize processedSize;
    // The encoding whose code values the edit's colour space transform reads
    // and writes: the picture's own signal, as the file or frame stored it.
    ColorSpaceId signalSpace = ColorSpaceId::SRGB;

    // A missing originalSize is the original's size; a missing processedSize
    // the edited image's size when there is one, else the original's.
    static ImageModel make(ImagePtr originalImage, ImagePtr editedImage = nullptr,
                           std::optional<ImageSize> originalSize = std::nullopt,
                           std::optional<ImageSize> processedSize = std::nullopt);
};

// The before/after split of a render.
struct SplitMaskConfiguration {
    using Orientation = SplitScreenFilter::Orientation;
    using OrientationProvider = std::function<Orientation()>;

    bool enabled = false;
    double position = 0.5; // fraction of the image, 0 to 1
    Orientation orientation = Orientation::vertical;
    bool ignored = false; // suspends the split without changing the rest
    bool showDivider = true;
    float dividerWidth = 2;
    Vec3 dividerColor{1, 1, 1};

    // A missing orientation comes from orientationProvider().
    static SplitMaskConfiguration make(bool enabled, double position, std::optional<Orientation> orientation,
                                       bool showDivider, float dividerWidth, Vec3 dividerColor);
    // The process-wide provider of the default orientation (vertical unless
    // replaced). Replace it on the main thread before renders start.
    static OrientationProvider& orientationProvider();

    // The position limited to [0.0001, 0.99999]; NaN gives 0.99999.
    float clampedPosition() const;
    // Enabled and not ignored.
    bool isActive() const { return enabled && !ignored; }
    // The split filter drawing this split (no images set).
    SplitScreenFilter screenFilter() const;

    bool operator==(const SplitMaskConfiguration& other) const = default;
};

} // namespace velisto
