#pragma once

#include "TuCommon/Error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velisto {

// UTF-8 checks for text that crosses a boundary: names typed by users must be
// valid text before they are stored (JSON holds text only), while names read
// from disk are bytes (Linux file names need not be UTF-8) and are shown
// through utf8ForDisplay() but kept as they are.

// Length of the UTF-8 sequence starting at `text[i]`, or 0 when it is invalid
// (bad lead byte, truncated, overlong, surrogate or beyond U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

bool isValidUtf8(std::string_view text);

// `text` with every invalid sequence replaced by U+FFFD; valid text comes
// back unchanged.
std::string utf8ForDisplay(std::string_view text);

inline constexpr const char* kTextErrorDomain = "Velisto.Text";
enum class TextErrorCode { invalidUtf8 = 1 };

// An error naming `what` (for example "LUT name") unless `name` is valid
// UTF-8; the offending bytes go to the detail in hex, never into the message.
Expected<void> checkUtf8Name(std::string_view what, std::string_view name);

} // namespace velisto
