/*
 * Translates between the QML controls and AutoEditSheetModel. Getters build Qt values from the
 * model on demand, while intents check their index, change the model and end in refresh(), which
 * pushes the selection into the preset strip and emits the shared `changed` signal. Option rows
 * are addressed by their position in the current mode's row table, and tools, recents and modes by
 * their position in the list that was handed out. Background colours arrive from the colour picker
 * and pass through the same edit() path as the other configuration controls.
 */
#include "Features/DebugViews/AutoEdit/AutoEditSheetViewModel.h"

#include "Features/DebugViews/AutoEdit/AutoEditOptions.h"

#include <cmath>

namespace velisto {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Indexed by the numeric value of OptionControl in options(), so the order here must follow that
// enum. The strings reach QML as each row's `kind`.
constexpr std::string_view controlNames[] = {"stepper",         "toggle",          "picker",
                                             "caption",         "textField",       "firstTextField",
                                             "cornerTextField", "backgroundColor", "tools"};

} // namespace

// Members initialise in the header's order: m_presets takes over the parameter first, and m_model
// and m_strip then share it through the member, since `presets` has been moved from by that point.
// Reordering the declarations would break this.
AutoEditSheetViewModel::AutoEditSheetViewModel(std::shared_ptr<PresetsViewModel> presets,
                                               RecentAutoEditStore recents,
                                               AutoEditSheetModel::StartAction onStart,
                                               MainDispatcher& dispatcher, QObject* parent)
    : QObject(parent), m_presets(std::move(presets)), m_dispatcher(dispatcher),
      m_model(
          [presets = m_presets]() -> const auto& { return presets->groupedPresets(); }, recents,
          std::move(onStart)),
      m_strip(std::make_unique<PresetsStripModel>(m_presets, dispatcher)) {
    // A tap in the strip goes to the model first; refresh() then writes the resulting selection
    // back to the strip, so the model decides what ends up marked.
    m_strip->setOnSelect([this](const SavedPresetsValue& preset) {
        m_model.onSelect(preset);
        refresh();
    });
    // Tiles come and go with regrouping; chips follow the same list.
    connect(m_strip.get(), &PresetsStripModel::entriesChanged, this, &AutoEditSheetViewModel::changed);
    m_colorPicker = new ColorPickerCoordinator(
        [this](const QColor& color) {
            // The flag is set by beginPickingBackground() and cleared by the second callback.
            // Colours reported outside that window are dropped, leaving the stored hex text as it
            // was.
            if (!m_pickingBackground)
                return;
            const auto rgb = color.toRgb();
            const auto text = hexString(HexColor{rgb.redF(), rgb.greenF(), rgb.blueF()});
            edit([&](AutoEditConfiguration& c) { c.carouselBackgroundHex = text; });
        },
        [this] { m_pickingBackground = false; }, this);
}

AutoEditSheetViewModel::~AutoEditSheetViewModel() = default;

QStringList AutoEditSheetViewModel::modeTitles() const {
    QStringList titles;
    for (const auto mode : allCases<AutoEditMode>())
        titles << qs(displayTitle(mode));
    return titles;
}

void AutoEditSheetViewModel::setModeIndex(int index) {
    const auto modes = allCases<AutoEditMode>();
    // Setting the current index again does nothing, so a picker that echoes its value causes no
    // further `changed`.
    if (index < 0 || static_cast<std::size_t>(index) >= modes.size() || index == modeIndex())
        return;
    m_model.setMode(modes[static_cast<std::size_t>(index)]);
    refresh();
}

QString AutoEditSheetViewModel::modeDescription() const {
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    return qs(velisto::modeDescription(m_model.configuration().mode));
}

QVariantList AutoEditSheetViewModel::recentSelections() const {
    QVariantList list;
    for (const auto& recent : m_model.recentSelections()) {
        const bool available = m_model.hasAvailablePreset(recent.presetIDs);
        // Unavailable recents stay in the list, dimmed, rather than being filtered out:
        // applyRecentSelection() takes a position in the model's full list, which must match the
        // position shown.
        list << QVariantMap{{"label", QString::fromStdString(recentSelectionLabel(recent.presetNames))},
                            {"available", available},
                            {"opacity", available ? 1.0 : 0.4}};
    }
    return list;
}

QStringList AutoEditSheetViewModel::recentTitles() const {
    QStringList titles;
    for (const auto& title : m_model.recentTitles())
        titles << QString::fromStdString(title.value);
    return titles;
}

QString AutoEditSheetViewModel::selectedPresetsTitle() const {
    return QStringLiteral("Selected presets (%1)").arg(m_model.selectedPresets().size());
}

