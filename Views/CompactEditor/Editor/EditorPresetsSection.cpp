#include "Views/CompactEditor/Editor/EditorPresetsSection.h"

#include "CoreFolder/Editor/EditReportHandler.h"
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Services/Presets/PresetActions.h"
#include "TuCommon/MainDispatcher.h"

namespace velisto {

bool preparePresetsModel(PresetsViewModel& model, const VideoControllerViewModel& player) {
    if (model.renderContext())
        return false;
    const auto& medium = player.currentMedium();
    model.update(medium.photo, player.renderContext(), medium.mediaType);
    return true;
}

EditorPresetsSectionModel::EditorPresetsSectionModel(std::weak_ptr<VideoControllerViewModel> player,
                                                     std::shared_ptr<PresetsViewModel> presets,
                                                     VelistoStore& store, MainDispatcher& dispatcher,
                                                     QObject* parent)
    : QObject(parent), m_player(std::move(player)), m_presets(std::move(presets)),
      m_strip(std::make_unique<PresetsStripModel>(m_presets, dispatcher)) {
    m_strip->setOnSelect([weak = m_player, &dispatcher](const SavedPresetsValue& preset) {
        dispatcher.post([weak, preset] {
            if (const auto player = weak.lock())
                applyPreset(*player, preset);
        });
    });
    m_strip->setOnUpdateUsingCurrent(
        [weak = m_player, &store](const SavedPresetsValue& preset, VelistoStore::Done done) {
            const auto player = weak.lock();
            if (!player) {
                if (done)
                    done({});
                return;
            }
            updatePreset(*player, store, preset, std::move(done));
        });
    if (const auto live = m_player.lock()) {
        m_playerChanges = live->onChange([this](VideoControllerProperty property) {
            if (property == VideoControllerProperty::renderController)
                showLastSelectedPreset();
        });
    }
    showLastSelectedPreset();
}

EditorPresetsSectionModel::~EditorPresetsSectionModel() = default;

void EditorPresetsSectionModel::appeared() {
    const auto player = m_player.lock();
    if (!player)
        return;
    if (!m_prepared) {
        m_prepared = true;
        preparePresetsModel(*m_presets, *player);
    }
    showLastSelectedPreset();
    m_maskChanges = EditReportHandler(m_player).subscribeToMaskChanges();
    if (!m_shown) {
        m_shown = true;
        emit shownChanged();
    }
}

void EditorPresetsSectionModel::disappeared() {
    m_maskChanges = Subscription();
    if (m_shown) {
        m_shown = false;
        emit shownChanged();
    }
}

void EditorPresetsSectionModel::showLastSelectedPreset() {
    const auto player = m_player.lock();
    const auto id = player ? player->renderController().lastSelectedPresetID() : std::nullopt;
    m_strip->setSelectedID(id ? QString::fromStdString(*id) : QString());
}

} // namespace velisto
