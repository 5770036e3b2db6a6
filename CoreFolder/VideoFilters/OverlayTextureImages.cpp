#include "CoreFolder/VideoFilters/OverlayTextureImages.h"

#include "CoreFolder/VideoFilters/AppFilterKernels.h"
#include "GradingTools/Values/OverlayTextures.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "Platform/ImageIO/ImageSource.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace velisto {

namespace {

ImagePtr loadTexture(GrainOverlayFiltersOptions texture) {
    const auto path = textureImage(texture);
    if (!path) {
        VELISTO_LOG(LogLevel::Warning, "⚠️ [OverlayTextures] No picture for the texture ",
                    imageName(texture));
        return nullptr;
    }
    auto source = ImageSource::open(*path);
    auto pixels = source ? source->decode() : Expected<PixelBuffer>(std::unexpected(source.error()));
    if (!pixels) {
        VELISTO_LOG(LogLevel::Warning, "⚠️ [OverlayTextures] Could not read ", path->filename().string(),
                    ": ", pixels.error().detail);
        return nullptr;
    }
    BufferImageOptions options;
    options.alphaPremultiplied = false;
    options.opaque = !source->info().hasAlpha;
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)), options);
}

} // namespace

ImagePtr overlayTextureImage(GrainOverlayFiltersOptions texture) {
    // A missing picture is remembered too, so it is looked for (and logged) once.
    static std::mutex mutex;
    static std::map<GrainOverlayFiltersOptions, ImagePtr> loaded;
    std::lock_guard lock(mutex);
    const auto found = loaded.find(texture);
    if (found != loaded.end())
        return found->second;
    return loaded.emplace(texture, loadTexture(texture)).first->second;
}

ImagePtr applyOverlayTexture(const ImagePtr& image, GrainOverlayFiltersOptions texture, double intensity) {
    const float amount = static_cast<float>(std::clamp(intensity, 0.0, 1.0));
    if (!image || amount == 0 || !image->extent().isFinite() || image->extent().isEmpty())
        return image;
    const ImagePtr picture = overlayTextureImage(texture);
    if (!picture || !picture->extent().isFinite() || picture->extent().isEmpty())
        return image;
    const Rect target = image->extent();
    const Rect source = picture->extent();
    const AffineTransform fit = AffineTransform::mapping(source, target);
    registerAppFilterKernels();
    const float add = blendMode(texture) == "Add" ? 1.0f : 0.0f;
    auto out = KernelRegistry::shared().apply(
        "overlayTexture", {image, picture->transformed(fit)->cropped(target), add, amount}, target);
    return out && *out ? *out : image;
}

} // namespace velisto