QVariantList AutoEditSheetViewModel::selectedPresets() const {
    QVariantList list;
    for (const auto& preset : m_model.selectedPresets())
        list << QVariantMap{{"id", QString::fromStdString(preset.id)},
                            {"name", QString::fromStdString(preset.name)}};
    return list;
}

QVariantList AutoEditSheetViewModel::options() const {
    const auto& c = m_model.configuration();
    const auto rows = optionRows(c.mode);
    QVariantList list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (!isVisible(r, c))
            continue;
        // `row` is the position in the unfiltered table, because row() looks it up there when a
        // control reports back. If the second of three rows is hidden, the entries carry 0 and 2,
        // not 0 and 1.
        QVariantMap entry{{"row", static_cast<int>(i)},
                          {"kind", qs(controlNames[static_cast<std::size_t>(r.control)])},
                          {"label", QString::fromStdString(rowLabel(r, c))},
                          {"capitalises", r.capitalises}};
        // The field variant holds pointers to members: `*flag` yields the member pointer and `c.*`
        // applies it to this configuration. The key is added just for rows of that type, so QML
        // finds `checked`, `text` or `titles` according to the row's field.
        if (const auto* flag = std::get_if<bool Configuration::*>(&r.field))
            entry["checked"] = c.**flag;
        if (const auto* text = std::get_if<std::string Configuration::*>(&r.field))
            entry["text"] = QString::fromStdString(c.**text);
        if (const auto* picker = std::get_if<PickerBinding>(&r.field)) {
            QStringList titles;
            for (const auto title : picker->titles(c))
                titles << qs(title);
            entry["titles"] = titles;
            entry["index"] = picker->get(c);
        }
        if (r.control == OptionControl::stepper) {
            const double value = stepperValue(r, c);
            // The tolerance absorbs floating-point error at the limits. It is far below the
            // 0.000001 grid that step() rounds to, so a value a real step away from the limit is
            // not mistaken for it.
            entry["atMinimum"] = value <= r.minimum + 1e-9;
            entry["atMaximum"] = value >= r.maximum - 1e-9;
        }
        list << entry;
    }
    return list;
}

QVariantList AutoEditSheetViewModel::tools() const {
    QVariantList list;
    // setTool() resolves its index against this same defaultOrder(), so the two must keep using
    // one order.
    for (const auto group : defaultOrder())
        list << QVariantMap{{"title", QString::fromStdString(title(group))},
                            {"checked", m_model.configuration().staggeredExportSelections.contains(group)}};
    return list;
}

QColor AutoEditSheetViewModel::backgroundColor() const {
    // Text that does not parse, such as the three digits of "#F5F", gives the fallback grey for
    // display and leaves the stored text untouched.
    if (const auto color = colorFromHex(m_model.configuration().carouselBackgroundHex))
        return QColor::fromRgbF(static_cast<float>(color->red), static_cast<float>(color->green),
                                static_cast<float>(color->blue));
    const auto grey = static_cast<float>(kFallbackBackgroundWhite);
    return QColor::fromRgbF(grey, grey, grey);
}

QString AutoEditSheetViewModel::resetCornerTextLabel() const {
    return QStringLiteral("Reset to ") + qs(editedOnIPhoneBadgeText);
}

QString AutoEditSheetViewModel::notice() const {
    // The same hasRun() test decides in AutoEditSheetPresenter whether a start closes the sheet,
    // so the modes that show this notice are the ones whose sheet stays open.
    return hasRun(m_model.configuration().mode) ? QString()
                                                : QStringLiteral("This mode makes no output yet: starting it "
                                                                 "does nothing.");
}

void AutoEditSheetViewModel::appeared() {
    m_model.appeared();
    refresh();
}

void AutoEditSheetViewModel::gridBuilt() {
    // The flag limits this object to one scheduled start however often the grid is rebuilt, and an
    // existing render context means there is nothing to schedule.
    if (m_startScheduled || m_presets->renderContext())
        return;
    m_startScheduled = true;
    // Not inside the view update: the previews start on the next turn.
    m_dispatcher.post([weak = std::weak_ptr<PresetsViewModel>(m_presets)] {
        // Checked again when the post runs: the presets may have been released with the sheet, or
        // started by another route, since it was queued.
        if (auto presets = weak.lock(); presets && !presets->started())
            presets->start();
    });
}

