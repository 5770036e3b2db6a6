#include "Views/FilterControls/ChannelPanelModel.h"

#include "Views/FilterControls/ChannelChips.h"

namespace velisto {

void ChannelPanelModel::setContext(const FilterPanelContext& context) {
    const bool bound = bool(m_context.filter.get);
    const bool environmentChanged = !(context.environment == m_context.environment);
    m_context = context;
    if (!bound)
        makeRows();
    else if (environmentChanged)
        configureRows();
    refresh();
}

void ChannelPanelModel::makeRows() {
    for (AdjustControlItemModel* row : m_rows)
        row->deleteLater();
    m_rows.clear();
    m_specs = rowsFor(m_selected);
    for (std::size_t i = 0; i < m_specs.size(); ++i)
        m_rows.push_back(new AdjustControlItemModel(this));
    configureRows();
}

void ChannelPanelModel::configureRows() {
    for (std::size_t i = 0; i < m_specs.size(); ++i) {
        // The rows read the context of the moment (the group hands a new one
        // on every store change, also during a row's own write).
        Binding<SliderConfig> config{
            [this, i] { return m_specs[i].bind(m_context.filter).get(); },
            [this, i](const SliderConfig& written) { m_specs[i].bind(m_context.filter).set(written); },
        };
        AdjustControlItemModel::Options options;
        options.onEditingChanged = [this](bool isEditing) {
            if (m_context.onEdit)
                m_context.onEdit(isEditing);
        };
        options.autoEditSliderType = m_specs[i].key;
        options.sliderColors = m_specs[i].sliderColors;
        options.environment = m_context.environment;
        m_rows[i]->configure(std::move(config), std::move(options));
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
