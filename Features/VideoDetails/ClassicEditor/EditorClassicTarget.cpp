#include "Features/VideoDetails/ClassicEditor/EditorClassicTarget.h"

#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "Services/Presets/PresetActions.h"
#include "Views/CompactEditor/Crop/CropEditorPresenter.h"

#include <QPointer>

namespace velisto {

namespace {

class EditorTarget final : public ClassicEditorTarget {
public:
    EditorTarget(const std::shared_ptr<VideoControllerViewModel>& editor, CropEditorPresenter& crop,
                 VelistoStore& store)
        : m_editor(editor), m_crop(&crop), m_store(store) {}

    Subscription onChange(std::function<void()> callback) const override {
        const auto vm = m_editor.lock();
        if (!vm)
            return {};
        auto shared = std::make_shared<std::function<void()>>(std::move(callback));
        auto bag = std::make_shared<SubscriptionBag>();
        bag->add(vm->onChange([shared](VideoControllerProperty) { (*shared)(); }));
        bag->add(vm->renderController().onChange([shared](RenderControllerProperty) { (*shared)(); }));
        bag->add(vm->renderController().maskLayersRender().onChange(
            [shared](MaskLayersProperty) { (*shared)(); }));
        return Subscription([bag] { bag->clear(); });
    }

    EditorLayoutType layoutState() const override {
        return read([](auto& vm) { return vm.layoutState(); }, EditorLayoutType::regular);
    }
    bool ready() const override {
        return read([](auto& vm) { return vm.ready(); }, false);
    }
    bool hideUIForAutoRun() const override {
        return read([](auto& vm) { return vm.hideUIForAutoRun(); }, false);
    }
    std::size_t mediaCount() const override {
        return read([](auto& vm) { return vm.inputs().size(); }, std::size_t(0));
    }
    int currentIndex() const override {
        return read([](auto& vm) { return vm.currentIndex(); }, 0);
    }
    bool currentIsVideo() const override {
        return read([](auto& vm) { return vm.currentIsVideo(); }, false);
    }
    bool hasVideoPlayer() const override {
        return read([](auto& vm) { return vm.videoPlayer() != nullptr; }, false);
    }
    bool hasOriginalImage() const override {
        return read([](auto& vm) { return vm.inputOriginalImage() != nullptr; }, false);
    }
    bool splitEnabled() const override {
        return read([](auto& vm) { return vm.renderController().splitMaskConfig().enabled; }, false);
    }
    std::size_t historyCount() const override {
        return read([](auto& vm) { return vm.renderController().filtersHistory().size(); }, std::size_t(0));
    }
    bool undoStackEmpty() const override {
        return read([](auto& vm) { return vm.renderController().undoStack().empty(); }, true);
    }
    bool hasNoEdits() const override {
        return read([](auto& vm) { return vm.renderController().hasNoEdits(); }, true);
    }
    int baselineHistoryDepth() const override {
        return read([](auto& vm) { return vm.baselineHistoryDepth; }, 1);
    }
    bool isCropActive() const override {
        return read([](auto& vm) { return vm.currentCrop().normalizedRect.has_value(); }, false);
    }
    std::optional<MaskType::Kind> selectedMaskKind() const override {
        return read(
            [](auto& vm) -> std::optional<MaskType::Kind> {
                const ImageLayers::Value* mask = vm.renderController().maskLayersRender().selectedMask();
                if (!mask)
                    return std::nullopt;
                return mask->value.kind();
            },
            std::optional<MaskType::Kind>());
    }

    void setLayoutState(EditorLayoutType layout) override {
        act([layout](auto& vm) { vm.setLayoutState(layout); });
    }
    void setSplitEnabled(bool enabled) override {
        act([enabled](auto& vm) {
            SplitMaskConfiguration config = vm.renderController().splitMaskConfig();
            config.enabled = enabled;
            vm.renderController().setSplitMaskConfig(config);
        });
    }
    void refreshPreview(bool force) override {
        act([force](auto& vm) { vm.refreshPreview(force); });
    }
    void undo() override {
        act([](auto& vm) { vm.undo(); });
    }
    void redo() override {
        act([](auto& vm) { vm.redo(); });
    }
    void reset() override {
        act([](auto& vm) { vm.renderController().reset(); });
    }
    void applyEdits() override {
        act([](auto& vm) { vm.applyEdits(); });
    }
    void openCrop() override {
        act([crop = m_crop](auto& vm) {
            vm.prepareCropPayload([crop](std::optional<CropPayload> payload) {
                if (payload && crop)
                    crop->present(std::move(*payload));
            });
        });
    }
    void smartCrop(bool applyImmediately) override {
        if (m_crop)
            m_crop->smartCrop(applyImmediately);
    }
    void saveAsPreset(std::function<void(Expected<void>)> done) override {
        act([this, &done](auto& vm) { saveAsNewPreset(vm, m_store, std::move(done)); });
    }
    void resetColorToolDisplayModes() override {
        act([](auto& vm) { vm.renderController().resetColorToolDisplayModes(); });
    }
    void pauseVideo() override {
        act([](auto& vm) {
            if (vm.videoPlayer())
                vm.videoPlayer()->pause();
        });
    }
    void showError(const Error& error) override {
        act([&error](auto& vm) {
            if (vm.alert())
                vm.alert()->error.send(error);
        });
    }

private:
    template <class F, class T>
    T read(F&& f, T fallback) const {
        const auto vm = m_editor.lock();
        return vm ? f(*vm) : fallback;
    }
    template <class F>
    void act(F&& f) {
        if (const auto vm = m_editor.lock())
            f(*vm);
    }

    std::weak_ptr<VideoControllerViewModel> m_editor;
    QPointer<CropEditorPresenter> m_crop;
    VelistoStore& m_store;
};

} // namespace

std::shared_ptr<ClassicEditorTarget>
classicEditorTarget(const std::shared_ptr<VideoControllerViewModel>& editor, CropEditorPresenter& crop,
                    VelistoStore& store) {
    return std::make_shared<EditorTarget>(editor, crop, store);
}

} // namespace velisto
