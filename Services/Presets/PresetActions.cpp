#include "Services/Presets/PresetActions.h"

#include "Presets/SavedEdit/ClassicFilters.h"
#include "Presets/SavedEdit/StoreConversion.h"
#include "TuCommon/Uuid.h"

#include <chrono>

namespace velisto {

PresetCapture PresetCapture::capture(const RenderController& controller, RenderPipelineType pipeline) {
    if (pipeline == RenderPipelineType::version1)
        return {savableModel(controller.filtersV1(), SavableFiltersModel{})};
    return {savableModel(*controller.filters(), SavableFiltersModel{})};
}

namespace {

void store(VelistoStore& store, SavedPresetsValue preset, bool isNew, VelistoStore::Done done) {
    store.performPresetOperation(
        [preset = std::move(preset), isNew](LutLoader& loader) {
            return loader.savePreset(preset, isNew, DrawMaskAssets{});
        },
        [&store, done = std::move(done)](Expected<void> saved) mutable {
            if (!saved) {
                if (done)
                    done(std::move(saved));
                return;
            }
            store.reloadPresets(std::move(done));
        });
}

} // namespace

void saveAsNewPreset(VideoControllerViewModel& viewModel, VelistoStore& target, VelistoStore::Done done) {
    const auto capture = PresetCapture::capture(viewModel.renderController(), target.renderPipelineType());
    SavedPresetsValue preset;
    preset.id = makeUUIDString();
    preset.name = kDefaultPresetName;
    preset.createdAt = std::chrono::system_clock::now();
    preset.filters = capture.filters;
    preset.category = std::string();
    preset.version = kPresetFormatVersion;
    store(target, std::move(preset), true, std::move(done));
}

void updatePreset(VideoControllerViewModel& viewModel, VelistoStore& target, const SavedPresetsValue& preset,
                  VelistoStore::Done done) {
    const auto capture = PresetCapture::capture(viewModel.renderController(), target.renderPipelineType());
    SavedPresetsValue updated = preset;
    updated.filters = capture.filters;
    updated.maskLayers.reset();
    updated.version = kPresetFormatVersion;
    store(target, std::move(updated), false, std::move(done));
}

void applyPreset(VideoControllerViewModel& viewModel, const SavedPresetsValue& preset,
                 std::function<void()> done) {
    std::weak_ptr<VideoControllerViewModel> weak = viewModel.weak_from_this();
    viewModel.renderController().applySaved(preset.filters, preset.id, viewModel.input().image, true,
                                            [weak, done = std::move(done)] {
                                                if (auto self = weak.lock()) {
                                                    if (self->currentIsVideo())
                                                        self->updateVideoComposition();
                                                    else
                                                        self->refreshPreview(true);
                                                }
                                                if (done)
                                                    done();
                                            });
}

} // namespace velisto
