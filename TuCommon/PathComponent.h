#pragma once

#include "TuCommon/Error.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velisto {

// Every name that comes from a user, a file or run-time data becomes a path
// component only through these functions, so it can never leave the folder
// it is appended to.
//
// A safe component: valid UTF-8, no "/" or "\", no control characters
// (U+0000-U+001F, U+007F), not "." or "..", not made only of dots and
// blanks, at most kMaxPathComponentBytes bytes.
inline constexpr std::size_t kMaxPathComponentBytes = 200;

// Makes a safe component from any text: separators, control characters and
// invalid UTF-8 become "_", surrounding blanks are trimmed, an over-long name
// is cut at a character boundary. Absent when nothing usable is left.
std::optional<std::string> sanitizedPathComponent(std::string_view name);

// Accepts a name only when it already is a safe component (for names the
// caller relies on exactly, such as folder names); otherwise an error naming
// the rejected text.
Expected<std::string> checkedPathComponent(std::string_view name);

// Whether `target` lies strictly inside `folder` (after resolving ".." and
// symbolic links of the existing part of both paths).
bool isInsideFolder(const std::filesystem::path& target, const std::filesystem::path& folder);

// Deletes `target` (a file or a whole folder) only when it lies inside
// `folder`; a missing target is no error.
Expected<void> removeItemInside(const std::filesystem::path& target, const std::filesystem::path& folder);

} // namespace velisto
