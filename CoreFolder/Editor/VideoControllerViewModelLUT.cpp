// LUT application of the classic filter set: adding a LUT to, or removing one
// from, the classic LUT stack of the open edit.

#include "CoreFolder/Editor/VideoControllerViewModel.h"

#include "TuCommon/Logger.h"

namespace velisto {

// Removal completes within this call, while adding reads the LUT on the worker and completes
// later. Both publish the loading ID first, clear it at the end and share one finishing step.
void VideoControllerViewModel::applyLUT(const UniqueLUTValue& placement, int index, bool add,
                                        std::function<void()> completion) {
    publish(m_loadingLUTID, std::optional<std::string>(placement.lut.id),
            VideoControllerProperty::loadingLUTID);
    // Undo records only a stack that really changed.
    auto finish = [placement, add, completion](VideoControllerViewModel& vm, const Filters& before) {
        // Compares the filters before and after, so a removal that matched nothing or a LUT that
        // failed to load leaves no empty undo step.
        if (!(vm.m_renderController->filtersV1() == before))
            vm.m_renderController->recordHistory();
        const bool clears = !add && vm.m_lastSelectedLUT == placement.id;
        vm.publish(vm.m_lastSelectedLUT, clears ? std::nullopt : std::optional<std::string>(placement.id),
                   VideoControllerProperty::lastSelectedLUT);
        if (completion)
            completion();
    };

    if (!add) {
        const Filters before = m_renderController->filtersV1();
        Filters edited = before;
        const std::string placementPath =
            placement.lut.lut ? placement.lut.lut->path.string() : std::string();
        // The index alone is not trusted: the entry at that place must also have the placement's
        // path. If the stack was reordered since the caller looked, nothing is removed.
        if (index >= 0 && index < static_cast<int>(edited.luts.size()) &&
            edited.luts[static_cast<std::size_t>(index)].path.string() == placementPath) {
            edited.luts.erase(edited.luts.begin() + index);
            m_renderController->setFiltersV1(std::move(edited));
            refreshPreview(true);
        }
        // Cleared before the finishing step, so the completion already sees that loading is over.
        publish(m_loadingLUTID, std::optional<std::string>(), VideoControllerProperty::loadingLUTID);
        finish(*this, before);
        return;
    }

    // The LUT file is read on the worker, in the medium's colour space.
    std::shared_ptr<LoadedLutsStore> store = m_lutsStore;
    // The colour space is fixed at the time of the request, because the worker must not read the
    // view model.
    const ColorSpaceId colorSpace = engineColorSpace(m_colorSpace);
    std::weak_ptr<VideoControllerViewModel> weak = weak_from_this();
    MainDispatcher* main = m_dispatcher;
    m_mediaWorker->submit([store, placement, colorSpace, weak, main, finish] {
        auto prepared = store->registerValue(placement, colorSpace);
        if (!prepared)
            VELISTO_LOG(LogLevel::Error, "The LUT could not be loaded: ", prepared.error().detail);
        main->post([weak, finish, prepared = std::move(prepared)] {
            auto self = weak.lock();
            if (!self)
                return;
            // Read only after the load, so filter changes made in the meantime are kept and the
            // new LUT goes on top of the current stack.
            const Filters before = self->m_renderController->filtersV1();
            // A failed load, an empty result and a placement without a LUT all leave the stack
            // alone, yet the steps below still run so that the loading mark goes away and the
            // caller is answered.
            if (prepared && *prepared && (*prepared)->lut.lut) {
                Filters edited = before;
                edited.luts.push_back(*(*prepared)->lut.lut);
                self->m_renderController->setFiltersV1(std::move(edited));
            }
            self->refreshPreview(true);
            self->publish(self->m_loadingLUTID, std::optional<std::string>(),
                          VideoControllerProperty::loadingLUTID);
            finish(*self, before);
        });
    });
}

} // namespace velisto
