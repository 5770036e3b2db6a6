#pragma once

// Length limits of names the user types, in characters as the user sees
// them (extended grapheme clusters: "é" written as e + accent, a flag or an
// emoji family each count once).

#include <cstddef>
#include <functional>
#include <string>

namespace velisto {

inline constexpr std::size_t kLutNameMaxLength = 50;
inline constexpr std::size_t kPresetNameMaxLength = 10;

// When `text` is longer than `maxLength` characters, `write` receives its
// first `maxLength` characters one main-thread turn later (through the main
// dispatcher), so the edit that made it too long finishes first. Nothing
// happens otherwise.
void limitTextLength(const std::string& text, std::size_t maxLength, std::function<void(std::string)> write);

} // namespace velisto
