#pragma once

// The default looks: two fixed groups of presets shipped as JSON arrays of
// SavedPresetsValue in the "DefaultLuts" bundle, one edition per render
// pipeline:
//
//   group        category        version1          version2
//   Cinema looks "1Cinema Look"  "Cinema.json"     "CinemaV2.json"
//   Deep looks   "2Deep V"       "DeepLooks.json"  "DeepLooksV2.json"
//
// Each file lies directly in the bundle folder; there is no fallback from
// one edition to the other. Every look read here is stamped with its
// group's category and `isUser` false, whatever the file holds.
//
// No failure leaves the loader: a missing bundle gives no looks; a missing,
// unreadable or undecodable file gives an empty group (logged once per file
// and process) while the other group still loads. Any thread; the two files
// are read one after the other.

#include "CoreFolder/RenderController/RenderPipelineType.h"
#include "Presets/SavedEdit/SavedPresetsValue.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

inline constexpr const char* kCinemaLooksCategory = "1Cinema Look";
inline constexpr const char* kDeepLooksCategory = "2Deep V";

// The looks of `pipeline`'s edition, Cinema first, each group in file
// order. `bundlePath` is the "DefaultLuts" bundle folder; none looks up the
// installed bundle.
std::vector<SavedPresetsValue> loadDefaultLooks(RenderPipelineType pipeline,
                                                const std::optional<std::filesystem::path>& bundlePath);

// One looks file, decoded as a unit and stamped with `category`.
Expected<std::vector<SavedPresetsValue>> loadData(const std::string& category,
                                                  const std::filesystem::path& file);

} // namespace velisto
