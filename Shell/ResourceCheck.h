#pragma once

// The generated resources the running app reads (tools/ writes them into
// the build's resource folder): the grading tables and overlay textures,
// the interface's animation and pictures, the LUT preview photo, the
// built-in LUT categories, their cube icon and the default looks. Checked
// once at start, after the image engine is prepared, so that a missing one
// is named in the log and once in the window instead of leaving a slider or
// a list that silently does nothing.

#include "CoreFolder/RenderController/RenderPipelineType.h"
#include "TuCommon/Error.h"

#include <optional>
#include <string>
#include <vector>

namespace velisto {

class ErrorAlertViewModel;

// One line for each missing resource, in a fixed order; empty when every
// one is there. Reads the lookups the app itself uses.
std::vector<std::string> missingResources(RenderPipelineType pipeline);

// The alert for `missing`, which lists them; none when it is empty.
std::optional<Error> missingResourcesError(const std::vector<std::string>& missing);

// missingResources() logged as an error and shown in `alert`, when any is missing.
void reportMissingResources(RenderPipelineType pipeline, ErrorAlertViewModel& alert);

} // namespace velisto
