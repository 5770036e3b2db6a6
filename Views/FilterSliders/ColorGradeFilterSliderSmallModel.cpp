/*
 * Keeps a wheel and a Blending control for each tab and shows them from m_shown, a copy of the
 * record as last displayed. Changes from outside arrive through setContext or refresh, which move
 * just the wheels whose colour differs from that copy. Wheel picks, show/hide and reset write
 * through m_value and send their edit reports through report. The styles, wheels, sliders and
 * blends are parallel lists, so one tab index is valid in them all.
 */
#include "Views/FilterSliders/ColorGradeFilterSliderSmallModel.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "TuCommon/Localization.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <QVariantMap>

#include <algorithm>

namespace velisto {
namespace {

QColor toQColor(const Color& colour) {
    return QColor::fromRgbF(colour.red, colour.green, colour.blue, colour.alpha);
}

// An absent colour is shown as white, and channels are limited to the wheel's range: 1.2 becomes 1
// and -0.1 becomes 0.
QColor wheelColour(const std::optional<RGB>& colour) {
    const RGB shown = colour.value_or(RGB{1, 1, 1});
    return QColor::fromRgbF(static_cast<float>(std::clamp(shown.r, 0.0, 1.0)),
                            static_cast<float>(std::clamp(shown.g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(shown.b, 0.0, 1.0)));
}

// The Blending rows of every panel have this radius.
constexpr double blendRowRadius = 220;

} // namespace

ColorGradeFilterSliderSmallModel::ColorGradeFilterSliderSmallModel(QObject* parent)
    : FilterPanelModel(parent),
      m_styles(defaultCompactColorGradeStyles().begin(), defaultCompactColorGradeStyles().end()),
      m_blendSliders(m_styles.size()) {
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        auto* wheel = new ColourWheelModel(this);
        wheel->setBrightness(1);
        wheel->setScope(this);
        // `i` is fixed per wheel, so a pick is written to that wheel's own tab whichever tab is
        // selected.
        connect(wheel, &ColourWheelModel::change, this, [this, i](double h, double s, double v) {
            wheelChanged(i, HSV{h, s, v}.toRGB());
        });
        m_wheels.push_back(wheel);
        m_blends.push_back(new AdjustControlItemModel(this));
    }
    m_scrollSubscription = scrollToFilterSubject().subscribe([this](const std::string& id) {
        if (const std::optional<std::size_t> index = compactStyleIndex(m_styles, id))
            selectTab(static_cast<int>(*index));
    });
    // The wheels' drags, for the edit report: true while moving, false at the end.
    m_dragSubscription = colorWheelDraggingSubject().subscribe([this](const ColourWheelDrag& drag) {
        // The scope given to the wheels above tells this panel's drags from others sent on the
        // same subject.
        if (drag.scope != static_cast<const void*>(this))
            return;
        m_wheelDragging = drag.dragging;
        report(drag.dragging);
    });
}

void ColorGradeFilterSliderSmallModel::setContext(const FilterPanelContext& context) {
    m_value = caseAdapter<payload::ColorGrading>(context.filter);
    m_onEdit = context.onEdit;
    // Compared before the overwrite. isFocused depends on the environment, which refresh does not
    // look at, so the extra signal below announces a focus change when the record is the same.
    const bool environmentChanged = !(m_environment == context.environment);
    m_environment = context.environment;
    for (ColourWheelModel* wheel : m_wheels)
        wheel->setRadius(context.environment.colorGradeRadius);
    AdjustControlItemModel::Options options;
    // Goes through report instead of holding context.onEdit, so the reporter in force at the time
    // of the call is used.
    options.onEditingChanged = [this](bool isEditing) { report(isEditing); };
    options.colorGradeRadius = blendRowRadius;
    options.environment = context.environment;
    for (std::size_t i = 0; i < m_styles.size(); ++i)
        m_blends[i]->configure(m_blendSliders[i].binding(tabBinding(i)), options);
    refresh();
    if (environmentChanged)
        emit changed();
}

Binding<SliderConfig> ColorGradeFilterSliderSmallModel::tabBinding(std::size_t index) const {
    return lens(m_value, compactColorGradeTab(m_styles[index]).field);
}

void ColorGradeFilterSliderSmallModel::report(bool isEditing) const {
    // A copy: the report may rebuild the group, which hands a new reporter.
    if (const auto onEdit = m_onEdit)
        onEdit(isEditing);
}

void ColorGradeFilterSliderSmallModel::refresh() {
    const payload::ColorGrading now = m_value.get();
    for (AdjustControlItemModel* blend : m_blends)
        blend->refresh();
    if (now == m_shown)
        return;
    // Only colours changed from outside move a wheel; its own picks are
    // already shown.
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        const auto field = compactColorGradeTab(m_styles[i]).field;
        if ((now.*field).colorValue != (m_shown.*field).colorValue)
            m_wheels[i]->setColour(wheelColour((now.*field).colorValue));
    }
    // Replaced after the loop, which needs the old colours to find the wheels to move.
    m_shown = now;
    emit changed();
}

