// The photo side of the editor's media view model: the still decoded on a
// worker and the render of the edit, requested by every change of it.

#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include "TuCommon/Uuid.h"

#include <chrono>

namespace velisto {

namespace {

// Bursts of render requests render once, 10 ms after the last of them, and
// never more than 10 ms after the first: a drag that keeps moving still
// renders. The preview's render loop (RenderThrottle) paces the renders.
constexpr std::chrono::milliseconds kStillRenderDebounce{10};

} // namespace

void VideoControllerViewModel::loadImageInput(const std::filesystem::path& url) {
    publish(m_colorSpace, ColorSpaceType::sRGB, VideoControllerProperty::colorSpace);
    ImageDetails details = m_imageDetails;
    details.originalPath = url;
    publish(m_imageDetails, std::move(details), VideoControllerProperty::imageDetails);
    setupOnce();

    const std::uint64_t generation = ++m_mediaGeneration;
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    MainDispatcher* main = m_dispatcher;
    m_mediaWorker->submit([url, generation, weak, main] {
        auto loaded = loadEditorStill(url);
        main->post([weak, generation, loaded = std::move(loaded)]() mutable {
            if (auto self = weak.lock())
                self->finishStillLoad(generation, std::move(loaded));
        });
    });
}

void VideoControllerViewModel::finishStillLoad(std::uint64_t generation, Expected<EditorStill> loaded) {
    // A newer selection or load has replaced the medium this still was for.
    if (generation != m_mediaGeneration)
        return;
    if (!loaded) {
        publishError(loaded.error());
        return;
    }
    publish(m_colorSpace, loaded->colorSpace, VideoControllerProperty::colorSpace);
    ImageDetails details = m_imageDetails;
    details.width = loaded->width;
    details.height = loaded->height;
    details.originalWidth = loaded->originalWidth;
    details.originalHeight = loaded->originalHeight;
    publish(m_imageDetails, std::move(details), VideoControllerProperty::imageDetails);
    setupRenderDebouncer();
    setInputOriginalImage(loaded->image);
    publish(m_imageID, makeUUIDString(), VideoControllerProperty::imageID);
    m_onInputEdited.send(m_inputOriginalImage);
    reloadHistogram();
    m_renderDebouncer->push(0);
    setReady(true);
}

void VideoControllerViewModel::setupRenderDebouncer() {
    if (m_didSetupDebouncer)
        return;
    m_didSetupDebouncer = true;
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    m_renderDebouncer = std::make_unique<Debouncer<int>>(
        kStillRenderDebounce,
        [weak](const int&) {
            if (auto self = weak.lock())
                self->renderImage();
        },
        dispatcher(), kStillRenderDebounce);
}

void VideoControllerViewModel::observeEditStores() {
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    m_editStoresObservation = m_renderController->onEditStoresChange([weak] {
        const auto self = weak.lock();
        // The writes of one turn (a preset writes every record) refresh once.
        if (!self || self->m_editStoresChangePending)
            return;
        self->m_editStoresChangePending = true;
        self->postToMain([](VideoControllerViewModel& vm) {
            vm.m_editStoresChangePending = false;
            vm.refreshPreview(false);
        });
    });
}

void VideoControllerViewModel::renderImage() {
    if (!m_inputOriginalImage)
        return;
    observeEditStores();
    setInputEdited(m_renderController->render(m_inputOriginalImage, std::nullopt, false));
    reloadHistogram();
    publish(m_imageID, makeUUIDString(), VideoControllerProperty::imageID);
}

} // namespace velisto
