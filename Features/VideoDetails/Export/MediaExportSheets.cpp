#include "Features/VideoDetails/Export/MediaExportSheets.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Platform/Media/Player.h"
#include "TuCommon/Views/ViewModelLifetime.h"

namespace velisto {

namespace {

// Lets a model go after its view: the view's loader lets go of the view
// while modelsChanged is handled, so the model is deleted on a later turn.
template <typename Model>
void retire(QObject* context, std::unique_ptr<Model>& model) {
    releaseAfterViews<Model>(context, model, {});
}

} // namespace

MediaExportSheets::MediaExportSheets(ReviewPrompt* reviewPrompt, QObject* parent)
    : QObject(parent), m_reviewPrompt(reviewPrompt) {}

MediaExportSheets::~MediaExportSheets() = default;

void MediaExportSheets::open(const std::shared_ptr<VideoControllerViewModel>& editor) {
    if (!editor)
        return;
    m_open = true;
    m_editor = editor;
    const bool video = editor->currentIsVideo();
    if ((video && m_video) || (!video && m_image))
        return;
    // A model of the other kind is left from a close a moment ago.
    std::unique_ptr<ExportImageSheetModel> oldImage = std::move(m_image);
    std::unique_ptr<ExportVideoSheetModel> oldVideo = std::move(m_video);
    if (video)
        m_video = std::make_unique<ExportVideoSheetModel>(
            editor, ExportVideoSheetModel::Dependencies{.reviewPrompt = m_reviewPrompt});
    else
        m_image = std::make_unique<ExportImageSheetModel>(
            editor, ExportImageSheetModel::Dependencies{.reviewPrompt = m_reviewPrompt});
    emit modelsChanged();
    retire(this, oldImage);
    retire(this, oldVideo);
}

void MediaExportSheets::close() {
    m_open = false;
    if (!m_image && !m_video)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_open || (!m_image && !m_video))
                return;
            release();
        },
        Qt::QueuedConnection);
}

void MediaExportSheets::release() {
    if (!m_image && !m_video)
        return;
    std::unique_ptr<ExportImageSheetModel> image = std::move(m_image);
    std::unique_ptr<ExportVideoSheetModel> video = std::move(m_video);
    emit modelsChanged();
    retire(this, image);
    retire(this, video);
}

void MediaExportSheets::videoSheetAppeared() {
    if (const auto editor = m_editor.lock())
        if (editor->videoPlayer())
            editor->videoPlayer()->pause();
}

} // namespace velisto
