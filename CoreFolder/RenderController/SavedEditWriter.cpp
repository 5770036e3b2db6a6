/*
 * Hands each saved edit to a shared applier, which does the writing and reports through the
 * callback it is given. The writer keeps nothing but that applier, and makeSavedEditWriter()
 * builds the two together.
 */
#include "CoreFolder/RenderController/SavedEditWriter.h"

#include "Presets/SavedEdit/SavedEditApply.h"

namespace velisto {

SavedEditModelWriter::SavedEditModelWriter(std::shared_ptr<SavedEditApplier> applier)
    : m_applier(std::move(applier)) {}

void SavedEditModelWriter::apply(const SavableFiltersModel& saved, std::shared_ptr<EditorFilters> store,
                                 ImagePtr image, std::function<void()> done) {
    m_applier->apply(saved, std::move(store), std::move(image),
                     std::move(done)); // its generation is not needed here
}

void SavedEditModelWriter::applyClassic(const SavableFiltersModel& saved, Filters filters, ImagePtr image,
                                        std::function<void(Filters)> done) {
    m_applier->applyClassic(saved, std::move(filters), std::move(image), std::move(done)); // nor here
}

std::shared_ptr<SavedEditWriter> makeSavedEditWriter(std::shared_ptr<SavedLutLibrary> library,
                                                     MainDispatcher& main) {
    // The applier is given a library in either case; the empty one offers no candidates and
    // finishes each load at once, so `done` still runs.
    if (!library)
        library = std::make_shared<EmptySavedLutLibrary>();
    return std::make_shared<SavedEditModelWriter>(
        std::make_shared<SavedEditApplier>(std::move(library), main));
}

} // namespace velisto
