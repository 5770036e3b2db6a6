#pragma once

#include "GradingTools/Values/Json.h"
#include "GradingTools/Values/LUTValue.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace velisto {

// The LUT picker's sort options: the two by date, and the menu symbol they share.
bool isDateBased(LUTSortOption option);
std::string_view systemImage(LUTSortOption option);

// {"path" (a file URL), "lutName" (when present), "resourceType",
// "isUserUpload", "intensity", "createdAt" (when present, seconds since
// 2001-01-01 as every document writes dates)}.
Json toJson(const LUTValue& value);
// "path" must be an absolute file URL and "resourceType" a LUT type; a
// "lutName" that is not a string fails. A missing or unreadable
// "isUserUpload", "intensity" or "createdAt" reads as false, 1.0 and no date;
// a "createdAt" in ISO 8601 text (an older form) is read too.
template <>
Expected<LUTValue> fromJson<LUTValue>(const Json& json);

// The app's own LUT folder, "LutsStorage" in the documents folder.
Expected<std::filesystem::path> lutStorageFolder();

// Where the file of a saved LUT reference is now, looking only inside
// `folders`: the stored path when it lies inside one of them, else the first
// file (in path order) inside them with the stored file's name or the
// reference's canonical file name. A stored path outside the folders is never
// opened, so a saved edit cannot make the app read an arbitrary file. None
// when no such file exists.
std::optional<std::filesystem::path> resolveSavedLUT(const LUTValue& lut,
                                                     std::span<const std::filesystem::path> folders);
// The same within the app's LUT folder.
std::optional<std::filesystem::path> resolveSavedLUT(const LUTValue& lut);

} // namespace velisto
