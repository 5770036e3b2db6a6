/*
 * Feeds a row of slider-group buttons to QML as a list model. setButtons takes the whole new list
 * and picks between a full reset and per-row updates; data() then derives id and title from the
 * group and reads the two flags from the stored button.
 */
#include "Views/CompactEditor/Editor/SliderGroupButtonsModel.h"

#include <algorithm>

namespace velisto {

void SliderGroupButtonsModel::setButtons(std::vector<Button> buttons) {
    const bool sameGroups = std::ranges::equal(
        buttons, m_buttons, [](const Button& a, const Button& b) { return a.group == b.group; });
    if (!sameGroups) {
        beginResetModel();
        m_buttons = std::move(buttons);
        endResetModel();
        return;
    }
    // Equal group sequences imply equal lengths, so both vectors can be indexed by the same row.
    for (std::size_t row = 0; row < buttons.size(); ++row) {
        if (buttons[row] == m_buttons[row])
            continue;
        m_buttons[row] = buttons[row];
        const QModelIndex changed = index(int(row));
        // Id and title come from the group, which is unchanged here, so just the flag roles are
        // announced.
        emit dataChanged(changed, changed, {SelectedRole, ModifiedRole});
    }
}

int SliderGroupButtonsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_buttons.size());
}

QVariant SliderGroupButtonsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_buttons.size()))
        return {};
    const Button& button = m_buttons[std::size_t(index.row())];
    switch (role) {
    case IdRole: {
        const std::string_view raw = rawValue(button.group);
        return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    }
    case TitleRole:
        return QString::fromStdString(title(button.group));
    case SelectedRole:
        return button.selected;
    case ModifiedRole:
        return button.modified;
    default:
        return {};
    }
}

QHash<int, QByteArray> SliderGroupButtonsModel::roleNames() const {
    return {
        {IdRole, "groupId"}, {TitleRole, "title"}, {SelectedRole, "selected"}, {ModifiedRole, "modified"}};
}

} // namespace velisto
