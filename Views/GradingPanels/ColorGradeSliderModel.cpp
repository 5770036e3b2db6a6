/*
 * Presents the colour grade record to QML as a list of sections and carries edits back by section
 * index. Edits go through m_wheels, which shares the filter binding and holds the fold state;
 * afterwards the model reads the record again into m_shown and emits changed. sections() builds
 * its list from that stored copy, so m_shown has to be updated before the signal.
 */
#include "Views/GradingPanels/ColorGradeSliderModel.h"

#include <QVariantMap>

#include <algorithm>

namespace velisto {
namespace {

// Turns an index from QML into a style. A negative or too large index gives nullopt, and the
// callers then do nothing.
std::optional<ColorGradeStyle> styleAt(int section) {
    if (section < 0 || section >= static_cast<int>(kColorGradeSectionStyles.size()))
        return std::nullopt;
    return kColorGradeSectionStyles[static_cast<std::size_t>(section)];
}

// Clamps for display only: 1.2 shows as 1.0 and -0.1 as 0.0, while the record keeps its values.
QColor qColor(const RGB& c) {
    return QColor::fromRgbF(static_cast<float>(std::clamp(c.r, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.b, 0.0, 1.0)));
}

QString fillName(ColorGradeSectionSwatch::Fill fill) {
    switch (fill) {
    case ColorGradeSectionSwatch::Fill::colour:
        return QStringLiteral("colour");
    case ColorGradeSectionSwatch::Fill::accent:
        return QStringLiteral("accent");
    case ColorGradeSectionSwatch::Fill::dimBlack:
        break;
    }
    return QStringLiteral("dimBlack");
}

} // namespace

ColorGradeSliderModel::ColorGradeSliderModel(QObject* scope, QObject* parent)
    : QObject(parent), m_scope(scope) {}

void ColorGradeSliderModel::configure(Binding<VSModels::ColorGradeFilters> filters,
                                      ColorGradeWheels::Callbacks callbacks) {
    // Copied before the move below; in the other order m_filters would be taken from a moved-from
    // binding.
    m_filters = filters;
    m_wheels.setBinding(std::move(filters), std::move(callbacks), m_scope.data());
    refresh();
}

// Emits only when the record differs from the one shown, so repeated calls cause no needless
// rebuild in QML.
void ColorGradeSliderModel::refresh() {
    const VSModels::ColorGradeFilters filters = m_filters.get();
    if (filters == m_shown)
        return;
    m_shown = filters;
    emit changed();
}

void ColorGradeSliderModel::notify() {
    // A fold changes no record when the flag is missing: always show it.
    m_shown = m_filters.get();
    emit changed();
}

// The position in this list is the section index the edit methods expect, since both follow
// kColorGradeSectionStyles. Fold state comes from m_wheels, not from m_shown, which is why
// comparing records cannot detect a fold.
QVariantList ColorGradeSliderModel::sections() const {
    QVariantList list;
    for (const ColorGradeStyle style : kColorGradeSectionStyles) {
        const VSModels::ColorGrade& grade = colorGradeRecord(m_shown, style);
        const bool folded = m_wheels.isFolded(style);
        const ColorGradeSectionSwatch swatch = colorGradeSectionSwatch(grade.color, folded);
        list.push_back(QVariantMap{
            {"title", QString::fromStdString(colorGradeSectionTitle(grade.type))},
            {"folded", folded},
            {"colour", qColor(grade.color)},
            {"opacity", grade.opacity},
            {"swatchFill", fillName(swatch.fill)},
            {"shadowRadius", swatch.shadowRadius},
            {"ring", swatch.ring},
        });
    }
    return list;
}

void ColorGradeSliderModel::appear() {
    m_wheels.appear();
    notify();
}

void ColorGradeSliderModel::toggleFold(int section) {
    if (const auto style = styleAt(section)) {
        m_wheels.toggleFold(*style);
        notify();
    }
}

// The colour's alpha is dropped here; opacity is a separate value, set through setOpacity.
void ColorGradeSliderModel::setColour(int section, const QColor& colour) {
    if (const auto style = styleAt(section)) {
        m_wheels.setColour(*style, RGB{colour.redF(), colour.greenF(), colour.blueF()});
        refresh();
    }
}

void ColorGradeSliderModel::setOpacity(int section, double opacity) {
    if (const auto style = styleAt(section)) {
        m_wheels.setOpacity(*style, opacity);
        refresh();
    }
}

void ColorGradeSliderModel::reset(int section) {
    if (const auto style = styleAt(section)) {
        m_wheels.reset(*style);
        refresh();
    }
}

} // namespace velisto
