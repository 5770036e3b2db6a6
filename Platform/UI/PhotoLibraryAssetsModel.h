#pragma once

#include "Platform/Photos/PhotoTypes.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velisto {

// The assets of the photo library as a grid lists them: newest first, each
// with its thumbnail source ("image://photolibrary/<id>"), its kind, the
// place in the pick order (0 when not picked), whether it is part of the
// limited selection, its file name and, for a video whose length is known,
// its duration ("0:07", "1:02:03").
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
        SelectedRole,
        FileNameRole,
        DurationTextRole
    };

    using QAbstractListModel::QAbstractListModel;

    // `durations` holds the length in seconds of the videos it knows, by
    // local identifier.
    void setAssets(std::vector<PhotoAsset> assets, std::map<std::string, double> durations = {});
    static QString durationText(double seconds);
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
    std::map<std::string, double> m_durations;
    std::vector<int> m_pickOrder;
    std::set<std::string> m_selected;
};

} // namespace velisto
