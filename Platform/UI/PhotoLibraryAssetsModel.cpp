#include "Platform/UI/PhotoLibraryAssetsModel.h"

#include <algorithm>

namespace velisto {

void PhotoLibraryAssetsModel::setAssets(std::vector<PhotoAsset> assets) {
    beginResetModel();
    m_assets = std::move(assets);
    m_pickOrder.clear();
    endResetModel();
    emit countChanged();
}

void PhotoLibraryAssetsModel::setPickOrder(const std::vector<int>& rows) {
    m_pickOrder = rows;
    if (!m_assets.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {PickOrderRole});
}

void PhotoLibraryAssetsModel::setSelected(const std::set<std::string>& identifiers) {
    m_selected = identifiers;
    if (!m_assets.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

int PhotoLibraryAssetsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_assets.size());
}

QVariant PhotoLibraryAssetsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PhotoAsset& asset = m_assets[static_cast<std::size_t>(index.row())];
    switch (role) {
    case LocalIdentifierRole:
        return QString::fromStdString(asset.localIdentifier);
    case ThumbnailRole:
        return QStringLiteral("image://photolibrary/") + QString::fromStdString(asset.localIdentifier);
    case IsVideoRole:
        return asset.mediaType == PhotoMediaType::video;
    case IsLivePhotoRole:
        return asset.isLivePhoto();
    case PickOrderRole: {
        auto it = std::ranges::find(m_pickOrder, index.row());
        return it == m_pickOrder.end() ? 0 : static_cast<int>(it - m_pickOrder.begin()) + 1;
    }
    case SelectedRole:
        return m_selected.contains(asset.localIdentifier);
    default:
        return {};
    }
}

QHash<int, QByteArray> PhotoLibraryAssetsModel::roleNames() const {
    return {
        {LocalIdentifierRole, "localIdentifier"}, {ThumbnailRole, "thumbnail"}, {IsVideoRole, "isVideo"},
        {IsLivePhotoRole, "isLivePhoto"},         {PickOrderRole, "pickOrder"}, {SelectedRole, "selected"}};
}

} // namespace velisto
