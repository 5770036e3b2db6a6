#pragma once

#include <cstdint>
#include <optional>

namespace velisto {

// Free bytes, for an unprivileged user, of the file system holding the app's
// folders (where exports are written); none when it cannot be found out.
std::optional<std::int64_t> availableStorage();

} // namespace velisto
