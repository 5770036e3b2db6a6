/*
 * Builds one row model per entry of colorGradeRows() and ties it to the shared record and to the
 * list of open row ids. setContext narrows the record to the row's field and turns membership in
 * the list into an open flag, and configure passes that range on to the row's colour and Blending
 * controls. Writes go back along the same path. refresh compares the bindings with the copy last
 * shown, from which the header and background getters are computed.
 */
#include "Views/FilterSliders/ColorGradeFilterSliderModel.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "Views/FilterControls/FilterValueAdapters.h"
#include "Views/FilterControls/SliderRowRules.h"

namespace velisto {
namespace {

QColor toQColor(const Color& colour) {
    return QColor::fromRgbF(colour.red, colour.green, colour.blue, colour.alpha);
}

// The Blending rows of every panel have this radius.
constexpr double blendRowRadius = 220;

} // namespace

ColorGradeRowModel::ColorGradeRowModel(const ColorGradeRow& row, QObject* parent)
    : QObject(parent), m_row(row), m_shown(row.type), m_colour(new AdjustControlItemModel(this)),
      m_blend(new AdjustControlItemModel(this)) {}

void ColorGradeRowModel::configure(Binding<SliderConfig> range, Binding<bool> isOpen,
                                   const Options& options) {
    // The header and background follow the row's own writes at once, before
    // the owner hands a new context.
    range.set = [write = range.set, this](const SliderConfig& config) {
        // `write` was copied from the old setter before this lambda replaced it, so the call
        // reaches the owner and does not recurse. The refresh comes second because it reads the
        // value back.
        write(config);
        refresh();
    };
    m_range = range;
    m_open = std::move(isOpen);
    AdjustControlItemModel::Options colour;
    colour.onEditingChanged = options.onEdit;
    colour.autoEditSliderType = m_row.autoEditSliderType;
    colour.colorGradeRadius = options.colorGradeRadius;
    colour.environment = options.environment;
    m_colour->configure(range, std::move(colour));
    AdjustControlItemModel::Options blend;
    blend.onEditingChanged = options.onEdit;
    blend.colorGradeRadius = blendRowRadius;
    blend.environment = options.environment;
    // The Blending control works on the same wrapped range, so a blend write also ends in this
    // row's refresh.
    m_blend->configure(m_blendSlider.binding(std::move(range)), std::move(blend));
    refresh();
}

void ColorGradeRowModel::refresh() {
    const SliderConfig range = m_range.get();
    const bool open = m_open.get();
    m_colour->refresh();
    m_blend->refresh();
    // The two controls are refreshed above even when the row itself has nothing new; `changed` is
    // kept for real differences.
    if (range == m_shown && open == m_isOpen)
        return;
    // Stored before the signal, because the getters read in answer to it use these copies.
    m_shown = range;
    m_isOpen = open;
    emit changed();
}

QString ColorGradeRowModel::title() const {
    return QString::fromStdString(capitalizedWords(velisto::title(m_row.type)));
}

QColor ColorGradeRowModel::strokeColor() const {
    return toQColor(colorGradeSwatch(m_shown.colorValue, m_isOpen).stroke);
}

QColor ColorGradeRowModel::fillColor() const {
    return toQColor(colorGradeSwatch(m_shown.colorValue, m_isOpen).fill);
}

QColor ColorGradeRowModel::shadowColor() const {
    return toQColor(colorGradeSwatch(m_shown.colorValue, m_isOpen).shadow);
}

double ColorGradeRowModel::shadowRadius() const {
    return colorGradeSwatch(m_shown.colorValue, m_isOpen).shadowRadius;
}

QColor ColorGradeRowModel::backgroundTint() const {
    return toQColor(colorGradeBackgroundTint(m_shown.colorValue));
}

QList<QColor> ColorGradeRowModel::backgroundColors() const {
    QList<QColor> colors;
    for (const Color& stop : colorGradeBackgroundColors(colorGradeBackgroundTint(m_shown.colorValue)))
        colors.append(toQColor(stop));
    return colors;
}

void ColorGradeRowModel::toggle() {
    // A copy: the write may rebuild the group, which hands new bindings.
    const Binding<bool> open = m_open;
    // The new state is worked out from the binding, as m_isOpen is only as fresh as the last
    // refresh.
    open.set(!open.get());
}

ColorGradeFilterSliderModel::ColorGradeFilterSliderModel(std::function<void()> retireTip, QObject* parent)
    : FilterPanelModel(parent), m_retireTip(std::move(retireTip)) {
    for (const ColorGradeRow& row : colorGradeRows())
        m_rows.push_back(new ColorGradeRowModel(row, this));
}

void ColorGradeFilterSliderModel::setContext(const FilterPanelContext& context) {
    const Binding<payload::ColorGrading> value = caseAdapter<payload::ColorGrading>(context.filter);
    const Binding<std::vector<std::string>> selected = context.selectedColorGradeIds;
    const bool allowsMultipleOpen = context.environment.colorGradeAllowsMultipleOpen;
    ColorGradeRowModel::Options options;
    // Both controls of a row report through this handler, so editing a blend retires the tip just
    // as editing a colour does.
    options.onEdit = colorGradeEditHandler(context.onEdit, m_retireTip);
    options.colorGradeRadius = context.environment.colorGradeRadius;
    options.environment = context.environment;
    // m_rows was filled from colorGradeRows() in the same order, so one index serves both.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const ColorGradeRow& row = colorGradeRows()[i];
        const std::string id = colorGradeRowId(row);
        // A row is open when its id is in the list. If only one may be open and the list is {A},
        // opening B writes {B}, and A reads as closed at the refresh that follows.
        Binding<bool> isOpen{
            [selected, id] { return isRowOpen(selected.get(), id); },
            [this, selected, id, allowsMultipleOpen](bool open) {
                if (open)
                    selected.set(openingRow(selected.get(), id, allowsMultipleOpen));
                else
                    selected.set(closingRow(selected.get(), id));
                // Opening one row may close the others.
                refresh();
                // Sent last, when the list has been written and the rows have been refreshed.
                if (open)
                    scrollToFilterSubject().send(id);
            },
        };
        m_rows[i]->configure(lens(value, row.field), std::move(isOpen), options);
    }
}

void ColorGradeFilterSliderModel::refresh() {
    for (ColorGradeRowModel* row : m_rows)
        row->refresh();
}

QList<QObject*> ColorGradeFilterSliderModel::rows() const {
    QList<QObject*> list;
    for (ColorGradeRowModel* row : m_rows)
        list.push_back(row);
    return list;
}

} // namespace velisto
