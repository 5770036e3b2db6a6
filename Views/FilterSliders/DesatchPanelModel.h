#pragma once

#include "Views/FilterControls/ChannelPanelModel.h"

namespace velisto {

// The saturation-by-channel panel: six swatches previewing each channel's
// value, the selected channel's row and the global row. Starts on red.
class DesatchPanelModel : public ChannelPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")

public:
    using ChannelPanelModel::ChannelPanelModel;

protected:
    int channelCount() const override;
    // The selected channel's row, then the global row.
    std::vector<RowSpec> rowsFor(int channel) const override;
    // {name, swatch (saturation applied), saturation, ringColor, ringWidth,
    //  selected, modified}
    QVariantMap chip(int channel, const FilterSliderConfig& record) const override;
};

} // namespace velisto
