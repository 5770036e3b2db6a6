/*
 * Edits one hue band at a time through three slider rows. Each row holds closures that call
 * shown() to read and write() to store, and both look up m_context and m_current when called, so a
 * new filter binding or band counts from the next read. Until setContext() brings a filter
 * binding, reads give catalogue defaults and writes do nothing. The hue value also colours the
 * saturation and luminance tracks, so write(), refresh() and selectBand() end in
 * updateTrackColors().
 */
#include "Views/FilterControls/HSLPanelModel.h"

#include "GradingTools/Values/HSLBands.h"
#include "TuCommon/Localization.h"
#include "Views/FilterControls/ChannelChips.h"
#include "Views/FilterControls/ColorShiftHistogram.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <cmath>

namespace velisto {
namespace {

// The neutral band (hue 0, saturation 1, luminance 1) fills missing parts.
constexpr double neutral[3] = {0, 1, 1};

// Brings any finite hue into 0 up to but not including 1. fmod keeps the sign of its input, so
// -0.1 stays -0.1, becomes 0.9 after adding 1, and the second fmod brings sums of 1 or more back
// down.
double wrapHue(double x) {
    return std::fmod(std::fmod(x, 1.0) + 1.0, 1.0);
}

QColor hsv(double hue, double saturation, double value) {
    return QColor::fromHsvF(static_cast<float>(wrapHue(hue)), static_cast<float>(saturation),
                            static_cast<float>(value));
}

} // namespace

HSLPanelModel::HSLPanelModel(QObject* parent)
    : FilterPanelModel(parent), m_configs{SliderConfig{AdjustmentType::hslHue},
                                          SliderConfig{AdjustmentType::hslSaturation},
                                          SliderConfig{AdjustmentType::hslLuminance}} {
    // The panel is the QObject parent of the rows and deletes them. The pointers are set here
    // once, which the CONSTANT row properties rely on.
    for (auto& row : m_rows)
        row = new AdjustControlItemModel(this);
}

void HSLPanelModel::setContext(const FilterPanelContext& context) {
    // Both tests compare with the old context, so they must run before it is replaced. With the
    // same environment and a filter already bound, the rows need no new configuration, because
    // their closures read m_context afresh.
    const bool bound = bool(m_context.filter.get);
    const bool newEnvironment = !(context.environment == m_context.environment);
    m_context = context;
    if (!bound || newEnvironment) {
        configureRows();
        emit environmentChanged();
    }
    refresh();
}

// Works on a copy of the catalogue row, so m_configs keeps its defaults. The copy goes back
// unchanged when no filter is bound or the filter has no entry for the current band.
SliderConfig HSLPanelModel::shown(int component) const {
    SliderConfig config = m_configs[static_cast<std::size_t>(component)];
    if (!m_context.filter.get)
        return config;
    const HSLFilterCore core = caseAdapter<HSLFilterCore>(m_context.filter).get();
    if (m_current < 0 || m_current >= static_cast<int>(core.inputShift.size()))
        return config;
    const std::vector<double>& vector = core.inputShift[static_cast<std::size_t>(m_current)].vector;
    // A band vector may be shorter than three. With {0.1}, hue reads 0.1 while saturation and
    // luminance read the neutral 1.
    const double filter = component < static_cast<int>(vector.size())
                              ? vector[static_cast<std::size_t>(component)]
                              : neutral[component];
    config.currentValue = config.sliderValue(filter);
    return config;
}

// Reads the whole filter value, changes one component of the current band and stores everything
// back, so the other bands and components keep what they hold at that moment.
void HSLPanelModel::write(int component, const SliderConfig& written) {
    if (!m_context.filter.get)
        return;
    const Binding<HSLFilterCore> band = caseAdapter<HSLFilterCore>(m_context.filter);
    HSLFilterCore core = band.get();
    if (m_current < 0 || m_current >= static_cast<int>(core.inputShift.size()))
        return;
    std::vector<double>& vector = core.inputShift[static_cast<std::size_t>(m_current)].vector;
    // Fills the gap first, so that the index below exists: {0.1} becomes {0.1, 1, 1}.
    for (std::size_t i = vector.size(); i < 3; ++i)
        vector.push_back(neutral[i]);
    // Takes nothing but the slider position from the caller; the conversion to filter units uses
    // the panel's own catalogue row.
    SliderConfig config = m_configs[static_cast<std::size_t>(component)];
    config.currentValue = written.currentValue;
    vector[static_cast<std::size_t>(component)] = config.filterValue();
    band.set(core);
    // Must follow the set, since the hue is read back through the binding.
    updateTrackColors();
}

// On the first run m_colors is still empty, so updateTrackColors() finds every track different and
// configures the rows a second time with their colours.
void HSLPanelModel::configureRows() {
    for (int component = 0; component < 3; ++component) {
        Binding<SliderConfig> config{
            [this, component] { return shown(component); },
            [this, component](const SliderConfig& written) { write(component, written); },
        };
        AdjustControlItemModel::Options options;
        options.onEditingChanged = [this](bool isEditing) {
            if (m_context.onEdit)
                m_context.onEdit(isEditing);
        };
        options.sliderColors = m_colors[static_cast<std::size_t>(component)];
        options.environment = m_context.environment;
        m_rows[static_cast<std::size_t>(component)]->configure(std::move(config), std::move(options));
    }
    updateTrackColors();
}

// The hue track depends on the band alone, the other two on the band and the hue value. Dragging
// hue therefore configures the saturation and luminance rows again, but not the hue row being
// dragged.
void HSLPanelModel::updateTrackColors() {
    const double hueValue = shown(0).currentValue;
    const std::array<QList<QColor>, 3> colors{hueBandColors(m_current), saturationTrack(m_current, hueValue),
                                              luminanceTrack(m_current, hueValue)};
    for (std::size_t i = 0; i < 3; ++i) {
        // Only a row whose colours change is configured again, so a row is
        // never re-bound while its own write runs.
        if (colors[i] == m_colors[i])
            continue;
        m_colors[i] = colors[i];
        AdjustControlItemModel::Options options;
        options.onEditingChanged = [this](bool isEditing) {
            if (m_context.onEdit)
                m_context.onEdit(isEditing);
        };
        options.sliderColors = m_colors[i];
        options.environment = m_context.environment;
        const int component = static_cast<int>(i);
        m_rows[i]->configure({[this, component] { return shown(component); },
                              [this, component](const SliderConfig& written) { write(component, written); }},
                             std::move(options));
    }
}

// Without a bound filter this leaves the band count, histogram and rows as they were.
void HSLPanelModel::refresh() {
    if (!m_context.filter.get)
        return;
    const HSLFilterCore core = caseAdapter<HSLFilterCore>(m_context.filter).get();
    const int count = static_cast<int>(hslColors(core.inputShift).size());
    if (count != m_bandCount) {
        m_bandCount = count;
        emit bandsChanged();
    }
    reloadHistogram();
    for (AdjustControlItemModel* row : m_rows)
        row->refresh();
    updateTrackColors();
}

// An unbound histogram gives an empty list. The comparison keeps the signal quiet when the bins
// are the same.
void HSLPanelModel::reloadHistogram() {
    QList<qreal> histogram;
    if (m_context.hueHistogram.get)
        for (float bin : m_context.hueHistogram.get().colorShiftSourceBins)
            histogram.push_back(bin);
    if (histogram != m_histogram) {
        m_histogram = std::move(histogram);
        emit histogramChanged();
    }
}

QString HSLPanelModel::currentName() const {
    const int clamped = std::clamp(m_current, 0, static_cast<int>(hslBandNames.size()) - 1);
    return QString::fromStdString(localized(hslBandNames[static_cast<std::size_t>(clamped)]));
}

QVariantList HSLPanelModel::bandColors() const {
    QVariantList colors;
    const std::vector<HSLColorData>& bands = hslColors();
    // The count comes from the filter value, the colours from the full band list, so the loop
    // stops at the shorter of the two.
    for (int i = 0; i < m_bandCount && i < static_cast<int>(bands.size()); ++i) {
        const SRGBColor& c = bands[static_cast<std::size_t>(i)].color;
        colors.push_back(QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                                          static_cast<float>(c.blue), static_cast<float>(c.opacity)));
    }
    return colors;
}

