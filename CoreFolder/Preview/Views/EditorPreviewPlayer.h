#pragma once

#include "CoreFolder/Preview/Views/EngineImageHandle.h"
#include "CoreFolder/Preview/Views/ImageFeed.h"
#include "CoreFolder/Preview/Views/MaskLayerViewModel.h"
#include "CoreFolder/Preview/Views/PlayerHandle.h"
#include "CoreFolder/Preview/Views/SplitMaskConfigModel.h"
#include "TuCommon/Signal.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velisto {

class VideoControllerViewModel;

// The editor's media view model as the still preview sees it: the edited
// and the source image, the edited-image stream, the image id that changes
// with every new image, the controls flag, the render controller's split
// and the mask overlay of its layer stack; for a video its player, `ready`,
// frame size, duration, scrubbing and HDR state. Reads follow the editor; writes
// (the controls flag, the split) go to it.
//
// The mask overlay is made for the host's surface: `photo` for the preview
// container (the compact editor, the filter help's live preview),
// `declarative` for the editor preview views (EditImagePreview,
// EditVideoPreview) of the classic editor.
//
// Main thread only. It keeps the editor alive while it exists.
class EditorPreviewPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor screen over its media view model")
    Q_PROPERTY(velisto::EngineImageHandle inputEdited READ inputEdited NOTIFY inputEditedChanged)
    Q_PROPERTY(velisto::EngineImageHandle inputOriginalImage READ inputOriginalImage NOTIFY
                   inputOriginalImageChanged)
    Q_PROPERTY(QString imageID READ imageID NOTIFY imageIDChanged)
    Q_PROPERTY(bool isShowingControls READ isShowingControls WRITE setIsShowingControls NOTIFY
                   isShowingControlsChanged)
    Q_PROPERTY(velisto::ImageFeed* inputEditedFeed READ inputEditedFeed CONSTANT)
    Q_PROPERTY(velisto::SplitMaskConfigModel* splitMaskConfig READ splitMaskConfig CONSTANT)
    Q_PROPERTY(velisto::MaskLayerViewModel* maskLayers READ maskLayers CONSTANT)
    Q_PROPERTY(velisto::PlayerHandle videoPlayer READ videoPlayer NOTIFY videoPlayerChanged)
    Q_PROPERTY(bool hasVideoPlayer READ hasVideoPlayer NOTIFY videoPlayerChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // 0 x 0 until a video's frame size is known.
    Q_PROPERTY(QSizeF videoFrameSize READ videoFrameSize NOTIFY videoFrameSizeChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool isScrubbing READ isScrubbing NOTIFY isScrubbingChanged)
    Q_PROPERTY(bool isHDR READ isHDR NOTIFY isHDRChanged)
    Q_PROPERTY(bool useHDR READ useHDR WRITE setUseHDR NOTIFY useHDRChanged)

public:
    EditorPreviewPlayer(std::shared_ptr<VideoControllerViewModel> player,
                        MaskLayerViewModel::Surface maskSurface, QObject* parent = nullptr);
    ~EditorPreviewPlayer() override;

    EngineImageHandle inputEdited() const;
    EngineImageHandle inputOriginalImage() const;
    QString imageID() const;
    bool isShowingControls() const;
    void setIsShowingControls(bool on);
    ImageFeed* inputEditedFeed() const { return m_inputEditedFeed; }
    SplitMaskConfigModel* splitMaskConfig() const { return m_splitMaskConfig; }
    MaskLayerViewModel* maskLayers() const { return m_maskLayers; }
    VideoControllerViewModel& player() const { return *m_player; }
    const std::shared_ptr<VideoControllerViewModel>& sharedPlayer() const { return m_player; }
    PlayerHandle videoPlayer() const;
    bool hasVideoPlayer() const;
    bool ready() const;
    QSizeF videoFrameSize() const;
    double duration() const;
    bool isScrubbing() const;
    bool isHDR() const;
    bool useHDR() const;
    void setUseHDR(bool on);
    // The preview area's size in points and the screen's pixels per point:
    // the video composes no larger than the area shows it.
    Q_INVOKABLE void setPreviewDisplaySize(QSizeF size, double devicePixelRatio);

signals:
    void inputEditedChanged();
    void inputOriginalImageChanged();
    void imageIDChanged();
    void isShowingControlsChanged();
    void videoPlayerChanged();
    void readyChanged();
    void videoFrameSizeChanged();
    void durationChanged();
    void isScrubbingChanged();
    void isHDRChanged();
    void useHDRChanged();

private:
    std::shared_ptr<VideoControllerViewModel> m_player;
    ImageFeed* m_inputEditedFeed = nullptr;
    SplitMaskConfigModel* m_splitMaskConfig = nullptr;
    MaskLayerViewModel* m_maskLayers = nullptr;
    SubscriptionBag m_subscriptions;
};

} // namespace velisto
