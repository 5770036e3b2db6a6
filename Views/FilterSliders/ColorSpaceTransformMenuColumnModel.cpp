/*
 * Serves a pull-down menu from a table of functions in its Config, so one class handles any option
 * type by its text id. It stores no selection: getters ask the Config each time, and a choice is
 * written through `select` before it is announced and reported.
 */
#include "Views/FilterSliders/ColorSpaceTransformMenuColumnModel.h"

#include "TuCommon/Views/MenuContentList.h"

#include <algorithm>

namespace velisto {

ColorSpaceTransformMenuColumnModel::ColorSpaceTransformMenuColumnModel(Config config, QObject* parent)
    : QObject(parent), m_config(std::move(config)) {}

QString ColorSpaceTransformMenuColumnModel::selectedId() const {
    // A Config without this function yields an empty id, and then no name and no difference from
    // the default.
    return m_config.selectedId ? QString::fromStdString(m_config.selectedId()) : QString();
}

QString ColorSpaceTransformMenuColumnModel::selectionName() const {
    if (!m_config.selectedId || !m_config.displayName)
        return {};
    return QString::fromStdString(m_config.displayName(m_config.selectedId()));
}

bool ColorSpaceTransformMenuColumnModel::differsFromDefault() const {
    return m_config.selectedId && m_config.selectedId() != m_config.defaultId;
}

QVariantList ColorSpaceTransformMenuColumnModel::menu() const {
    std::vector<MenuContent> entries;
    for (const Entry& entry : m_config.offered)
        entries.push_back(MenuContent::item({entry.id, entry.displayName, std::nullopt}));
    return menuContentList(entries);
}

std::vector<std::string> ColorSpaceTransformMenuColumnModel::offeredIds() const {
    std::vector<std::string> ids;
    for (const Entry& entry : m_config.offered)
        ids.push_back(entry.id);
    return ids;
}

void ColorSpaceTransformMenuColumnModel::choose(const QString& id) {
    const std::string chosen = id.toStdString();
    // This check is needed because the `select` made by menuColumn accepts every case of the type,
    // also those left out of the menu.
    const bool offered =
        std::ranges::any_of(m_config.offered, [&](const Entry& e) { return e.id == chosen; });
    if (!offered || !m_config.select)
        return;
    // The write comes first so that listeners of the signal, and then the edit report, find the
    // new selection.
    m_config.select(chosen);
    emit selectionChanged();
    if (m_config.onEdit)
        m_config.onEdit(false);
}

} // namespace velisto
