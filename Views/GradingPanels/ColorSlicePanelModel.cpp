#include "Views/GradingPanels/ColorSlicePanelModel.h"

#include "Views/FilterControls/ChannelChips.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <QVariantMap>

namespace velisto {
namespace {

using Value = payload::ColorSlice;
using Controls = payload::ColorSlice::Controls;
using A = AutoEditSliderType;

QColor qColor(const SliceColour& c) {
    return QColor::fromHsvF(static_cast<float>(c.hue), static_cast<float>(c.saturation),
                            static_cast<float>(c.brightness), static_cast<float>(c.opacity));
}

template <std::size_t N>
QList<QColor> qColors(const std::array<SliceColour, N>& colours) {
    QList<QColor> list;
    for (const SliceColour& c : colours)
        list.push_back(qColor(c));
    return list;
}

struct GlobalRow {
    SliderConfig Value::*field;
    AutoEditSliderType key;
};
// In the order of the model's rows after the four of the slice.
constexpr GlobalRow kGlobalRows[] = {
    {&Value::globalDensity, A::colorSliceGlobalDensity},
    {&Value::denDepth, A::colorSliceDenDepth},
    {&Value::globalSaturation, A::colorSliceGlobalSaturation},
    {&Value::satDepth, A::colorSliceSatDepth},
    {&Value::satBalance, A::colorSliceSatBalance},
    {&Value::globalHue, A::colorSliceGlobalHue},
};

} // namespace

ColorSlicePanelModel::ColorSlicePanelModel(QObject* parent)
    : FilterPanelModel(parent), m_maskPress([this](bool pressing) {
          m_editor.setMaskPressed(pressing);
          refresh();
      }) {
    for (auto& row : m_rows)
        row = new AdjustControlItemModel(this);
}

ColorSlicePanelModel::~ColorSlicePanelModel() = default;

void ColorSlicePanelModel::setContext(const FilterPanelContext& context) {
    m_value = caseAdapter<Value>(context.filter);
    m_onEdit = context.onEdit;
    m_editor.setBindings(m_value, context.onEdit);
    const bool environmentChanged = !(m_environment == context.environment);
    m_environment = context.environment;
    configureRows();
    refresh();
    if (environmentChanged)
        emit changed();
}

void ColorSlicePanelModel::configureRows() {
    const Value value = m_value.get();
    const ColorSliceSliceKind slice = m_editor.selectedSlice();
    const auto index = static_cast<std::size_t>(slice);
    const auto rowOptions = [this](std::optional<AutoEditSliderType> key, QList<QColor> colours = {}) {
        AdjustControlItemModel::Options options;
        options.onEditingChanged = m_onEdit;
        options.environment = m_environment;
        options.autoEditSliderType = key;
        options.sliderColors = std::move(colours);
        return options;
    };
    const auto sliceRow = [&](SliderConfig Controls::*field) {
        return lens(
            m_value, [index, field](const Value& v) { return v.slices[index].*field; },
            [index, field](Value& v, const SliderConfig& config) { v.slices[index].*field = config; });
    };
    const double centre = resolvedSliceCentres(value)[index];
    m_rows[0]->configure(sliceRow(&Controls::centre), rowOptions(A::colorSliceCentre));
    m_rows[1]->configure(sliceRow(&Controls::hue),
                         rowOptions(A::colorSliceHue, qColors(sliceHueRamp(centre))));
    m_rows[2]->configure(sliceRow(&Controls::density),
                         rowOptions(A::colorSliceDensity, qColors(sliceDensityTrack(slice))));
    m_rows[3]->configure(sliceRow(&Controls::saturation),
                         rowOptions(A::colorSliceSaturation, qColors(sliceSaturationTrack(slice))));
    for (std::size_t i = 0; i < std::size(kGlobalRows); ++i) {
        QList<QColor> colours;
        if (kGlobalRows[i].field == &Value::globalHue) {
            using N = NamedColor;
            colours = {namedColor(N::purple), namedColor(N::blue), namedColor(N::green),
                       namedColor(N::yellow), namedColor(N::red)};
        }
        m_rows[4 + i]->configure(lens(m_value, kGlobalRows[i].field),
                                 rowOptions(kGlobalRows[i].key, colours));
    }
}

void ColorSlicePanelModel::refresh() {
    const Value value = m_value.get();
    const bool centresMoved = resolvedSliceCentres(value) != resolvedSliceCentres(m_shown);
    if (centresMoved)
        configureRows(); // the hue row's track follows the slice's centre
    for (AdjustControlItemModel* row : m_rows)
        row->refresh();
    if (value == m_shown)
        return;
    m_shown = value;
    emit changed();
}

QStringList ColorSlicePanelModel::sectionTitles() const {
    QStringList titles;
    for (const ColorSliceSection section : kColorSliceSections)
        titles.push_back(QString::fromStdString(colorSliceSectionTitle(section)));
    return titles;
}

QVariantList ColorSlicePanelModel::slices() const {
    QVariantList list;
    for (const ColorSliceSliceKind slice : kColorSlices) {
        const bool edited = isSliceEdited(m_shown.slices[static_cast<std::size_t>(slice)]);
        list.push_back(QVariantMap{
            {"title", QString::fromStdString(colorSliceTitle(slice))},
            {"edited", edited},
            {"markerColor", edited ? qColor(colorSliceBaseColour(slice)) : QColor::fromRgbF(1, 1, 1, 0.18f)},
        });
    }
    return list;
}

QList<double> ColorSlicePanelModel::centres() const {
    const auto centres = resolvedSliceCentres(m_shown);
    return QList<double>(centres.begin(), centres.end());
}

void ColorSlicePanelModel::selectSection(int section) {
    if (section < 0 || section >= static_cast<int>(kColorSliceSections.size()))
        return;
    if (m_editor.selectSection(kColorSliceSections[static_cast<std::size_t>(section)]))
        emit changed();
}

void ColorSlicePanelModel::selectSlice(int slice) {
    if (slice < 0 || slice >= static_cast<int>(kColorSlices.size()))
        return;
    if (!m_editor.selectSlice(kColorSlices[static_cast<std::size_t>(slice)]))
        return;
    configureRows();
    emit changed();
}

void ColorSlicePanelModel::appear() {
    if (!m_editor.appear())
        return;
    configureRows();
    emit changed();
}

void ColorSlicePanelModel::disappear() {
    // A press in progress ends with the panel; a mask still shown is cleared.
    m_maskPress.touchCancelled();
    m_editor.disappear();
    refresh();
}

} // namespace velisto
