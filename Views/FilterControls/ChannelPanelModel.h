#pragma once

#include "GradingTools/Values/AutoEditSliderType.h"
#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelModel.h"

#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace velisto {

// A panel with a channel picker over the rows of the selected channel (the
// saturation by channel and Tetra panels). Selecting a channel is view
// state only: it writes nothing and reports nothing, and it makes the rows
// anew, so their own state (an edit in progress) starts afresh. The chips
// are recomputed from the record on every change. Main thread only.
class ChannelPanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base of the channel panels")
    Q_PROPERTY(int selectedChannel READ selectedChannel NOTIFY selectionChanged)
    Q_PROPERTY(QList<QObject*> rows READ rows NOTIFY selectionChanged)
    // One map per channel in order; its keys are the panel's own.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    Q_PROPERTY(double pickerOpacity READ pickerOpacity NOTIFY chipsChanged)

public:
    using FilterPanelModel::FilterPanelModel;

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    int selectedChannel() const { return m_selected; }
    QList<QObject*> rows() const;
    QVariantList chips() const { return m_chips; }
    double pickerOpacity() const;
    std::vector<AdjustControlItemModel*> rowModels() const { return m_rows; }

    Q_INVOKABLE void selectChannel(int channel);

signals:
    void selectionChanged();
    void chipsChanged();

protected:
    struct RowSpec {
        std::function<Binding<SliderConfig>(const FilterBinding&)> bind;
        AutoEditSliderType key;
        QList<QColor> sliderColors;
    };
    virtual int channelCount() const = 0;
    virtual std::vector<RowSpec> rowsFor(int channel) const = 0;
    virtual QVariantMap chip(int channel, const FilterSliderConfig& record) const = 0;

private:
    void makeRows();
    void configureRows();

    FilterPanelContext m_context;
    int m_selected = 0;
    std::vector<RowSpec> m_specs; // of the selected channel
    std::vector<AdjustControlItemModel*> m_rows;
    QVariantList m_chips;
    double m_shownOpacity = 1;
};

} // namespace velisto
