#include "Views/FilterControls/ChannelPanelModel.h"

#include "Views/FilterControls/ChannelChips.h"

namespace velisto {

void ChannelPanelModel::setContext(const FilterPanelContext& context) {
    m_context = context;
    if (m_rows.empty())
        makeRows();
    else
        configureRows();
    refresh();
}

void ChannelPanelModel::makeRows() {
    for (AdjustControlItemModel* row : m_rows)
        row->deleteLater();
    m_rows.clear();
    for (std::size_t i = 0; i < rowsFor(m_selected).size(); ++i)
        m_rows.push_back(new AdjustControlItemModel(this));
    configureRows();
}

void ChannelPanelModel::configureRows() {
    if (!m_context.filter.get)
        return;
    const std::vector<RowSpec> specs = rowsFor(m_selected);
    for (std::size_t i = 0; i < specs.size() && i < m_rows.size(); ++i) {
        AdjustControlItemModel::Options options;
        options.onEditingChanged = m_context.onEdit;
        options.autoEditSliderType = specs[i].key;
        options.sliderColors = specs[i].sliderColors;
        options.environment = m_context.environment;
        m_rows[i]->configure(specs[i].bind(m_context.filter), std::move(options));
    }
}

void ChannelPanelModel::refresh() {
    if (!m_context.filter.get)
        return;
    for (AdjustControlItemModel* row : m_rows)
        row->refresh();
    const FilterSliderConfig record = m_context.filter.get();
    QVariantList chips;
    for (int channel = 0; channel < channelCount(); ++channel)
        chips.push_back(chip(channel, record));
    const double opacity = pickerOpacity();
    if (chips != m_chips || opacity != m_shownOpacity) {
        m_chips = std::move(chips);
        m_shownOpacity = opacity;
        emit chipsChanged();
    }
}

QList<QObject*> ChannelPanelModel::rows() const {
    return {m_rows.begin(), m_rows.end()};
}

double ChannelPanelModel::pickerOpacity() const {
    return velisto::pickerOpacity(m_context.environment.sliderFocusModeEnabled,
                                  m_context.environment.sliderFocusModeActive);
}

void ChannelPanelModel::selectChannel(int channel) {
    if (channel < 0 || channel >= channelCount() || channel == m_selected)
        return;
    m_selected = channel;
    makeRows();
    refresh();
    emit selectionChanged();
}

} // namespace velisto
