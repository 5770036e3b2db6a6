#include "Features/VideoDetails/Export/BatchVideoPreview.h"

#include "CoreFolder/Editor/EditorVideoComposition.h"
#include "CoreFolder/Editor/VideoCompositionPlan.h"
#include "CoreFolder/Preview/Views/VideoPlayerPageModel.h"
#include "Features/VideoDetails/Export/ExportImageSheetModel.h"
#include "Platform/Media/AssetProbe.h"

#include <QQmlEngine>

#include <utility>

namespace velisto {

VideoPlayerPageModel* makeBatchVideoPreview(VideoControllerViewModel& editor,
                                            const VSModels::PhotoPickerModel& medium, QObject* parent,
                                            std::shared_ptr<EditorVideoComposition>& composition) {
    composition.reset();
    auto* page = new VideoPlayerPageModel(parent);
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);

    // Graded as the editor shows it (the split kept); without a render
    // context it plays ungraded.
    if (auto context = editor.renderContext()) {
        if (auto info = probeAsset(medium.url); info && info->hasVideo()) {
            const auto& track = info->videoTracks.front();
            const PixelSize natural{track.presentationWidth(), track.presentationHeight()};
            const payload::Crop crop =
                editor.renderController().filters()->get(FilterProperty::crop).value.cropValue();
            const CompositionSizes sizes = compositionSizes(natural, false, crop);
            const VideoCompositionSettings settings{
                false, batchFullScreenPreviewUsesHDR(editor.isHDR(), editor.useHDR(), info->isHDR()),
                sizes.render, sizes.frame};
            composition =
                EditorVideoComposition::make(settings, editor.renderController().makeRenderSnapshot(false),
                                             editor.renderController().engineFactory(), context);
            page->setCompositionHook(composition->hook());
        }
    }
    // Sounds as the editor does; silent when the editor has no player.
    const auto& editorPlayer = editor.videoPlayer();
    if (!editorPlayer || editorPlayer->isMuted())
        page->toggleMute();
    page->setVolume(editorPlayer ? editorPlayer->volume() : 0.0f);
    page->setSource(QUrl::fromLocalFile(QString::fromStdString(medium.url.string())));
    // Playback starts once the page is shown (the cover's playWhenReady).
    return page;
}

bool batchFullScreenPreviewUsesHDR(bool editorIsHDR, bool editorUsesHDR, bool assetHasHDRTrack) {
    return (editorIsHDR && editorUsesHDR) || assetHasHDRTrack;
}

void releaseBatchVideoPreview(VideoPlayerPageModel*& page,
                              std::shared_ptr<EditorVideoComposition>& composition) {
    std::shared_ptr<EditorVideoComposition> kept = std::move(composition);
    if (!page)
        return;
    // The connection holds the composition; it is dropped once the page is destroyed.
    QObject::connect(page, &QObject::destroyed, [kept] {});
    std::exchange(page, nullptr)->deleteLater();
}

} // namespace velisto
