/*
 * Serves the library's assets to QML as a flat list, combining them by role with durations, picks
 * and the limited selection. Picks are kept by row number, so they lose their meaning when the
 * assets are replaced and are cleared then. The selection is kept by identifier and carries over
 * to the new list. A change to either one announces its single role for all rows, without
 * resetting the model.
 */
#include "Platform/UI/PhotoLibraryAssetsModel.h"

#include <algorithm>
#include <cmath>

namespace velisto {

void PhotoLibraryAssetsModel::setAssets(std::vector<PhotoAsset> assets,
                                        std::map<std::string, double> durations) {
    beginResetModel();
    m_assets = std::move(assets);
    m_durations = std::move(durations);
    m_pickOrder.clear();
    endResetModel();
    emit countChanged();
}

void PhotoLibraryAssetsModel::setPickOrder(const std::vector<int>& rows) {
    m_pickOrder = rows;
    // An empty list has no first or last row to build the range from, so the signal is skipped.
    // The whole range is announced because removing one pick renumbers those after it.
    if (!m_assets.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {PickOrderRole});
}

void PhotoLibraryAssetsModel::setSelected(const std::set<std::string>& identifiers) {
    m_selected = identifiers;
    if (!m_assets.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

int PhotoLibraryAssetsModel::rowCount(const QModelIndex& parent) const {
    // Items have no children, so a valid parent has no rows.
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
        // The place counts from 1: with picks {5, 2}, row 5 gives 1, row 2 gives 2 and row 0 gives
        // 0.
        auto it = std::ranges::find(m_pickOrder, index.row());
        return it == m_pickOrder.end() ? 0 : static_cast<int>(it - m_pickOrder.begin()) + 1;
    }
    case SelectedRole:
        return m_selected.contains(asset.localIdentifier);
    case FileNameRole:
        return QString::fromStdString(asset.originalFile);
    case DurationTextRole: {
        // Assets without a known length, photos included, give an empty string.
        const auto duration = m_durations.find(asset.localIdentifier);
        return duration == m_durations.end() ? QString() : durationText(duration->second);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> PhotoLibraryAssetsModel::roleNames() const {
    return {{LocalIdentifierRole, "localIdentifier"},
            {ThumbnailRole, "thumbnail"},
            {IsVideoRole, "isVideo"},
            {IsLivePhotoRole, "isLivePhoto"},
            {PickOrderRole, "pickOrder"},
            {SelectedRole, "selected"},
            {FileNameRole, "fileName"},
            {DurationTextRole, "durationText"}};
}

// Rounds to whole seconds before splitting, so a carry reaches the minutes and hours: 59.6 gives
// "1:00" and 3599.5 gives "1:00:00". Negative lengths become "0:00". Minutes are padded to two
// digits only behind an hour.
QString PhotoLibraryAssetsModel::durationText(double seconds) {
    const auto total = static_cast<long long>(std::max(0.0, std::round(seconds)));
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long rest = total % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

} // namespace velisto
