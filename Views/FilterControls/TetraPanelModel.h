#pragma once

#include "Views/FilterControls/ChannelPanelModel.h"

namespace velisto {

// The Tetra colour-mix panel: six channel chips (a gradient disc and a
// short label) over the two rows of the selected channel, each moving the
// channel towards one of two primaries. Starts on red.
class TetraPanelModel : public ChannelPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel registry")

public:
    using ChannelPanelModel::ChannelPanelModel;

    // The row's view identity: the channel's name and "-first" or "-second".
    static QString rowIdentity(int channel, int row);
    Q_INVOKABLE QString rowIdentityOf(int row) const { return rowIdentity(selectedChannel(), row); }

protected:
    int channelCount() const override;
    std::vector<RowSpec> rowsFor(int channel) const override;
    // {name, text, accessibleName, accessibleHint, gradient: [4 colours],
    //  ringColor, ringWidth, selected, edited}
    QVariantMap chip(int channel, const FilterSliderConfig& record) const override;
};

} // namespace velisto
