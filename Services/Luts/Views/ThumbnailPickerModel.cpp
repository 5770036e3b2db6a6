/*
 * Keeps the choice between the demo picture and the user's photo, and makes the LUT previews
 * follow it. Choices, saves and removals all go through setMode(), which stores the mode first and
 * only then empties the caches and announces the change. A picked photo is decoded in the
 * background and comes back through the main dispatcher, so the members are touched on the main
 * thread alone. Delayed callbacks check m_alive before they use the model.
 */
#include "Services/Luts/Views/ThumbnailPickerModel.h"

#include "CoreFolder/LUTRender/LUTRender.h"
#include "Platform/ImageIO/ImageCache.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/Photos/ItemProvider.h"
#include "Platform/UI/PhotoPickerController.h"
#include "Services/Media/PreviewImage.h"
#include "Services/Store/VelistoStore.h"
#include "TuCommon/BackgroundJobs.h"
#include "TuCommon/Logger.h"
#include "TuCommon/MainDispatcher.h"

namespace velisto {

ThumbnailPickerModel::ThumbnailPickerModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)),
      m_photoPicker(new PhotoPickerController(*m_deps.library, this)), m_mode(storedDashboardImageMode()) {
    // Each step may fail without an error being raised; m_demo then stays null and the row has no
    // demo picture.
    if (const auto demo = demoPreviewImageURL())
        if (auto source = ImageSource::open(*demo))
            if (auto picture = source->thumbnail(256))
                m_demo = std::make_shared<const PixelBuffer>(std::move(*picture));
}

ThumbnailPickerModel::~ThumbnailPickerModel() {
    *m_alive = false; // a decode still under way drops its picture
}

void ThumbnailPickerModel::setMode(DashboardImageMode mode) {
    if (auto stored = storeDashboardImageMode(mode); !stored) {
        // Not kept: the row shows the mode the settings hold, and the app's
        // alert says why.
        m_deps.store->onError.send(stored.error());
        // The caches are left alone on this path, because the stored mode and the previews made
        // for it still belong together.
        m_mode = storedDashboardImageMode();
        emit changed();
        return;
    }
    m_mode = mode;
    emit changed();
    clearCacheAndReload();
}

void ThumbnailPickerModel::reload() {
    m_mode = storedDashboardImageMode();
    m_uploaded = readUploadedPreviewImage();
    emit changed();
    // Without this fallback the row would show a user photo as selected while none can be read.
    // setMode() also stores the demo mode and refreshes the previews.
    if (!m_uploaded && m_mode == DashboardImageMode::UserUploaded)
        setMode(DashboardImageMode::DefaultDemo);
}

void ThumbnailPickerModel::chooseDemo() {
    setMode(DashboardImageMode::DefaultDemo);
}

void ThumbnailPickerModel::chooseUploaded() {
    if (m_uploaded)
        setMode(DashboardImageMode::UserUploaded);
}

void ThumbnailPickerModel::addPhoto() {
    PhotoPickerConfiguration configuration;
    configuration.filters = {PhotoPickerFilter::images};
    configuration.selectionLimit = 1;
    m_photoPicker->present(configuration, [this](std::vector<PhotoPickerSelection> selections) {
        if (selections.empty() || !selections.front().itemProvider)
            return;
        // Numbers the picks. If pick 1 is still decoding when pick 2 is made, the counter is 2, so
        // the picture of pick 1 arrives with 1 and is dropped.
        const std::uint64_t pick = ++m_pickGeneration;
        runInBackground([this, alive = m_alive, pick, provider = selections.front().itemProvider] {
            auto picture = provider->loadImage();
            if (!picture)
                return; // a photo that does not load as an image is ignored
            auto shared = std::make_shared<const PixelBuffer>(std::move(*picture));
            // The decode itself touches no member, since the model may be destroyed meanwhile. The
            // flag and the counter are read only here, back on the main thread.
            mainDispatcher().post([this, alive, pick, shared] {
                // Only the newest pick is saved: an older decode that ends
                // later is dropped.
                if (*alive && pick == m_pickGeneration)
                    saveImage(shared);
            });
        });
    });
}

bool ThumbnailPickerModel::saveImage(std::shared_ptr<const PixelBuffer> picture) {
    if (!picture)
        return false;
    // The file is written before m_uploaded changes, so a failed write leaves both the picture and
    // the mode as they were.
    if (auto saved = saveUploadedPreviewImage(*picture); !saved) {
        VELISTO_LOG_ERROR("Failed to save thumbnail: ", saved.error().description, " ", saved.error().detail);
        return false;
    }
    m_uploaded = std::move(picture);
    setMode(DashboardImageMode::UserUploaded);
    return true;
}

void ThumbnailPickerModel::removeUploadedImage() {
    if (auto removed = removeUploadedPreviewImage(); !removed)
        VELISTO_LOG_ERROR("Failed to remove thumbnail: ", removed.error().description, " ",
                          removed.error().detail);
    // Reset before setMode(), so that its changed signal already reports that there is no photo.
    m_uploaded.reset();
    setMode(DashboardImageMode::DefaultDemo);
}

void ThumbnailPickerModel::clearCacheAndReload() {
    if (LUTRender* previews = m_deps.store->previews())
        if (auto cleared = previews->clearCache(); !cleared)
            VELISTO_LOG_INFO("Failed to clear the LUT previews: ", cleared.error().description);
    const auto announce = [this, alive = m_alive] {
        if (!*alive)
            return;
        m_deps.store->onDashboardImageChanged.send();
        emit previewImageChanged();
    };
    // With no image cache there is no disk clearing to wait for, so the announcement is posted to
    // the main dispatcher instead.
    if (!m_deps.imageCache) {
        mainDispatcher().post(announce);
        return;
    }
    m_deps.imageCache->clearMemory();
    m_deps.imageCache->clearDisk(announce);
}

} // namespace velisto
