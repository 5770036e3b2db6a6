/*
 * Shows the colour separation record as a badge and a mode picker, and writes the picked mode
 * back. Every getter reads m_shown, a copy of the record that refresh() renews from the current
 * context, so a new context must go through setContext() before the properties can follow it. A
 * choice runs the other way: it edits a fresh copy of the record, sets it through the binding,
 * then refreshes the shown copy.
 */
#include "Views/FilterSliders/DisplayModeMenuModel.h"

#include "TuCommon/Localization.h"
#include "TuCommon/Views/MenuContentList.h"

#include <algorithm>
#include <cmath>

namespace velisto {
namespace {

using Mode = ColorSeparationDisplayMode;

// Indexed by caseIndex() of the mode, so it needs one entry for each case, in case order.
constexpr const char* modeSymbols[] = {"circle.slash", "drop.halffull", "sun.max", "scope"};

// The raw value as decimal text; menu(), selectedId() and choose() must share this form for an id
// to match.
std::string modeId(Mode mode) {
    return std::to_string(rawValue(mode));
}

} // namespace

QColor targetBadgeColor(double targetHueDegrees, double targetSaturation) {
    // fmod keeps the sign of its input, so a negative hue needs the added turn: -90 gives -0.25,
    // then 0.75, while 450 gives 0.25 directly.
    double hue = std::fmod(targetHueDegrees / 360.0, 1.0);
    if (hue < 0)
        hue += 1;
    // A target saturation of 0.1 gives 0.6; from about 0.167 upwards the badge is fully saturated.
    const double saturation = std::clamp(targetSaturation * 6, 0.0, 1.0);
    return QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(saturation), 0.85f);
}

void DisplayModeMenuModel::setContext(const FilterPanelContext& context) {
    m_context = context;
    refresh();
}

// A local adapter for each use: a write makes the group hand a new context
// at once, which must not destroy the adapter that is writing.
Binding<payload::ColorSeparation> DisplayModeMenuModel::value() const {
    return lookupAdapter<payload::ColorSeparation>(m_context.toggles, m_context.onAction);
}

void DisplayModeMenuModel::refresh() {
    const payload::ColorSeparation now = value().get();
    // An unchanged record emits nothing, so repeated refreshes cost the view no update.
    if (now == m_shown)
        return;
    m_shown = now;
    emit changed();
}

QColor DisplayModeMenuModel::badgeColor() const {
    return targetBadgeColor(m_shown.targetHue.currentValue, m_shown.targetSaturation.currentValue);
}

bool DisplayModeMenuModel::showsMask() const {
    return m_shown.displayMode != Mode::maskOff;
}

QString DisplayModeMenuModel::symbol() const {
    return showsMask() ? QString::fromUtf8(modeSymbols[caseIndex(m_shown.displayMode)]) : QString();
}

QString DisplayModeMenuModel::selectedId() const {
    return QString::fromStdString(modeId(m_shown.displayMode));
}

QString DisplayModeMenuModel::title() const {
    return QString::fromStdString(localized("Display Mask"));
}

QString DisplayModeMenuModel::modeTitle() const {
    return QString::fromStdString(velisto::title(m_shown.displayMode));
}

QVariantList DisplayModeMenuModel::menu() const {
    std::vector<MenuContent> entries;
    for (Mode mode : allCases<Mode>())
        entries.push_back(MenuContent::item(
            {modeId(mode), velisto::title(mode), std::string(modeSymbols[caseIndex(mode)])}));
    return menuContentList(entries);
}

void DisplayModeMenuModel::choose(const QString& id) {
    for (Mode mode : allCases<Mode>())
        if (QString::fromStdString(modeId(mode)) == id) {
            const Binding<payload::ColorSeparation> binding = value();
            // Starting from the whole current record keeps its other fields as they are.
            payload::ColorSeparation edited = binding.get();
            edited.displayMode = mode;
            binding.set(edited);
            // If the write has already brought in a new context, this finds the record unchanged
            // and emits nothing.
            refresh();
            return;
        }
}

} // namespace velisto
