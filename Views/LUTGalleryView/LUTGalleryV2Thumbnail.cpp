#include "Views/LUTGalleryView/LUTGalleryV2Thumbnail.h"

#include "Services/Media/PreviewImage.h"
#include "Views/LUTGalleryView/LUTGalleryV2ViewModel.h"
#include "Views/LUTGalleryView/LUTThumbnailRenderer.h"

namespace velisto {

LUTGalleryV2Thumbnail::LUTGalleryV2Thumbnail(QObject* parent) : QObject(parent) {}

LUTGalleryV2Thumbnail::~LUTGalleryV2Thumbnail() {
    *m_alive = false;
}

void LUTGalleryV2Thumbnail::setGallery(LUTGalleryV2ViewModel* gallery) {
    if (gallery == m_gallery)
        return;
    disconnect(m_inputConnection);
    m_gallery = gallery;
    if (m_gallery)
        m_inputConnection =
            connect(m_gallery, &LUTGalleryV2ViewModel::inputChanged, this, &LUTGalleryV2Thumbnail::request);
    emit sourceChanged();
    request();
}

void LUTGalleryV2Thumbnail::setPath(const QString& path) {
    if (path == m_path)
        return;
    m_path = path;
    emit sourceChanged();
    request();
}

void LUTGalleryV2Thumbnail::setImage(std::shared_ptr<const PixelBuffer> image) {
    if (image == m_image)
        return;
    m_image = std::move(image);
    emit imageChanged();
}

void LUTGalleryV2Thumbnail::componentComplete() {
    m_complete = true;
    request();
}

void LUTGalleryV2Thumbnail::request() {
    if (!m_complete || !m_gallery || m_path.isEmpty())
        return;
    const QString key = m_gallery->thumbnailKey(m_path);
    if (key == m_requestedKey)
        return;
    m_requestedKey = key;
    LUTThumbnailRenderer* renderer = m_gallery->renderer();
    const auto lut = m_gallery->lut(m_path);
    if (!renderer || !lut)
        return;
    // The memory cache answers at once: a picture already shown stays, an
    // empty cell takes the cached one, and nothing is rendered. Otherwise the
    // spinner shows until the new render answers.
    if (auto cached = renderer->cached(key.toStdString())) {
        if (!m_image)
            setImage(std::move(cached));
        return;
    }
    setImage(nullptr);
    renderer->thumbnail(*lut, input(), m_gallery->inputKey(),
                        [this, alive = m_alive, key](LUTThumbnailRenderer::Image image) {
                            if (!*alive || key != m_requestedKey || !image)
                                return; // no image: the spinner stays
                            setImage(std::move(image));
                        });
}

LUTThumbnailRenderer::Image LUTGalleryV2Thumbnail::input() const {
    // The full-screen view grades the photo the dashboard shows now, which a
    // preview change may have replaced before the gallery renewed its own.
    return m_gradesCurrentPreview ? currentPreviewImage() : m_gallery->inputImage();
}

void LUTGalleryV2Thumbnail::setGradesCurrentPreview(bool grades) {
    if (grades == m_gradesCurrentPreview)
        return;
    m_gradesCurrentPreview = grades;
    emit sourceChanged();
}

} // namespace velisto
