#pragma once

// The staggered export's two HEIC stills of the open photo: first the
// partial grade, then the full one, both with the source's metadata, in
// the Documents folder "EditingVideo" (made when missing).
//
// makeStaggeredExportJob() runs on the main thread and freezes both grades;
// makeStaggeredExports() blocks (decode, render, encode) and runs on a
// worker. A still written before a later failure is deleted again.

#include "CoreFolder/RenderController/RenderController.h"
#include "Features/DebugViews/AutoEdit/AutoEditConfiguration.h"
#include "GradingTools/Values/ColorSpaceType.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Presets/SavedEdit/SharedValueRecords.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto {

inline constexpr std::string_view kStaggeredExportFolder = "EditingVideo";

// The tag as a safe name part: sanitised, and past 200 bytes cut with the
// whole tag's digest appended, so two long selections never share a name.
std::string staggeredFileTag(std::string_view tag);
// "Velisto_staggered_only_<tag>_<8 of a new UUID>.heic" ("without" when
// excluding the selection).
std::string staggeredPartialFileName(bool includeOnlySelected, std::string_view tag);
// "Velisto_staggered_full_<8 of a new UUID>.heic".
std::string staggeredFullFileName();

struct StaggeredExportJob {
    std::optional<std::filesystem::path> source;
    ColorSpaceType colorSpace = ColorSpaceType::sRGB;
    bool keepsAlpha = false;
    std::shared_ptr<const EditRenderSnapshot> partial;
    std::shared_ptr<const EditRenderSnapshot> full;
    std::string partialName;
    std::string fullName;
    EditRenderEngineFactory engines;
    std::shared_ptr<RenderContext> context;
};

// The medium's file, the staged and the full grade of the controller's
// store and layers (copied now, split left out) and the two names.
StaggeredExportJob makeStaggeredExportJob(const VSModels::PhotoPickerModel& medium, ColorSpaceType colorSpace,
                                          RenderController& controller,
                                          const AutoEditConfiguration& configuration,
                                          std::shared_ptr<RenderContext> context);

// Blocking: the two files, partial first.
Expected<std::vector<std::filesystem::path>> makeStaggeredExports(const StaggeredExportJob& job);

} // namespace velisto
