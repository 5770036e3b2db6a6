#pragma once

// The before/after split is the grading pipeline's value record.
#include "GradingTools/Pipeline/RenderInputs.h"
