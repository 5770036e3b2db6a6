/*
 * Edits a tone-curve record through a binding while showing a local copy of it. Writes go to the
 * binding first; refresh() then reads the record back, compares it with the copy and emits just
 * what differs, so a repeated refresh is harmless. The presets model keeps no copy and simply
 * writes into the group's record. Since a write can replace the stored accessors, methods that
 * write work on local copies of them.
 */
#include "Views/GradingPanels/ToneCurvePanelModel.h"

#include "Views/FilterControls/FilterValueAdapters.h"
#include "Views/GradingPanels/ToneCurvePresets.h"

#include <QVariantMap>

namespace velisto {
namespace {

using CurveType = payload::ToneCurves::CurveType;
// The index that selectChannel() takes is a position in this array, so its order must match
// channelTitles(): 2 is green in both.
constexpr std::array<CurveType, 4> kChannels{CurveType::rgb, CurveType::red, CurveType::green,
                                             CurveType::blue};

QList<double> levelsOf(const std::vector<double>& points) {
    return {points.begin(), points.end()};
}

} // namespace

ToneCurvePanelModel::ToneCurvePanelModel(QObject* parent) : FilterPanelModel(parent) {
    // This first editor has neither callbacks nor data until refresh() reaches updateEditor(),
    // which it does even when the channel is unchanged.
    m_editor = new ToneCurveEditorViewModel(this);
}

QColor ToneCurvePanelModel::channelColor(CurveType channel) {
    switch (channel) {
    case CurveType::rgb:
        return QColor::fromRgbF(1, 1, 1);
    case CurveType::red:
        return QColor::fromRgbF(1, 0.2f, 0.34118226f);
    case CurveType::green:
        return QColor::fromRgbF(0, 1, 0);
    case CurveType::blue:
        return QColor::fromRgbF(0.039215688f, 0.5176471f, 1);
    }
    return Qt::white;
}

void ToneCurvePanelModel::setContext(const FilterPanelContext& context) {
    m_value = caseAdapter<payload::ToneCurves>(context.filter);
    m_onEdit = context.onEdit;
    // Compared before the overwrite, but announced after refresh(), so listeners read the new
    // environment and the new record together.
    const bool environmentChanged = !(m_environment == context.environment);
    m_environment = context.environment;
    refresh();
    if (environmentChanged)
        emit changed();
}

void ToneCurvePanelModel::refresh() {
    const ToneCurves value = m_value.get();
    const bool channelChanged = value.selectedChannel != m_shown.selectedChannel;
    const bool valueChanged = !(value == m_shown);
    // The getters and updateEditor() read m_shown, so it must be replaced before the editor is
    // filled or a signal goes out.
    m_shown = value;
    if (channelChanged) {
        // A new channel gets an editor of its own, as if the block were built
        // anew; the old one goes once the view has let go of it.
        ToneCurveEditorViewModel* old = m_editor;
        m_editor = new ToneCurveEditorViewModel(this);
        // An edit under way belonged to the old editor; the new one starts idle.
        m_isEditing = false;
        updateEditor();
        emit editorChanged();
        // Without its callbacks the old editor can no longer write through this model while it
        // waits for the event loop to delete it.
        old->setCallbacks({});
        old->deleteLater();
    } else {
        updateEditor();
    }
    if (valueChanged)
        emit changed();
}

void ToneCurvePanelModel::updateEditor() {
    m_editor->setCallbacks({
        .onValueChanged = [this](const ToneCurves::Data& data) { curveChanged(data); },
        .onEditingChanged = [this](bool editing) { editingChanged(editing); },
        .onPointDoubleTapped = [](int) {},
    });
    m_editor->setCurveData(m_shown[m_shown.selectedChannel]);
}

QStringList ToneCurvePanelModel::channelTitles() const {
    return {tr("All"), tr("Red"), tr("Green"), tr("Blue")};
}

QStringList ToneCurvePanelModel::pointTexts() const {
    QStringList texts;
    for (const double level : m_shown[m_shown.selectedChannel].points)
        texts.push_back(QString::fromStdString(curvePointPercentText(level)));
    return texts;
}

QVariantList ToneCurvePanelModel::backgroundCurves() const {
    QVariantList curves;
    for (const CurveType channel : kChannels) {
        const ToneCurves::Data& data = m_shown[channel];
        // With red selected and just blue moved from its defaults, the list holds one entry, blue.
        if (channel == m_shown.selectedChannel || data.points == data.defaultPoints)
            continue;
        curves.push_back(QVariantMap{{"values", QVariant::fromValue(levelsOf(data.points))},
                                     {"color", channelColor(channel)},
                                     {"channel", static_cast<int>(channel)}});
    }
    return curves;
}

double ToneCurvePanelModel::channelPickerOpacity() const {
    // Both flags are needed to fade the picker: the mode being enabled, and it being active at the
    // moment.
    return m_environment.sliderFocusModeEnabled && m_environment.sliderFocusModeActive ? 0.01 : 1.0;
}

void ToneCurvePanelModel::selectChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(kChannels.size()))
        return;
    // The write may rebuild the group, which renews the accessors: use copies.
    const Binding<ToneCurves> binding = m_value;
    ToneCurves value = binding.get();
    if (value.selectedChannel == kChannels[channel])
        return;
    value.selectedChannel = kChannels[channel];
    binding.set(value);
    // Shows the switch at once; m_onEdit is deliberately not called on this path.
    refresh();
}

void ToneCurvePanelModel::curveChanged(const ToneCurves::Data& data) {
    const Binding<ToneCurves> binding = m_value;
    // Copied before the write for the same reason as the binding: setContext() may replace
    // m_onEdit meanwhile.
    const auto onEdit = m_onEdit;
    // Reads the record afresh, so the other channels and the selection keep their current values.
    binding.set(withCurveData(binding.get(), data));
    refresh();
    // m_isEditing is read after refresh(), which clears it if the channel has changed.
    if (onEdit)
        onEdit(m_isEditing);
}

void ToneCurvePanelModel::editingChanged(bool editing) {
    m_isEditing = editing;
    // The local copy keeps the function alive should the call itself lead to setContext().
    if (const auto onEdit = m_onEdit)
        onEdit(editing);
}

void ToneCurvePresetsModel::setContext(const FilterPanelContext& context) {
    // The header reports nothing: the group's adapter sends the record on.
    m_value = lookupAdapter<payload::ToneCurves>(context.toggles, context.onAction);
}

QVariantList ToneCurvePresetsModel::presets() const {
    QVariantList list;
    for (const CurvePreset& preset : curvePresets())
        list.push_back(QVariantMap{
            {"title", QString::fromUtf8(preset.title.data(), qsizetype(preset.title.size()))},
            {"symbol", QString::fromUtf8(preset.symbolName.data(), qsizetype(preset.symbolName.size()))}});
    return list;
}

// `index` is a position in presets(); one out of range is ignored.
void ToneCurvePresetsModel::apply(int index) {
    const auto presets = curvePresets();
    if (index < 0 || index >= static_cast<int>(presets.size()))
        return;
    // The write rebuilds the group, which renews this accessor: use a copy.
    const Binding<payload::ToneCurves> binding = m_value;
    // The selection is read at this moment: with red selected, index 0 sets red's points to 0,
    // 0.25, 0.5, 0.75, 1.
    binding.set(withPreset(binding.get(), presets[static_cast<std::size_t>(index)]));
}

} // namespace velisto
