#pragma once

#include "Views/CurvesEditor/ToneCurveEditorViewModel.h"
#include "Views/FilterControls/FilterPanelModel.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velisto {

// The tone-curve panel of one `toneCurves` record: the channel picker, the
// selected curve's levels in percent, the other channels' curves behind the
// editor (those away from their defaults) and the editor of the selected
// channel, made anew when the channel changes. It writes through the
// record's binding; edits are reported, a channel switch is not. Every
// property notifies through `changed`, once per real change. Main thread.
class ToneCurvePanelModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    Q_PROPERTY(int selectedChannel READ selectedChannel NOTIFY changed)
    Q_PROPERTY(QStringList channelTitles READ channelTitles CONSTANT)
    Q_PROPERTY(QStringList pointTexts READ pointTexts NOTIFY changed)
    // {values: list of levels, color} for each channel drawn behind the editor.
    Q_PROPERTY(QVariantList backgroundCurves READ backgroundCurves NOTIFY changed)
    Q_PROPERTY(double channelPickerOpacity READ channelPickerOpacity NOTIFY changed)
    Q_PROPERTY(velisto::ToneCurveEditorViewModel* editor READ editor NOTIFY editorChanged)

public:
    using ToneCurves = payload::ToneCurves;

    explicit ToneCurvePanelModel(QObject* parent = nullptr);

    void setContext(const FilterPanelContext& context) override;
    void refresh() override;

    int selectedChannel() const { return static_cast<int>(m_shown.selectedChannel); }
    QStringList channelTitles() const;
    QStringList pointTexts() const;
    QVariantList backgroundCurves() const;
    double channelPickerOpacity() const;
    ToneCurveEditorViewModel* editor() const { return m_editor; }
    bool isEditing() const { return m_isEditing; }

    Q_INVOKABLE void selectChannel(int channel);
    // The editor's reports.
    void curveChanged(const ToneCurves::Data& data);
    void editingChanged(bool editing);

    static QColor channelColor(ToneCurves::CurveType channel);

signals:
    void changed();
    void editorChanged();

private:
    void updateEditor();

    Binding<ToneCurves> m_value = Binding<ToneCurves>::readOnly({});
    std::function<void(bool)> m_onEdit;
    FilterSliderEnvironment::Values m_environment;
    ToneCurves m_shown;
    bool m_isEditing = false;
    ToneCurveEditorViewModel* m_editor = nullptr;
};

// The presets menu of the tone-curve group's header: replaces the selected
// channel's points of the group's tone-curve record with a preset's.
class ToneCurvePresetsModel : public FilterPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter panel registry")
    // {title, symbol} per preset, in menu order.
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)

public:
    using FilterPanelModel::FilterPanelModel;

    void setContext(const FilterPanelContext& context) override;
    void refresh() override {}

    QVariantList presets() const;
    Q_INVOKABLE void apply(int index);

private:
    Binding<payload::ToneCurves> m_value = Binding<payload::ToneCurves>::readOnly({});
};

} // namespace velisto
