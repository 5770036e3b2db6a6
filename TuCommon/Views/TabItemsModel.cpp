/*
 * Holds a list of tabs and a selected id for QML and derives from the two which row to scroll into
 * view. The selection is an id rather than a row, so it survives a replaced list and may match no
 * item. The scroll target is computed on each read and never stored.
 */
#include "TuCommon/Views/TabItemsModel.h"

#include <algorithm>

namespace velisto {

int TabItemsModel::scrollTarget(int count, int selectedIndex) {
    if (selectedIndex < 0 || selectedIndex >= count)
        return -1;
    // Of five tabs, selecting row 3 gives 4, while row 2 stays 2.
    if (count >= 2 && selectedIndex == count - 2)
        return count - 1;
    return selectedIndex;
}

TabItemsModel::TabItemsModel(QObject* parent) : QAbstractListModel(parent) {}

void TabItemsModel::setItems(std::vector<TabItem> items) {
    if (items == m_items)
        return;
    // Read before the swap, because it depends on the old items. With tabs a, b, c and b selected
    // it is 2; dropping c makes it 1, so the change is announced.
    const int before = scrollTargetIndex();
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    if (countChanges)
        emit countChanged();
    if (scrollTargetIndex() != before)
        emit scrollTargetIndexChanged();
}

void TabItemsModel::select(const QString& id) {
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    emit selectedIdChanged();
    // Every new selection scrolls, even to the same target.
    emit scrollTargetIndexChanged();
}

int TabItemsModel::scrollTargetIndex() const {
    const auto it =
        std::find_if(m_items.begin(), m_items.end(), [&](const TabItem& t) { return t.id == m_selectedId; });
    const int selected = it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
    return scrollTarget(static_cast<int>(m_items.size()), selected);
}

int TabItemsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant TabItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_items.size()))
        return {};
    const TabItem& item = m_items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole:
        return item.id;
    case TitleRole:
    case Qt::DisplayRole:
        return item.title;
    case IconNameRole:
        return item.iconName;
    default:
        return {};
    }
}

QHash<int, QByteArray> TabItemsModel::roleNames() const {
    return {{IdRole, "itemId"}, {TitleRole, "title"}, {IconNameRole, "iconName"}};
}

} // namespace velisto