// Null for an index outside the current mode's table, which the callers treat as a request to
// ignore. The pointer is used after the local `rows` has gone, so it relies on optionRows()
// handing out storage that outlives this call.
const OptionRow* AutoEditSheetViewModel::row(int index) const {
    const auto rows = optionRows(m_model.configuration().mode);
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

void AutoEditSheetViewModel::edit(const std::function<void(AutoEditConfiguration&)>& change) {
    m_model.updateConfiguration(change);
    refresh();
}

void AutoEditSheetViewModel::setChecked(int index, bool checked) {
    // An index that names a row of another type falls through silently; the same pattern guards
    // the other row setters.
    if (const auto* r = row(index))
        if (const auto* flag = std::get_if<bool Configuration::*>(&r->field))
            edit([&](AutoEditConfiguration& c) { c.** flag = checked; });
}

void AutoEditSheetViewModel::step(int index, int direction) {
    if (const auto* r = row(index); r && r->control == OptionControl::stepper)
        edit([&](AutoEditConfiguration& c) {
            // Rounded to micro-units so repeated steps of 0.1 stay on their decimals.
            const double next = stepperValue(*r, c) + (direction < 0 ? -r->step : r->step);
            setStepperValue(*r, c, std::round(next * 1e6) / 1e6);
        });
}

void AutoEditSheetViewModel::setPickerIndex(int index, int choice) {
    if (const auto* r = row(index))
        if (const auto* picker = std::get_if<PickerBinding>(&r->field))
            edit([&](AutoEditConfiguration& c) { picker->set(c, choice); });
}

void AutoEditSheetViewModel::setText(int index, const QString& text) {
    if (const auto* r = row(index))
        if (const auto* field = std::get_if<std::string Configuration::*>(&r->field)) {
            const auto value = text.toStdString();
            // Unchanged text skips the edit, so a field that reports the value it was just given
            // does not set off another refresh.
            if (m_model.configuration().**field != value)
                edit([&](AutoEditConfiguration& c) { c.** field = value; });
        }
}

void AutoEditSheetViewModel::resetCornerText() {
    edit([](AutoEditConfiguration& c) { c.promoBadgeText = std::string(editedOnIPhoneBadgeText); });
}

void AutoEditSheetViewModel::beginPickingBackground() {
    m_pickingBackground = true;
}

void AutoEditSheetViewModel::useSavedTitle(int index) {
    const auto& titles = m_model.recentTitles();
    if (index >= 0 && static_cast<std::size_t>(index) < titles.size()) {
        // Copied out because `titles` refers to the model's own list, and the edit runs inside the
        // model.
        const auto value = titles[static_cast<std::size_t>(index)].value;
        edit([&](AutoEditConfiguration& c) { c.firstText = value; });
    }
}

void AutoEditSheetViewModel::applyRecentSelection(int index) {
    const auto& recents = m_model.recentSelections();
    if (index < 0 || static_cast<std::size_t>(index) >= recents.size())
        return;
    const auto ids = recents[static_cast<std::size_t>(index)].presetIDs;
    m_model.applyRecentSelection(ids);
    refresh();
}

void AutoEditSheetViewModel::removeSelected(const QString& id) {
    m_model.removeSelected(id.toStdString());
    refresh();
}

void AutoEditSheetViewModel::setTool(int index, bool on) {
    const auto order = defaultOrder();
    if (index < 0 || static_cast<std::size_t>(index) >= order.size())
        return;
    const auto group = order[static_cast<std::size_t>(index)];
    edit([&](AutoEditConfiguration& c) {
        if (on)
            c.staggeredExportSelections.insert(group);
        else
            c.staggeredExportSelections.erase(group);
    });
}

void AutoEditSheetViewModel::start() {
    // This object is still used after the start action returns, so the action must not delete it
    // directly; the presenter retires old sheets with deleteLater().
    m_model.start();
    refresh();
}

void AutoEditSheetViewModel::refresh() {
    // The grid shows the sheet's selection; its own writes do not change it.
    const auto mode = m_model.configuration().mode;
    // One mode marks a single preset by id. The others pass an empty string, which also clears the
    // mark left over from that mode.
    m_strip->setSelectedID(mode == AutoEditMode::sliderWalkthrough
                               ? QString::fromStdString(m_model.selectedFilter().value_or(""))
                               : QString());
    QStringList marked;
    if (m_model.multiSelects())
        for (const auto& preset : m_model.selectedPresets())
            marked << QString::fromStdString(preset.id);
    // The list is passed even when empty, so leaving a multi-select mode removes its marks.
    // `changed` follows last, when the strip already agrees with the model.
    m_strip->setMultiSelection(marked);
    emit changed();
}

} // namespace velisto
