/*
 * Backs the texture panel with a cached choice, m_selected, that the QML properties read instead
 * of the filter record. Control enters through setContext, which stores the owner's binding,
 * configures the intensity row and ends in refresh. refresh pulls the record's Textures value into
 * the cache and signals when the choice differs. A tap goes the other way: toggleTexture writes
 * through the binding, then calls refresh to read the result back.
 */
#include "Views/FilterControls/OverlayTexturePanelModel.h"

#include "GradingTools/Values/EditorFilterValue.h"
#include "GradingTools/Values/OverlayTextures.h"
#include "Views/FilterControls/FilterValueAdapters.h"

#include <QUrl>

namespace velisto {
namespace {

using Textures = payload::Textures;

QString rawId(GrainOverlayFiltersOptions option) {
    return QString::fromUtf8(rawValue(option).data(), static_cast<qsizetype>(rawValue(option).size()));
}

} // namespace

OverlayTexturePanelModel::OverlayTexturePanelModel(QObject* parent)
    : FilterPanelModel(parent), m_intensity(new AdjustControlItemModel(this)) {
    for (GrainOverlayFiltersOptions option : allCases<GrainOverlayFiltersOptions>())
        m_options.push_back(option);
}

void OverlayTexturePanelModel::setContext(const FilterPanelContext& context) {
    // Read before m_context is overwritten. While no filter has been bound the row still has to be
    // configured; later calls configure it again only for a changed environment.
    const bool bound = bool(m_context.filter.get);
    const bool environmentChanged = !(context.environment == m_context.environment);
    m_context = context;
    if (!bound || environmentChanged) {
        // The row reads the context of the moment (see ToolPanelModel).
        AdjustControlItemModel::Options options;
        options.onEditingChanged = [this](bool isEditing) {
            if (m_context.onEdit)
                m_context.onEdit(isEditing);
        };
        options.environment = m_context.environment;
        m_intensity->configure(
            {[this] { return caseAdapter<Textures>(m_context.filter).get().intensity; },
             [this](const SliderConfig& written) {
                 lens(caseAdapter<Textures>(m_context.filter), &Textures::intensity).set(written);
             }},
            std::move(options));
    }
    refresh();
}

void OverlayTexturePanelModel::refresh() {
    if (!m_context.filter.get)
        return;
    m_intensity->refresh();
    const auto selected = caseAdapter<Textures>(m_context.filter).get().selected;
    // Three properties share this signal, so an intensity edit that leaves the choice alone does
    // not rebuild the tiles.
    if (selected != m_selected) {
        m_selected = selected;
        emit selectionChanged();
    }
}

QVariantList OverlayTexturePanelModel::tiles() const {
    QVariantList tiles;
    for (GrainOverlayFiltersOptions option : m_options) {
        const auto image = textureImage(option);
        tiles.push_back(QVariantMap{
            {"id", rawId(option)},
            {"title", QString::fromUtf8(title(option).data(), static_cast<qsizetype>(title(option).size()))},
            {"thumbnail", image ? QUrl::fromLocalFile(QString::fromStdString(image->string())) : QUrl()},
            {"selected", m_selected == option},
        });
    }
    return tiles;
}

QString OverlayTexturePanelModel::selectedId() const {
    return m_selected ? rawId(*m_selected) : QString();
}

void OverlayTexturePanelModel::toggleTexture(const QString& id) {
    if (!m_context.filter.get)
        return;
    // An id that names no texture ends here, with no write and no edit report.
    const auto tapped = fromRawValue<GrainOverlayFiltersOptions>(id.toStdString());
    if (!tapped)
        return;
    const Binding<Textures> value = caseAdapter<Textures>(m_context.filter);
    Textures textures = value.get();
    // With A chosen, a tap on A stores nullopt and a tap on B stores B. The intensity in the copy
    // is kept.
    textures.selected = textures.selected == tapped ? std::nullopt : tapped;
    value.set(textures);
    // Comes before the report, so the cache already holds the new choice when onEdit runs.
    refresh();
    if (m_context.onEdit)
        m_context.onEdit(false);
}

} // namespace velisto
