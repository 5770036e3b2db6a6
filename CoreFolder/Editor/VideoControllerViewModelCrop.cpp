// The crop hand-off of the editor's media view model: the payload the crop
// editor opens with, the smart-crop suggestion and applying a confirmed crop
// to the store being edited.

#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "Platform/Media/ImageGenerator.h"
#include "TuCommon/Uuid.h"

#include <algorithm>

namespace velisto {

namespace {

// Width over height of the crop in pixels: the rectangle's fractions
// scaled by the image, so a non-square photo keeps the crop's true shape;
// the image's own aspect without one.
double smartCropTargetAspect(const std::optional<RectF>& rect, const ImagePtr& image) {
    // An image can report an infinite extent, and its sides are then taken as zero, so neither
    // ratio below divides by a meaningless size.
    const Rect extent = image->extent();
    const double width = extent.isFinite() ? extent.width : 0;
    const double height = extent.isFinite() ? extent.height : 0;
    // For a 4000 by 3000 photo, a rectangle of 0.3 by 0.4 covers 1200 by 1200 pixels and gives
    // 1.0, where the bare fractions would give 0.75.
    if (rect && rect->size.width > 0 && rect->size.height > 0 && width > 0 && height > 0)
        return (rect->size.width * width) / (rect->size.height * height);
    // The floor keeps the ratio usable for extreme strips: 1 by 20000 pixels would be 0.00005 and
    // becomes 0.0001.
    if (width > 0 && height > 0)
        return std::max(width / height, 0.0001);
    // An infinite or empty image has no shape to keep, so the target is a square.
    return 1;
}

} // namespace

SmartCropFunction defaultSmartCropFunction() {
    // The context is looked up at each call instead of being captured once, and a missing context
    // counts as "no suggestion". smartCropRect runs this function on the media worker, so it must
    // not touch main-thread state.
    return [](const ImagePtr& image, double targetAspect, const SmartCropEngine::Options& options) {
        const std::shared_ptr<RenderContext> context = RenderContextManager::shared().context();
        return context ? SmartCropEngine::cropRect(image, options, targetAspect, *context) : std::nullopt;
    };
}

// Reads the store being edited, the same one applyCrop writes, so a crop applied earlier is what
// the next payload starts from.
payload::Crop VideoControllerViewModel::currentCrop() const {
    return m_renderController->currentFilters()->get(FilterProperty::crop).value.cropValue();
}

// Yields the unedited picture for every crop path. The completion is posted and never runs inside
// this call; it receives null when a video has no player or URL, or when its frame cannot be
// decoded.
void VideoControllerViewModel::cropSourceImage(std::function<void(ImagePtr)> completion) {
    if (!currentIsVideo()) {
        // The photo is captured now, so a selection that changes before the posted call runs does
        // not swap the picture.
        postToMain(
            [completion, photo = currentMedium().photo](VideoControllerViewModel&) { completion(photo); });
        return;
    }
    if (!m_videoPlayer || !m_videoURL) {
        postToMain([completion](VideoControllerViewModel&) { completion(nullptr); });
        return;
    }
    // The unedited frame at the player's time, decoded on the worker.
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    // The dispatcher pointer is copied out so that the worker reaches the main thread without
    // reading the view model, which may be gone by then.
    MainDispatcher* main = m_dispatcher;
    // URL and player time are read here, before the job is queued, so the frame matches the moment
    // of the request even if playback goes on.
    m_mediaWorker->submit(
        [url = *m_videoURL, seconds = m_videoPlayer->currentTime(), weak, main, completion] {
            auto frame = copyStillFrame(url, seconds);
            ImagePtr image;
            if (frame)
                image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(frame->image)),
                                          BufferImageOptions{.alphaPremultiplied = false, .opaque = true});
            main->post([weak, completion, image] {
                if (weak.lock())
                    completion(image);
            });
        });
}

