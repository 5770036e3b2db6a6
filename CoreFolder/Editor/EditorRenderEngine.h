#pragma once

// The render engine of the open editor: the grading pipeline for the edit's
// store (version2) and the classic filter set for the classic values
// (version1), both resolving LUTs through the app's loaded-LUT store.

#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "CoreFolder/RenderController/EditRenderSnapshot.h"

#include <memory>

namespace velisto {

EditRenderEngineFactory makeEditorEngineFactory(std::shared_ptr<LoadedLutsStore> lutsStore);

} // namespace velisto
