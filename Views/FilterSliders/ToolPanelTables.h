#pragma once

#include "Views/FilterSliders/ToolPanelDescriptor.h"

#include <span>
#include <string_view>

namespace velisto {

// The descriptors of the panels that are tables only: the seven film looks,
// diffusion, six-colour value, bleach bypass, filmic split tone, blanking,
// CRT emulation, lens distortion and print simulation. Built once.
std::span<const ToolPanelDescriptor> tableToolPanels();
// The table panel registered as `kind`, or null.
const ToolPanelDescriptor* tableToolPanel(std::string_view kind);

} // namespace velisto
