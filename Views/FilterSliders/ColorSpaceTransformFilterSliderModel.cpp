/*
 * Connects the colour space transform panel to one filter record. Reads for display come from
 * `m_shown`, a copy that refresh() takes from the binding, while edits go through the binding and
 * are followed by refresh(). The edit rules themselves are the free functions of the panel rules,
 * which get the binding, the reporter and, for matching, the restore values. The six menu columns
 * are made once and look up the current binding at each use, so setContext can replace it without
 * rebuilding them.
 */
#include "Views/FilterSliders/ColorSpaceTransformFilterSliderModel.h"

#include "TuCommon/Localization.h"
#include "TuCommon/Views/MenuContentList.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <QVariantMap>

namespace velisto {
namespace {

using CS = ColorSpaceTransformValue::ColorSpace;
using G = ColorSpaceTransformValue::Gamma;
using Section = ColorSpaceTransformSection;
using Value = ColorSpaceTransformValue;

// This order is shared: the tab number from QML, the numeric value of the section, sectionFields
// and the rows of m_columns must all agree, with timeline 0, input 1 and output 2.
constexpr Section sections[] = {Section::timeline, Section::input, Section::output};

struct SectionFields {
    CS Value::*colorSpace;
    G Value::*gamma;
};

constexpr SectionFields sectionFields[] = {
    {&Value::timelineColorSpace, &Value::timelineGamma},
    {&Value::inputColorSpace, &Value::inputGamma},
    {&Value::outputColorSpace, &Value::outputGamma},
};

// Copies a static option list into the vector that menuColumn takes. Without such a list
// menuColumn would offer every case, including the one that means following the timeline.
template <class E>
std::vector<E> listOf(std::span<const E> options) {
    return {options.begin(), options.end()};
}

} // namespace

ColorSpaceTransformFilterSliderModel::ColorSpaceTransformFilterSliderModel(QObject* parent)
    : FilterPanelModel(parent) {
    // The columns read and write the record through the binding of the
    // moment; each pick is reported on its own (finished) and re-read here.
    const auto onEdit = [this](bool isEditing) {
        // The reporter is called through a local copy, which stays valid if the call makes
        // setContext replace m_onEdit.
        if (const auto report = reporter())
            report(isEditing);
        refresh();
    };
    // Builds the binding of one record field, its option type taken from the member pointer. It
    // calls value() inside the lambdas rather than capturing the binding, so a column made here
    // follows later contexts.
    const auto field = [this](auto member) {
        using E = std::remove_cvref_t<decltype(std::declval<Value>().*member)>;
        return Binding<E>{[this, member] { return value().get().*member; },
                          [this, member](const E& option) { lens(value(), member).set(option); }};
    };
    const QString colorSpaceTitle = QString::fromStdString(localized("Color Space"));
    const QString gammaTitle = QString::fromStdString(localized("Gamma"));
    for (std::size_t i = 0; i < std::size(sections); ++i) {
        // Rec. 709 is the default each column compares with, in every section. An input that
        // follows the timeline therefore counts as differing from the default, and its name still
        // resolves although that option is not in the menu.
        m_columns[i][0] = new ColorSpaceTransformMenuColumnModel(
            menuColumn<CS>(
                colorSpaceTitle, field(sectionFields[i].colorSpace), CS::rec709,
                [](CS space) { return payload::title(space); }, onEdit, listOf(colorSpaceOptions())),
            this);
        m_columns[i][1] = new ColorSpaceTransformMenuColumnModel(
            menuColumn<G>(
                gammaTitle, field(sectionFields[i].gamma), G::rec709,
                [](G gamma) { return payload::title(gamma); }, onEdit, listOf(gammaOptions())),
            this);
    }
}

// The tab and the restore values survive a new context; only the binding and the reporter are
// replaced.
void ColorSpaceTransformFilterSliderModel::setContext(const FilterPanelContext& context) {
    m_value = caseAdapter<Value>(context.filter);
    m_onEdit = context.onEdit;
    refresh();
}

void ColorSpaceTransformFilterSliderModel::refresh() {
    const Value now = m_value.get();
    // The columns are told every time, even when the record is unchanged, because they hold no
    // copy to compare with and read their selection live.
    for (const auto& pair : m_columns)
        for (ColorSpaceTransformMenuColumnModel* column : pair)
            column->refresh();
    if (now == m_shown)
        return;
    // Stored before the signal, since the getters behind valueChanged read m_shown and not the
    // binding.
    m_shown = now;
    emit valueChanged();
}

std::function<void(bool)> ColorSpaceTransformFilterSliderModel::reporter() {
    return m_onEdit;
}

QStringList ColorSpaceTransformFilterSliderModel::sectionLabels() const {
    QStringList labels;
    for (Section section : sections)
        labels.push_back(QString::fromStdString(sectionLabel(section)));
    return labels;
}

ColorSpaceTransformMenuColumnModel* ColorSpaceTransformFilterSliderModel::column(Section section,
                                                                                 bool gamma) const {
    // For example, the gamma column of the output section is m_columns[2][1].
    return m_columns[static_cast<std::size_t>(section)][gamma ? 1 : 0];
}

ColorSpaceTransformMenuColumnModel* ColorSpaceTransformFilterSliderModel::colorSpaceColumn() const {
    return column(m_tab, false);
}

ColorSpaceTransformMenuColumnModel* ColorSpaceTransformFilterSliderModel::gammaColumn() const {
    return column(m_tab, true);
}

// Built from m_shown, so it is as recent as the last refresh(). On the Input tab it holds Timeline
// and then Output.
QVariantList ColorSpaceTransformFilterSliderModel::summaries() const {
    QVariantList list;
    for (Section section : summarySections(m_tab))
        list.push_back(QVariantMap{
            {"label", QString::fromStdString(sectionLabel(section)).toUpper()},
            {"text", QString::fromStdString(sectionSummary(m_shown, section))},
        });
    return list;
}

// Cameras and working spaces share one set of ids: choosePreset gets only the id and searches the
// cameras first, so an id must not occur in both lists.
QVariantList ColorSpaceTransformFilterSliderModel::presetsMenu() const {
    std::vector<MenuContent> entries;
    entries.push_back(MenuContent::heading("heading-presets", localized("Presets")));
    for (const CSTCamera& preset : cameraPresets())
        entries.push_back(MenuContent::item({preset.id, preset.displayName, std::nullopt}));
    entries.push_back(MenuContent::divider("presets-divider"));
    entries.push_back(MenuContent::heading("heading-working-space", localized("Working Space")));
    for (const WorkingSpacePreset& preset : workingSpacePresets())
        entries.push_back(MenuContent::item({preset.id, preset.displayName, std::nullopt}));
    return menuContentList(entries);
}

void ColorSpaceTransformFilterSliderModel::selectTab(int section) {
    // Choosing the current tab again, or a number outside 0 to 2, emits nothing.
    if (section < 0 || section >= static_cast<int>(std::size(sections)) || section == selectedTab())
        return;
    m_tab = sections[section];
    // isMatched depends on the tab as well but is notified through valueChanged, so both signals
    // are needed.
    emit tabChanged();
    emit valueChanged(); // the summaries show other sections
}

void ColorSpaceTransformFilterSliderModel::setToneMapping(bool enabled) {
    // The qualifier reaches the free function, which this method's name would otherwise hide.
    // value() and reporter() return copies that last for the whole call, so a context replaced by
    // the write does not disturb the closing report.
    velisto::setToneMapping(enabled, value(), reporter());
    refresh();
}

void ColorSpaceTransformFilterSliderModel::setMatched(bool matched) {
    // Does nothing on the timeline tab. Elsewhere m_restore carries the section's former pair from
    // switching on to switching off.
    setSectionMatched(m_tab, matched, value(), m_restore, reporter());
    refresh();
}

// A camera preset replaces the record and brings the Input tab forward; a working-space preset
// leaves the tab alone. An unknown id changes nothing.
void ColorSpaceTransformFilterSliderModel::choosePreset(const QString& id) {
    const std::string chosen = id.toStdString();
    if (const CSTCamera* camera = cameraPreset(chosen)) {
        applyCameraPreset(*camera, value(), reporter());
        refresh();
        if (m_tab != Section::input) {
            m_tab = Section::input;
            emit tabChanged();
            // refresh() has already run for the old tab, and stays silent if the preset equals the
            // record, so the values that depend on the tab need their own signal.
            emit valueChanged();
        }
        return;
    }
    for (const WorkingSpacePreset& preset : workingSpacePresets()) {
        if (preset.id == chosen) {
            applyWorkingSpacePreset(preset.colorSpace, preset.gamma, value(), reporter());
            refresh();
            return;
        }
    }
}

} // namespace velisto
