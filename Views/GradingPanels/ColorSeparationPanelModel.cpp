#include "Views/GradingPanels/ColorSeparationPanelModel.h"

#include "Views/FilterControls/ChannelChips.h"
#include "Views/FilterControls/FilterValueAdapters.h"

namespace velisto {
namespace {

using Value = payload::ColorSeparation;

struct RowSpec {
    SliderConfig Value::*field;
    bool hueTrack = false;
};
// In the order of the model's row properties.
constexpr RowSpec kRows[] = {
    {&Value::strength},           {&Value::targetHue, true}, {&Value::targetSaturation},
    {&Value::highSaturationMask}, {&Value::luminanceMask},   {&Value::preserveNeutrals},
    {&Value::separationMethod},
};

QList<QColor> hueTrack() {
    using N = NamedColor;
    return {namedColor(N::red),  namedColor(N::yellow), namedColor(N::green), namedColor(N::cyan),
            namedColor(N::blue), namedColor(N::purple), namedColor(N::red)};
}

QColor qColor(const RGB& c) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
}

} // namespace

ColorSeparationPanelModel::ColorSeparationPanelModel(QObject* parent)
    : FilterPanelModel(parent), m_picker(new ColorGradeColorPickerModel(this)) {
    for (auto& row : m_rows)
        row = new AdjustControlItemModel(this);
    // A tab sent from outside (the auto edit) is shown; it writes nothing.
    m_sectionSubscription =
        colorSeparationSectionSubject().subscribe([this](ColorSeparationFilterSection section) {
            if (m_editor.receiveSection(section))
                emit changed();
        });
    // The picker edits the panel's picker colour; only its own drags store
    // a colour (and move the slider), and it reports its drags itself. Set
    // up once: a write may renew the context while the picker is in a call.
    ColorGradeColorPickerModel::Options picker;
    picker.radius = 190;
    picker.padding = 8;
    picker.onDragging = [this](bool dragging) {
        if (const auto onEdit = m_onEdit)
            onEdit(dragging);
    };
    m_picker->configure(Binding<RGB>{[this] { return m_editor.pickerColor(); },
                                     [this](const RGB& colour) {
                                         m_editor.pick(colour);
                                         refresh();
                                     }},
                        std::move(picker));
}

void ColorSeparationPanelModel::setContext(const FilterPanelContext& context) {
    m_value = caseAdapter<Value>(context.filter);
    m_editor.setBindings(m_value, [this, onEdit = context.onEdit](bool editing) {
        refresh();
        if (onEdit)
            onEdit(editing);
    });
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        AdjustControlItemModel::Options options;
        options.onEditingChanged = context.onEdit;
        options.environment = context.environment;
        if (kRows[i].hueTrack)
            options.sliderColors = hueTrack();
        m_rows[i]->configure(lens(m_value, kRows[i].field), options);
    }
    m_onEdit = context.onEdit;
    const bool environmentChanged = !(m_environment == context.environment);
    m_environment = context.environment;
    refresh();
    if (environmentChanged)
        emit changed();
}

void ColorSeparationPanelModel::refresh() {
    for (AdjustControlItemModel* row : m_rows)
        row->refresh();
    const Value value = m_value.get();
    if (value == m_shown)
        return;
    m_shown = value;
    emit changed();
}

QStringList ColorSeparationPanelModel::sectionTitles() const {
    QStringList titles;
    for (const ColorSeparationFilterSection section : kColorSeparationSections)
        titles.push_back(QString::fromStdString(colorSeparationSectionTitle(section)));
    return titles;
}

QColor ColorSeparationPanelModel::swatchColor() const {
    return qColor(complementarySwatchColor(m_shown));
}

void ColorSeparationPanelModel::selectSection(int section) {
    if (section < 0 || section >= static_cast<int>(kColorSeparationSections.size()))
        return;
    if (m_editor.selectSection(kColorSeparationSections[static_cast<std::size_t>(section)]))
        emit changed();
}

void ColorSeparationPanelModel::openPicker() {
    m_editor.openPicker();
    m_picker->refresh();
    emit changed();
}

void ColorSeparationPanelModel::closePicker() {
    if (!m_editor.isPickerPresented())
        return;
    m_editor.closePicker();
    emit changed();
}

void ColorSeparationPanelModel::resetComplementary() {
    const bool wasPresented = m_editor.isPickerPresented();
    m_editor.resetComplementary();
    m_picker->refresh();
    if (wasPresented)
        emit changed();
}

void ColorSeparationPanelModel::setColorWash(bool on) {
    m_editor.setColorWash(on);
}

} // namespace velisto
