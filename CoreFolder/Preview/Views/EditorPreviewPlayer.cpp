#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include <cmath>

namespace velisto {

namespace {

// The drawn masks' canvas size: the medium's pixels, none while unknown.
SizeF mediaSizeOf(const VideoControllerViewModel& player) {
    const auto size = player.mediaSize();
    return size ? SizeF{double(size->width), double(size->height)} : SizeF{};
}

} // namespace

EditorPreviewPlayer::EditorPreviewPlayer(std::shared_ptr<VideoControllerViewModel> player,
                                         MaskLayerViewModel::Surface maskSurface, QObject* parent)
    : QObject(parent), m_player(std::move(player)), m_inputEditedFeed(new ImageFeed(this)),
      m_splitMaskConfig(SplitMaskConfigModel::of(m_player->renderController(), this)),
      m_maskLayers(new MaskLayerViewModel(m_player->renderController().maskLayersRender(),
                                          &m_player->renderController().brushSettings(),
                                          mediaSizeOf(*m_player), maskSurface, this)) {
    m_subscriptions.add(m_player->onChange([this](VideoControllerProperty property) {
        switch (property) {
        case VideoControllerProperty::inputEdited:
            emit inputEditedChanged();
            break;
        case VideoControllerProperty::inputOriginalImage:
            emit inputOriginalImageChanged();
            break;
        case VideoControllerProperty::imageID:
            emit imageIDChanged();
            break;
        case VideoControllerProperty::isShowingControls:
            emit isShowingControlsChanged();
            break;
        case VideoControllerProperty::videoPlayer:
            emit videoPlayerChanged();
            break;
        case VideoControllerProperty::ready:
            emit readyChanged();
            break;
        case VideoControllerProperty::videoFrameSize:
            emit videoFrameSizeChanged();
            break;
        case VideoControllerProperty::duration:
            emit durationChanged();
            break;
        case VideoControllerProperty::isScrubbing:
            emit isScrubbingChanged();
            break;
        case VideoControllerProperty::isHDR:
            emit isHDRChanged();
            break;
        case VideoControllerProperty::useHDR:
            emit useHDRChanged();
            break;
        default:
            break;
        }
    }));
    m_subscriptions.add(
        m_player->onInputEdited([this](const ImagePtr& image) { m_inputEditedFeed->send(image); }));
}

EditorPreviewPlayer::~EditorPreviewPlayer() {
    // The children reach into the editor: they go before it may.
    m_subscriptions.clear();
    delete m_maskLayers;
    delete m_splitMaskConfig;
    delete m_inputEditedFeed;
}

EngineImageHandle EditorPreviewPlayer::inputEdited() const {
    return EngineImageHandle(m_player->inputEdited());
}

EngineImageHandle EditorPreviewPlayer::inputOriginalImage() const {
    return EngineImageHandle(m_player->inputOriginalImage());
}

QString EditorPreviewPlayer::imageID() const {
    return QString::fromStdString(m_player->imageID());
}

bool EditorPreviewPlayer::isShowingControls() const {
    return m_player->isShowingControls();
}

void EditorPreviewPlayer::setIsShowingControls(bool on) {
    m_player->setIsShowingControls(on);
}

PlayerHandle EditorPreviewPlayer::videoPlayer() const {
    return PlayerHandle(m_player->videoPlayer());
}

bool EditorPreviewPlayer::hasVideoPlayer() const {
    return static_cast<bool>(m_player->videoPlayer());
}

bool EditorPreviewPlayer::ready() const {
    return m_player->ready();
}

QSizeF EditorPreviewPlayer::videoFrameSize() const {
    const auto& size = m_player->videoFrameSize();
    return size ? QSizeF(size->width, size->height) : QSizeF(0, 0);
}

double EditorPreviewPlayer::duration() const {
    return m_player->duration();
}

bool EditorPreviewPlayer::isScrubbing() const {
    return m_player->isScrubbing();
}

bool EditorPreviewPlayer::isHDR() const {
    return m_player->isHDR();
}

bool EditorPreviewPlayer::useHDR() const {
    return m_player->useHDR();
}

void EditorPreviewPlayer::setUseHDR(bool on) {
    m_player->setUseHDR(on);
}

void EditorPreviewPlayer::setPreviewDisplaySize(QSizeF size, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Whole device pixels, rounded up so the area is never under-filled.
    m_player->setPreviewDisplaySize({static_cast<int>(std::ceil(size.width() * ratio)),
                                     static_cast<int>(std::ceil(size.height() * ratio))});
}

} // namespace velisto
