#pragma once

#include "GradingTools/Values/SliderGroup.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// The row of slider-group buttons of the bottom tool bar, one row per group
// in the row's order, with roles groupId (the raw value), title, selected and
// modified (the store differs from the defaults in the group). A new list
// of groups resets the model; a change of the flags only updates its rows,
// so the row keeps its buttons and its scroll position. Main thread only.
class SliderGroupButtonsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of its bar")

public:
    struct Button {
        SliderGroup group = SliderGroup::primaries;
        bool selected = false;
        bool modified = false;
        bool operator==(const Button&) const = default;
    };
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SelectedRole, ModifiedRole };

    using QAbstractListModel::QAbstractListModel;

    const std::vector<Button>& buttons() const { return m_buttons; }
    void setButtons(std::vector<Button> buttons);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Button> m_buttons;
};

} // namespace velisto
