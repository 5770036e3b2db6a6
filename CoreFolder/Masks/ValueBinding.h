#pragma once

#include <functional>

namespace velisto {

// A get and a set function over a value held elsewhere (a mask's data in the
// layer stack, a slider's value), as the controls and panels hold it.
template <class T>
struct ValueBinding {
    std::function<T()> get;
    std::function<void(const T&)> set;
};

} // namespace velisto
