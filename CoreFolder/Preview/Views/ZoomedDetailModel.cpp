#include "CoreFolder/Preview/Views/ZoomedDetailModel.h"

#include "CoreFolder/Preview/PreviewFitting.h"

namespace velisto {

ZoomedDetailModel::ZoomedDetailModel(QObject* parent)
    : QObject(parent), m_detail([this] { return detailJob(); }, [this] { emit detailChanged(); }) {
    connect(this, &ZoomedDetailModel::inputsChanged, this, [this] { m_detail.invalidate(); });
}

void ZoomedDetailModel::setPlayer(EditorPreviewPlayer* player) {
    if (player == m_player)
        return;
    disconnect(m_imageConnection);
    m_player = player;
    // A new edit or photo makes the sharp picture stale.
    if (player)
        m_imageConnection =
            connect(player, &EditorPreviewPlayer::imageIDChanged, this, [this] { m_detail.invalidate(); });
    emit inputsChanged();
}

std::optional<ViewRect> ZoomedDetailModel::fittedBox() const {
    if (!m_player)
        return std::nullopt;
    EngineImageHandle image = m_player->inputEdited();
    if (image.isNull())
        image = m_player->inputOriginalImage();
    const auto size = image.size();
    if (!size)
        return std::nullopt;
    const ViewSize view{m_viewSize.width(), m_viewSize.height()};
    const ViewSize fitted = aspectFit({size->width(), size->height()}, view);
    return ViewRect{(view.width - fitted.width) / 2, (view.height - fitted.height) / 2, fitted.width,
                    fitted.height};
}

std::optional<DetailJob> ZoomedDetailModel::detailJob() const {
    const auto fitted = fittedBox();
    if (!fitted || !m_player)
        return std::nullopt;
    const ViewRect shown{m_scaleX * fitted->x + m_translateX, m_scaleY * fitted->y + m_translateY,
                         m_scaleX * fitted->width, m_scaleY * fitted->height};
    const auto region = detailRegion({m_viewSize.width(), m_viewSize.height()}, shown,
                                     {fitted->width, fitted->height}, m_devicePixelRatio);
    if (!region)
        return std::nullopt;
    auto job = editorDetailJob(m_player->player(), m_player->inputOriginalImage().image(), *region);
    // The region's content frame is the photo's; the view's is offset by its fitted corner.
    if (job) {
        job->region.content.x += fitted->x;
        job->region.content.y += fitted->y;
    }
    return job;
}

QRectF ZoomedDetailModel::detailRect() const {
    const auto& region = m_detail.shownRegion();
    if (!region)
        return {};
    return {region->content.x, region->content.y, region->content.width, region->content.height};
}

} // namespace velisto
