#pragma once

#include <cstdint>

namespace velisto {

// The bottom tool bar's main tabs, in bar order. The model keeps the
// selection as an optional: "no tab" is a state of its own.
enum class FirstButtonType : std::uint8_t { filters, film, presets, masks, exportLUT };

// The look of one bar button (GenericBottomButton).
enum class BottomButtonState : std::uint8_t { normal, selected };
enum class BottomButtonStyle : std::uint8_t { iconOnly, iconWithTitle };

} // namespace velisto