void ColorGradeFilterSliderSmallModel::wheelChanged(std::size_t index, const RGB& colour) {
    // A pick outside a drag (the knob's double tap) is an edit of its own.
    const bool bracketed = !m_wheelDragging;
    // The flag is read once, so the opening and closing reports stay paired. During a drag neither
    // is sent here, since the drag subscription reports its start and end.
    if (bracketed)
        report(true);
    // Shown first, so the refresh the write brings does not move the wheel.
    (m_shown.*compactColorGradeTab(m_styles[index]).field).colorValue = colour;
    const Binding<SliderConfig> range = tabBinding(index);
    // Starts from the tab's current config so that its blend survives the colour change.
    SliderConfig edited = range.get();
    edited.colorValue = colour;
    range.set(edited);
    if (bracketed)
        report(false);
    // Takes over what the binding holds after the write. The signal is unconditional because
    // m_shown already had the new colour, so a refresh during the write may have found no
    // difference.
    m_shown = m_value.get();
    emit changed();
}

QStringList ColorGradeFilterSliderSmallModel::titles() const {
    QStringList list;
    for (CompactColorGradeStyle style : m_styles)
        list.push_back(QString::fromStdString(localized(compactColorGradeTab(style).title)));
    return list;
}

QVariantList ColorGradeFilterSliderSmallModel::tabLooks() const {
    QVariantList list;
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        const SliderConfig& config = m_shown.*compactColorGradeTab(m_styles[i]).field;
        const CompactColorGradeTabLook look = compactTabLook(config.colorValue, i == m_selected);
        list.push_back(QVariantMap{{"ring", toQColor(look.ring)},
                                   {"disc", toQColor(look.disc)},
                                   {"glow", toQColor(look.glow)},
                                   {"glowRadius", look.glowRadius},
                                   {"underline", toQColor(look.underline)}});
    }
    return list;
}

bool ColorGradeFilterSliderSmallModel::isHidden() const {
    return m_shown.disabledStyles.contains(compactColorGradeTab(selectedStyle()).adjustment);
}

QList<QObject*> ColorGradeFilterSliderSmallModel::wheels() const {
    return {m_wheels.begin(), m_wheels.end()};
}

void ColorGradeFilterSliderSmallModel::selectTab(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(m_styles.size()) ||
        static_cast<std::size_t>(index) == m_selected)
        return;
    m_selected = static_cast<std::size_t>(index);
    emit selectionChanged();
    // tabLooks and isHidden also depend on the selection but notify through `changed`, so both
    // signals are needed.
    emit changed();
}

void ColorGradeFilterSliderSmallModel::toggleVisibility() {
    if (isFocused())
        return;
    // A copy, because the write may lead to a new context that replaces m_value while its setter
    // is running.
    const Binding<payload::ColorGrading> value = m_value;
    value.set(withVisibilityToggled(value.get(), selectedStyle()));
    report(false);
    refresh();
}

void ColorGradeFilterSliderSmallModel::reset() {
    if (isFocused())
        return;
    const Binding<payload::ColorGrading> value = m_value;
    value.set(withStyleReset(value.get(), selectedStyle()));
    report(false);
    // m_shown was not changed ahead of the write, unlike in wheelChanged, so a tab going from red
    // to white counts as different and its wheel is moved.
    refresh();
}

} // namespace velisto
