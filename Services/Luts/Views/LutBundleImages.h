#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace velisto {

// A picture of the "DefaultLuts" bundle's "Images" folder by name
// ("cube_icon", "identity_8_8_512", "horizontal_example"); none when the
// bundle or the picture is missing.
std::optional<std::filesystem::path> lutBundleImage(std::string_view name);

} // namespace velisto
