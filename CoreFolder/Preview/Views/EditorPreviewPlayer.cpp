#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"

namespace velisto {

EditorPreviewPlayer::EditorPreviewPlayer(std::shared_ptr<VideoControllerViewModel> player, QObject* parent)
    : QObject(parent), m_player(std::move(player)), m_inputEditedFeed(new ImageFeed(this)),
      m_splitMaskConfig(SplitMaskConfigModel::of(m_player->renderController(), this)),
      m_maskLayers(new MaskLayerViewModel(m_player->renderController().maskLayersRender(), this)) {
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

} // namespace velisto
