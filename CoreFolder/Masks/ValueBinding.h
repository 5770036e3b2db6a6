#pragma once

#include "TuCommon/Binding.h"

namespace velisto {

// A get and a set function over a value held elsewhere (a mask's data in the
// layer stack, a slider's value), as the controls and panels hold it.
template <class T>
using ValueBinding = Binding<T>;

} // namespace velisto
