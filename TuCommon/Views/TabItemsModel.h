#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// One tab of a tab strip.
struct TabItem {
    QString id;
    QString title;
    QString iconName; // a symbol name of the icon map, may be empty
    bool operator==(const TabItem&) const = default;
};

// The items and selection of a TabsItemView, owned by the screen's view
// model. The strip only reads it; a tap reaches the screen, which decides
// (usually select()).
class TabItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedId READ selectedId WRITE select NOTIFY selectedIdChanged)
    Q_PROPERTY(int scrollTargetIndex READ scrollTargetIndex NOTIFY scrollTargetIndexChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, IconNameRole };

    // The item to scroll into view for a selection: the last item when the
    // second-to-last is selected (so the last shows as well), else the
    // selected one; -1 (nowhere) without a selection among the items.
    static int scrollTarget(int count, int selectedIndex);

    explicit TabItemsModel(QObject* parent = nullptr);

    void setItems(std::vector<TabItem> items);
    const std::vector<TabItem>& items() const { return m_items; }
    const QString& selectedId() const { return m_selectedId; }
    Q_INVOKABLE void select(const QString& id);
    int scrollTargetIndex() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void selectedIdChanged();
    void scrollTargetIndexChanged();
    void countChanged();

private:
    std::vector<TabItem> m_items;
    QString m_selectedId;
};

} // namespace velisto