double HSLPanelModel::pickerOpacity() const {
    // The qualifier is needed: the bare name would find this method, which takes no arguments.
    return velisto::pickerOpacity(m_context.environment.sliderFocusModeEnabled,
                                  m_context.environment.sliderFocusModeActive);
}

void HSLPanelModel::selectBand(int band) {
    // The limit is the number of band hues, not m_bandCount, so a band the filter has no entry for
    // can still be selected.
    if (band < 0 || band >= static_cast<int>(hslBandHues.size()) || band == m_current)
        return;
    // Must change before the rows refresh, because shown() reads the band from it.
    m_current = band;
    emit currentChanged();
    for (AdjustControlItemModel* row : m_rows)
        row->refresh();
    updateTrackColors();
}

void HSLPanelModel::incrementBand() {
    selectBand(incrementedBand(m_current, static_cast<int>(hslBandHues.size())));
}

void HSLPanelModel::decrementBand() {
    selectBand(decrementedBand(m_current));
}

// Spreads thirteen hues evenly from 0.2 below the centre to 0.2 above, with the centre itself at k
// = 6. For a centre of 0 the first hue is -0.2, which wraps to 0.8.
QList<QColor> HSLPanelModel::hueBandColors(int band) {
    const double centre = hslBandHue(band);
    QList<QColor> colors;
    for (int k = 0; k <= 12; ++k)
        colors.push_back(hsv(centre - 0.2 + k / 12.0 * 0.4, 0.9, 0.95));
    return colors;
}

QList<QColor> HSLPanelModel::saturationTrack(int band, double hueSliderValue) {
    // A hue slider at 1 shifts the hue by 0.2, which is the last colour on the hue row's track; at
    // 0 it is the band's centre.
    const double h = wrapHue(hslBandHue(band) + 0.2 * hueSliderValue);
    return {hsv(h, 0, 0.6), hsv(h, 0.5, 0.8), hsv(h, 1, 1)};
}

QList<QColor> HSLPanelModel::luminanceTrack(int band, double hueSliderValue) {
    const double h = wrapHue(hslBandHue(band) + 0.2 * hueSliderValue);
    return {QColor(Qt::black), hsv(h, 1, 1), QColor(Qt::white)};
}

} // namespace velisto
