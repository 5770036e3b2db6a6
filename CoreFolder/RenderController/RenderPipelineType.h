#pragma once

#include <optional>
#include <string_view>

namespace velisto {

// Which live filter form the editor renders: the classic `Filters` value
// (version1) or the `EditorFilters` store through the grading pipeline
// (version2). The app store holds the choice; the render controller reads it
// at every operation and never caches it.
enum class RenderPipelineType { version1, version2 };

std::string_view rawValue(RenderPipelineType type);
// Exactly "version1" and "version2"; anything else is nothing.
std::optional<RenderPipelineType> renderPipelineTypeFromRawValue(std::string_view raw);

} // namespace velisto
