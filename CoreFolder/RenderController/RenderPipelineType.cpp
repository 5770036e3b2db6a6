/*
 * Converts the pipeline choice to its text form and back.
 */
#include "CoreFolder/RenderController/RenderPipelineType.h"

namespace velisto {

std::string_view rawValue(RenderPipelineType type) {
    return type == RenderPipelineType::version1 ? "version1" : "version2";
}

// The match is exact, so "Version1" or a trailing space gives nothing.
std::optional<RenderPipelineType> renderPipelineTypeFromRawValue(std::string_view raw) {
    if (raw == "version1")
        return RenderPipelineType::version1;
    if (raw == "version2")
        return RenderPipelineType::version2;
    return std::nullopt;
}

} // namespace velisto
