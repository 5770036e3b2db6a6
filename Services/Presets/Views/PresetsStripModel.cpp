/*
 * Flattens the grouped presets of a shared view model into one list for QML and passes the tile
 * menu's actions back to that model. Changes come in through one subscription, which announces a
 * new source image, rebuilds the entries or raises the preview revision. Calls from QML name a
 * tile by id, and tile() looks it up in the model's current groups, so an id that has gone leads
 * to no action. Delayed preview requests reach this object only through a weak handle.
 */
#include "Services/Presets/Views/PresetsStripModel.h"

#include "TuCommon/Logger.h"

#include <QVariantMap>

namespace velisto {

PresetsStripModel::PresetsStripModel(std::shared_ptr<PresetsViewModel> model, MainDispatcher& dispatcher,
                                     QObject* parent)
    : QObject(parent), m_model(std::move(model)), m_dispatcher(dispatcher),
      m_self(std::make_shared<PresetsStripModel*>(this)) {
    m_subscription = m_model->onChange([this](PresetsProperty property) {
        if (property == PresetsProperty::sourceImage) {
            emit sourceImageChanged();
        } else if (property == PresetsProperty::reloadID) {
            rebuild();
        } else {
            // The number itself carries nothing; its change makes QML ask previewImage() again.
            ++m_imagesRevision;
            emit imagesChanged();
        }
    });
    rebuild();
}

PresetsStripModel::~PresetsStripModel() = default;

void PresetsStripModel::setOnUpdateUsingCurrent(UpdateAction action) {
    // Only a change between having an action and having none is announced; swapping one action for
    // another is silent.
    const bool had = canUpdate();
    m_onUpdate = std::move(action);
    if (had != canUpdate())
        emit actionsChanged();
}

void PresetsStripModel::rebuild() {
    QVariantList entries;
    const auto& groups = m_model->groupedPresets();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const auto& value : groups[g].values) {
            QVariantMap entry;
            entry["kind"] = QStringLiteral("tile");
            entry["id"] = QString::fromStdString(value.id);
            entry["name"] = QString::fromStdString(value.preset.name);
            entry["isUser"] = value.preset.isUser.value_or(false);
            entries.push_back(entry);
        }
        // A divider takes the key of the group before it, and the last group gets none: groups of
        // two tiles and one tile give tile, tile, divider, tile.
        if (g + 1 < groups.size()) {
            QVariantMap divider;
            divider["kind"] = QStringLiteral("divider");
            divider["id"] = QStringLiteral("divider-") + QString::fromStdString(groups[g].key);
            entries.push_back(divider);
        }
    }
    m_entries = std::move(entries);
    emit entriesChanged();
}

// The result points into the model's groups, so it must not be kept across a call that may regroup
// them.
const PresetsViewModel::PresetImage* PresetsStripModel::tile(const QString& id) const {
    const std::string key = id.toStdString();
    for (const auto& group : m_model->groupedPresets())
        for (const auto& value : group.values)
            if (value.id == key)
                return &value;
    return nullptr;
}

void PresetsStripModel::setSelectedID(const QString& id) {
    if (id == m_selectedID)
        return;
    m_selectedID = id;
    emit selectedIDChanged();
}

void PresetsStripModel::setMultiSelection(const QStringList& ids) {
    if (ids == m_multiSelection)
        return;
    m_multiSelection = ids;
    emit multiSelectionChanged();
}

void PresetsStripModel::setPresetName(const QString& name) {
    if (name == m_presetName)
        return;
    m_presetName = name;
    emit renameChanged();
}

EngineImageHandle PresetsStripModel::previewImage(const QString& id) const {
    const auto* found = tile(id);
    return found ? EngineImageHandle(found->image) : EngineImageHandle();
}

bool PresetsStripModel::isSelected(const QString& id) const {
    // An empty m_selectedID means no selection, so it never matches, not even an empty id.
    return m_multiSelection.contains(id) || (!m_selectedID.isEmpty() && m_selectedID == id);
}

void PresetsStripModel::select(const QString& id) {
    if (const auto* found = tile(id); found && m_onSelect)
        m_onSelect(found->preset);
}

void PresetsStripModel::tileShown(const QString& id) {
    const auto* found = tile(id);
    if (!found)
        return;
    // m_self dies with this object, so lock() fails afterwards. The preset is captured by copy
    // because the tile may be gone when the delay ends.
    std::weak_ptr<PresetsStripModel*> weak = m_self;
    m_dispatcher.postAfter(kPreviewDelay, [weak, preset = found->preset] {
        if (auto self = weak.lock())
            (*self)->m_model->renderPresetPreview(preset);
    });
}

void PresetsStripModel::beginRename(const QString& id) {
    const auto* found = tile(id);
    // isUser is optional; comparing with true turns away both false and unset.
    if (!found || found->preset.isUser != true)
        return;
    // A copy, so the rename still has its preset if the list is regrouped while the dialog is
    // open.
    m_renaming = found->preset;
    m_presetName = QString::fromStdString(found->preset.name);
    m_showingRename = true;
    emit renameChanged();
}

void PresetsStripModel::confirmRename() {
    // An empty name saves nothing and leaves the dialog open.
    if (m_presetName.isEmpty())
        return;
    if (m_renaming) {
        m_renaming->name = m_presetName.toStdString();
        m_model->savePreset(*m_renaming);
    }
    m_showingRename = false;
    emit renameChanged();
}

void PresetsStripModel::cancelRename() {
    if (!m_showingRename)
        return;
    m_showingRename = false;
    emit renameChanged();
}

void PresetsStripModel::updateUsingCurrent(const QString& id) {
    const auto* found = tile(id);
    if (!found || found->preset.isUser != true || !m_onUpdate)
        return;
    // Copied before removeImage() changes the model that found points into.
    const SavedPresetsValue preset = found->preset;
    m_model->removeImage(preset.id);
    // The callback captures the id and not this, so it may answer after the strip is gone.
    m_onUpdate(preset, [id = preset.id](Expected<void> result) {
        if (!result)
            VELISTO_LOG_ERROR("Failed to update preset ", id, ": ", result.error().description);
    });
}

void PresetsStripModel::duplicate(const QString& id) {
    if (const auto* found = tile(id))
        m_model->duplicatePreset(found->preset);
}

void PresetsStripModel::remove(const QString& id) {
    if (const auto* found = tile(id); found && found->preset.isUser == true)
        m_model->deletePresets({found->preset.id});
}

} // namespace velisto
