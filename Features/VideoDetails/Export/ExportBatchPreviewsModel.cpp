#include "Features/VideoDetails/Export/ExportBatchPreviewsModel.h"

namespace velisto {

ExportBatchPreviewsModel::ExportBatchPreviewsModel(ExportBatchPreviewsViewModel& core, QObject* parent)
    : QAbstractListModel(parent), m_core(core), m_shown(core.items()),
      m_subscription(core.changed.connect([this] { sync(); })) {}

// Rows keep their identity while only previews and selections change, so
// the strip's delegates stay; a new list of ids resets the rows.
void ExportBatchPreviewsModel::sync() {
    const auto& items = m_core.items();
    const bool sameIds = items.size() == m_shown.size() &&
                         std::equal(items.begin(), items.end(), m_shown.begin(),
                                    [](const auto& a, const auto& b) { return a.id == b.id; });
    if (!sameIds) {
        beginResetModel();
        m_shown = items;
        endResetModel();
    } else {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == m_shown[i])
                continue;
            m_shown[i] = items[i];
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at);
        }
    }
    emit changed();
}

int ExportBatchPreviewsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant ExportBatchPreviewsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_shown.size()))
        return {};
    const auto& item = m_shown[static_cast<std::size_t>(index.row())];
    switch (role) {
    case MediaIdRole:
        return QString::fromStdString(item.id);
    case PreviewRole:
        return QVariant::fromValue(PixelBufferHandle(item.previewImage));
    case IsSelectedRole:
        return item.isSelected;
    case IsVideoRole:
        return item.media.mediaType == VSModels::PhotoPickerModel::MediaType::video;
    case HasPreviewRole:
        return item.previewImage != nullptr;
    default:
        return {};
    }
}

QHash<int, QByteArray> ExportBatchPreviewsModel::roleNames() const {
    return {{MediaIdRole, "mediaId"},
            {PreviewRole, "preview"},
            {IsSelectedRole, "isSelected"},
            {IsVideoRole, "isVideo"},
            {HasPreviewRole, "hasPreview"}};
}

QString ExportBatchPreviewsModel::selectionText() const {
    const auto [selected, total] = m_core.selectionCounts();
    return QStringLiteral("%1/%2 %3").arg(selected).arg(total).arg(tr("Selected"));
}

void ExportBatchPreviewsModel::toggleSelection(const QString& id) {
    m_core.toggleSelection(id.toStdString());
}

} // namespace velisto