// Builds the payload from the untouched picture plus the crop in force. An empty result means that
// there was no picture to crop.
void VideoControllerViewModel::prepareCropPayload(
    std::function<void(std::optional<CropPayload>)> completion) {
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    cropSourceImage([weak, completion](ImagePtr image) {
        auto self = weak.lock();
        if (!self || !image)
            return completion(std::nullopt);
        // The crop is read after the picture has arrived, so an edit made during a slow frame
        // decode is included.
        const payload::Crop crop = self->currentCrop();
        completion(CropPayload{makeUUIDString(), std::move(image), crop.normalizedRect, crop.transformation});
    });
}

// Suggests a crop for photos only. Video answers with an empty result, which runSmartCrop turns
// into the ordinary payload.
void VideoControllerViewModel::smartCrop(std::function<void(std::optional<CropPayload>)> completion) {
    if (currentIsVideo()) {
        postToMain([completion](VideoControllerViewModel&) { completion(std::nullopt); });
        return;
    }
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    cropSourceImage([weak, completion](ImagePtr image) {
        auto self = weak.lock();
        if (!self || !image)
            return completion(std::nullopt);
        // The suggestion keeps the shape of the crop already set, and takes the whole image's
        // shape when there is none.
        const std::optional<RectF> current = self->currentCrop().normalizedRect;
        // No suggestion leaves the rectangle absent: the current one alone,
        // applied without its transformation, would drop a rotation or flip.
        self->smartCropRect(image, smartCropTargetAspect(current, image),
                            [completion, image](std::optional<RectF> suggested) {
                                completion(CropPayload{makeUUIDString(), image, suggested, std::nullopt});
                            });
    });
}

void VideoControllerViewModel::smartCropRect(const ImagePtr& image, double targetAspect,
                                             std::function<void(std::optional<RectF>)> completion) {
    // The worker's lambda copies this function object, so the job does not depend on
    // m_dependencies once it is queued.
    const SmartCropFunction& engine = m_dependencies.smartCropEngine;
    if (!engine || !image) {
        postToMain([completion](VideoControllerViewModel&) { completion(std::nullopt); });
        return;
    }
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    MainDispatcher* main = m_dispatcher;
    m_mediaWorker->submit([engine, image, targetAspect, weak, main, completion] {
        std::optional<RectF> rect = engine(image, targetAspect, SmartCropEngine::Options{});
        main->post([weak, completion, rect] {
            if (weak.lock())
                completion(rect);
        });
    });
}

// Has three endings: the suggestion goes to the caller, the ordinary payload replaces a missing
// one, or the crop is applied here and the caller gets nothing to open an editor with.
void VideoControllerViewModel::runSmartCrop(bool applyImmediately,
                                            std::function<void(std::optional<CropPayload>)> completion) {
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    smartCrop([weak, applyImmediately, completion](std::optional<CropPayload> suggestion) {
        auto self = weak.lock();
        if (!self)
            return completion(std::nullopt);
        // A payload without a rectangle still opens the editor, but it cannot be applied directly,
        // so only the immediate case falls back for it.
        if (!suggestion || (applyImmediately && !suggestion->normalizedRect))
            return self->prepareCropPayload(completion);
        if (!applyImmediately)
            return completion(std::move(suggestion));
        self->applyCrop(*suggestion->normalizedRect, suggestion->transformation, std::nullopt);
        completion(std::nullopt);
    });
}

// Writes the crop, refreshes the picture and then records history, so that the recorded step
// already contains the new crop.
void VideoControllerViewModel::applyCrop(const RectF& rect,
                                         std::optional<payload::Crop::TransformPayload> transformation,
                                         std::optional<payload::Crop::InfoPayload> cropInfo) {
    std::shared_ptr<EditorFilters> store = m_renderController->currentFilters();
    store->modify(FilterProperty::crop, [&](FilterSliderConfig& record) {
        // The value is replaced as a whole: a transformation or info that is not passed in does
        // not survive from the earlier crop.
        record.value = payload::Crop{rect, std::move(transformation), std::move(cropInfo)};
    });
    m_renderController->setCurrentFilters(store);
    // A crop can change the output size of a video, which is fixed when a composition is made.
    // Video therefore needs a new composition, where refreshPreview would only hand a new edit to
    // the old one.
    if (currentIsVideo())
        updateVideoComposition();
    else
        refreshPreview(true);
    m_renderController->recordHistory();
}

} // namespace velisto
