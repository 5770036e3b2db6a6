#pragma once

// How the render controller writes a saved edit (a preset, a project, a
// generated look) into a live form. The saved edit model does the work
// (SavedEditModelWriter); tests may stand in a writer of their own.
//
// Both operations may finish later (the edit's LUTs load first) and call
// `done` exactly once, on the main thread.

#include "GradingTools/Store/EditorFilters.h"
#include "Platform/ImageCore/Image.h"
#include "Presets/SavedEdit/ClassicFilters.h"
#include "Presets/SavedEdit/SavableFiltersModel.h"
#include "Presets/SavedEdit/SavedLutResolution.h"
#include "TuCommon/MainDispatcher.h"

#include <functional>
#include <memory>

namespace velisto {

class SavedEditApplier;

class SavedEditWriter {
public:
    virtual ~SavedEditWriter() = default;
    // Writes `saved` into `store`; `image` becomes the image of loaded LUTs.
    virtual void apply(const SavableFiltersModel& saved, std::shared_ptr<EditorFilters> store, ImagePtr image,
                       std::function<void()> done) = 0;
    // Writes `saved` into a copy of `filters` and hands the copy to `done`.
    virtual void applyClassic(const SavableFiltersModel& saved, Filters filters, ImagePtr image,
                              std::function<void(Filters)> done) = 0;
};

// The saved edit model's applier (LUTs resolved against the library and
// loaded, then every record written; applies finish in request order).
class SavedEditModelWriter final : public SavedEditWriter {
public:
    explicit SavedEditModelWriter(std::shared_ptr<SavedEditApplier> applier);

    void apply(const SavableFiltersModel& saved, std::shared_ptr<EditorFilters> store, ImagePtr image,
               std::function<void()> done) override;
    void applyClassic(const SavableFiltersModel& saved, Filters filters, ImagePtr image,
                      std::function<void(Filters)> done) override;

private:
    std::shared_ptr<SavedEditApplier> m_applier;
};

// A LUT library that knows no LUTs: saved edits written through it keep all
// their other values and drop their LUTs.
class EmptySavedLutLibrary final : public SavedLutLibrary {
public:
    std::vector<LUTValue> candidates() const override { return {}; }
    void load(const LUTValue&, std::shared_ptr<const Image>, std::function<void()> done) override {
        if (done)
            done();
    }
};

// The saved edit model's writer over `library` (an EmptySavedLutLibrary
// when null); loads that finish on other threads come back through `main`.
std::shared_ptr<SavedEditWriter> makeSavedEditWriter(std::shared_ptr<SavedLutLibrary> library,
                                                     MainDispatcher& main);

} // namespace velisto
