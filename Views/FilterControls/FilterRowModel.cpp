/*
 * Holds the fixed layout of one filter row together with its panel model, which may be null.
 */
#include "Views/FilterControls/FilterRowModel.h"

#include "Views/FilterControls/FilterPanelModel.h"

namespace velisto {

FilterRowModel::FilterRowModel(Layout layout, FilterPanelModel* panelModel, QObject* parent)
    : QObject(parent), m_layout(std::move(layout)), m_panel(panelModel) {
    // Takes ownership, so a model made without a parent is deleted with its row.
    if (m_panel)
        m_panel->setParent(this);
}

QObject* FilterRowModel::panelModel() const {
    return m_panel.data();
}

QString FilterRowModel::placeholderText() const {
    // Leaves text only for a kind that has a name but no component.
    if (isEmpty() || !m_layout.component.isEmpty())
        return {};
    return tr("%1 (not available yet)").arg(m_layout.kind);
}

} // namespace velisto
