#pragma once

#include "Platform/Photos/PhotoTypes.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <set>
#include <vector>

namespace velisto {

// The assets of the photo library as a grid lists them: newest first, each
// with its thumbnail source ("image://photolibrary/<id>"), its kind, the
// place in the pick order (0 when not picked) and whether it is part of the
// limited selection.
class PhotoLibraryAssetsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the picker and the access dialog")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        LocalIdentifierRole = Qt::UserRole + 1,
        ThumbnailRole,
        IsVideoRole,
        IsLivePhotoRole,
        PickOrderRole,
        SelectedRole
    };

    using QAbstractListModel::QAbstractListModel;

    void setAssets(std::vector<PhotoAsset> assets);
    const std::vector<PhotoAsset>& assets() const { return m_assets; }
    // Pick order: the rows in the order they were picked.
    void setPickOrder(const std::vector<int>& rows);
    void setSelected(const std::set<std::string>& identifiers);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<PhotoAsset> m_assets;
    std::vector<int> m_pickOrder;
    std::set<std::string> m_selected;
};

} // namespace velisto
