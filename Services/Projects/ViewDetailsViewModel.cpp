/*
 * Supplies the gallery base model with the current medium's photo as preview pixels, at
 * construction and again when another item is selected. The factory refuses an empty list, which
 * lets the constructor clamp the index into a valid range. Selecting writes the index, emits the
 * signal and then, only if the index differs, swaps the photo and reloads.
 */
#include "Services/Projects/ViewDetailsViewModel.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/LUTRender/LUTRender.h"
#include "CoreFolder/LUTRender/LutOnlyRenderEngine.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/Logger.h"

#include <algorithm>

namespace velisto {

namespace {

// Needs a count of at least 1, since std::clamp requires its upper bound not to lie below the
// lower one. With 3 items, -2 gives 0 and 7 gives 2.
std::int64_t clampedIndex(std::int64_t index, std::size_t count) {
    return std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(count) - 1);
}

} // namespace

std::shared_ptr<const PixelBuffer> previewPhotoPixels(const ImagePtr& photo) {
    // An image of infinite extent has no finite pixel area to render, so it is treated like a
    // missing photo.
    if (!photo || photo->isEmpty() || photo->extent().isInfinite())
        return nullptr;
    ImagePtr image = photo;
    const Rect extent = image->extent();
    const double longer = std::max(extent.width, extent.height);
    // Only shrinks: a photo with a longer side of twice the limit is scaled by 0.5, and a smaller
    // one keeps its size.
    if (longer > LutOnlyRenderEngine::kMaxInputSide) {
        const double scale = LutOnlyRenderEngine::kMaxInputSide / longer;
        auto scaled = image->applyingFilter("CILanczosScaleTransform", FilterInputs{{"inputScale", scale}});
        // If the Lanczos filter fails or yields no image, a plain affine scale by the same factor
        // still keeps the photo within the limit.
        image = scaled && *scaled ? *scaled : image->transformed(AffineTransform::scale(scale, scale));
    }
    auto context = RenderContextManager::shared().context();
    auto pixels = context->render(image->unpremultiplyingAlpha(), image->extent(), PixelFormat::RGBA8,
                                  ColorSpaceId::SRGB);
    // A failed render is logged and gives the same null as having no photo, so callers need no
    // separate error path.
    if (!pixels) {
        VELISTO_LOG_ERROR("The picked photo could not be prepared for LUT previews: ",
                          pixels.error().description);
        return nullptr;
    }
    return std::make_shared<const PixelBuffer>(std::move(*pixels));
}

Expected<std::unique_ptr<ViewDetailsViewModel>> ViewDetailsViewModel::create(VelistoStore& store,
                                                                             std::vector<Medium> inputs,
                                                                             std::int64_t currentIndex,
                                                                             DefaultsStore& defaults) {
    if (inputs.empty())
        return makeError("Velisto.ViewDetailsViewModel", 1, "The editor needs at least one medium.",
                         "empty media list");
    auto engine = std::make_shared<LutOnlyRenderEngine>(store.lutsStore());
    auto renderer = std::make_unique<LUTRender>(LUTRender::detailPreviews(), engine, store.lutsStore());
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ViewDetailsViewModel>(
        new ViewDetailsViewModel(store, std::move(renderer), std::move(inputs), currentIndex, defaults));
}

// The base is initialised before the members, so it reads the renderer pointer and the photo while
// both parameters are still whole; only then are they moved. The index is clamped against m_inputs
// because the parameter has been moved from by then, which relies on m_inputs being declared
// before m_currentIndex.
ViewDetailsViewModel::ViewDetailsViewModel(VelistoStore& store, std::unique_ptr<LUTRender> renderer,
                                           std::vector<Medium> inputs, std::int64_t currentIndex,
                                           DefaultsStore& defaults)
    : LutGalleryViewModel(
          store, renderer.get(),
          previewPhotoPixels(
              inputs[static_cast<std::size_t>(clampedIndex(currentIndex, inputs.size()))].photo),
          defaults),
      m_detailRender(std::move(renderer)), m_inputs(std::move(inputs)),
      m_currentIndex(clampedIndex(currentIndex, m_inputs.size())) {
    reload();
}

ViewDetailsViewModel::~ViewDetailsViewModel() {
    VELISTO_LOG_DEBUG("ViewDetailsViewModel deinit");
}

void ViewDetailsViewModel::select(int index) {
    if (index < 0 || index >= count())
        return;
    const std::int64_t old = m_currentIndex;
    m_currentIndex = index;
    // Emitted before the reload, so observers know the new index by the time the previews change.
    // Selecting item 2 while 2 is current emits 2 and renders nothing.
    emit currentIndexWritten(index);
    currentIndexDidChange(old);
}

void ViewDetailsViewModel::currentIndexDidChange(std::int64_t old) {
    if (m_currentIndex >= 0 && m_currentIndex < count() && m_currentIndex != old)
        updateInputImage();
}

void ViewDetailsViewModel::updateInputImage() {
    // The subscript is unchecked: it relies on the constructor and select keeping the index inside
    // the list. The photo must be set before the reload so that the previews use it.
    setInputImage(previewPhotoPixels(m_inputs[static_cast<std::size_t>(m_currentIndex)].photo));
    reload();
}

} // namespace velisto
