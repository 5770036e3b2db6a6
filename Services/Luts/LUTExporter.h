#pragma once

// LUTExporter bakes the colour part of an edit into a cube file: the edit's
// records, with the effects a 3-D table cannot carry set back to their
// defaults, are rendered over the identity lattice through the exporter's own
// grading pipeline ("11"), and the graded lattice is written as a cube file
// (CubeWriter.h) into the app's temporary folder. Moving the file into the
// LUT library is the caller's job.
//
// The reset effects are those that depend on a pixel's neighbours or
// position, overlay a picture or move pixels (glows, grain, sharpening,
// local contrast, vignette and centre weighting, lens and screen effects,
// the crop), and fade, which exported looks leave out as well; see
// lutExportResetTypes().
//
// Threads: any thread, one operation at a time per exporter (they share its
// pipeline and render context). The LUTs of the edit are loaded into the
// shared loaded-LUT store, which does its own locking.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "GradingTools/Pipeline/LutStack.h"
#include "GradingTools/Pipeline/RenderPipeline.h"
#include "GradingTools/Store/EditorFilters.h"
#include "GradingTools/Store/FilterSnapshot.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/Error.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>

namespace velisto {

// The 17 filter types whose records an export sets back to their defaults,
// in the order they are reset.
std::span<const EditorFilterTypes> lutExportResetTypes();

class LUTExporter {
public:
    // The pipeline's LUT resolver reads `lutsStore` (makeLutResolver()).
    explicit LUTExporter(std::shared_ptr<LoadedLutsStore> lutsStore);
    ~LUTExporter();
    LUTExporter(const LUTExporter&) = delete;
    LUTExporter& operator=(const LUTExporter&) = delete;

    // The export filters: `filters` with every record of
    // lutExportResetTypes() replaced by its filter's default value (id and
    // type kept); the other records and the disabled set shared unchanged.
    // Also copies the "useLegacyHighlightsShadows" setting into the pipeline.
    FilterSnapshot makeExportFilters(const FilterSnapshot& filters);
    FilterSnapshot makeExportFilters(const EditorFilters& store) {
        return makeExportFilters(*store.snapshot());
    }

    // Bakes the export filters of `filters` into a cube of `points` (33 or
    // 64) per side, "<title>.cube" in the temporary folder, where the title is
    // lutExportTitle(now); a file of that name is replaced atomically.
    // Returns the file's path. Fails, writing nothing, when a LUT of the
    // grade cannot be loaded (a cube without it would be a different look)
    // or the render or the write fails.
    Expected<std::filesystem::path>
    exportLUT(const FilterSnapshot& filters, int points,
              std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    RenderPipeline& pipeline() { return m_pipeline; }

private:
    Expected<void> loadLuts(const FilterSnapshot& exportFilters);
    std::shared_ptr<RenderContext> renderContext();

    std::shared_ptr<LoadedLutsStore> m_lutsStore;
    LutFilterResolver m_resolver;
    std::shared_ptr<RenderContext> m_renderContext;
    RenderPipeline m_pipeline;
    // The bake grades slices of the lattice on several threads; building the
    // pipeline's recipe mutates its filters, so that step is serialised.
    std::mutex m_pipelineMutex;
};

} // namespace velisto
