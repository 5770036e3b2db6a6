/*
 * Keeps the edited grain filter for QML and names cards by their raw values. Taps, intensity
 * writes and setFilter() all pass through update(), which stores the filter, asks the strip logic
 * for a scroll and announces a real difference. Taps and intensity writes then emit selection;
 * setFilter() doesn't, so an owner can load a filter without it being reported as an edit.
 */
#include "Views/CompactEditor/Controls/GrainFiltersModel.h"

#include "CoreFolder/VideoFilters/OverlayTextureImages.h"
#include "GradingTools/Values/RawValueTable.h"

namespace velisto {

namespace {

std::optional<GrainOverlayFiltersOptions> option(const QString& raw) {
    return fromRawValue<GrainOverlayFiltersOptions>(raw.toStdString());
}

QString rawName(GrainOverlayFiltersOptions o) {
    return QString::fromUtf8(rawValue(o).data(), rawValue(o).size());
}

} // namespace

GrainFiltersModel::GrainFiltersModel(QObject* parent) : QObject(parent) {
    for (GrainOverlayFiltersOptions o : allCases<GrainOverlayFiltersOptions>())
        m_options.push_back(o);
}

void GrainFiltersModel::setFilter(const GrainOverlayFilter& filter) {
    update(filter);
}

QStringList GrainFiltersModel::cards() const {
    QStringList names;
    for (GrainOverlayFiltersOptions o : m_options)
        names << rawName(o);
    return names;
}

QString GrainFiltersModel::selected() const {
    return m_filter.selected ? rawName(*m_filter.selected) : QString();
}

QString GrainFiltersModel::title(const QString& card) const {
    // A name that matches no texture yields an empty title.
    const auto o = option(card);
    return o ? QString::fromUtf8(velisto::title(*o).data(), velisto::title(*o).size()) : QString();
}

EngineImageHandle GrainFiltersModel::image(const QString& card) const {
    const auto o = option(card);
    return o ? EngineImageHandle(overlayTextureImage(*o)) : EngineImageHandle();
}

void GrainFiltersModel::tapCard(const QString& card) {
    // An unknown name changes nothing and emits nothing.
    if (const auto o = option(card)) {
        update(tappedGrainCard(m_filter, *o));
        emit selection();
    }
}

void GrainFiltersModel::setIntensity(double intensity) {
    update(withGrainIntensity(m_filter, intensity));
    emit selection();
}

void GrainFiltersModel::appeared() {
    if (const auto request = m_scroll.appeared(m_filter.selected))
        emit scrollRequested(rawName(request->target), request->animated);
}

void GrainFiltersModel::update(const GrainOverlayFilter& next) {
    // Compared before the assignment below, which would make the two equal. An unchanged filter
    // emits no filterChanged.
    const bool same =
        next.id == m_filter.id && next.selected == m_filter.selected && next.intensity == m_filter.intensity;
    // Stored before the signals go out, so their handlers read the new filter.
    m_filter = next;
    if (const auto request = m_scroll.selectionChanged(m_filter.selected))
        emit scrollRequested(rawName(request->target), request->animated);
    if (!same)
        emit filterChanged();
}

} // namespace velisto
