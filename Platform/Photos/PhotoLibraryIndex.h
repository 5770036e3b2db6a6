#pragma once

// The photo library's index file, "library-index.json": its assets as JSON
// ({"version": 1, "assets": [...]}) and back.

#include "Platform/Photos/PhotoTypes.h"
#include "TuCommon/Error.h"

#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// The index file's text for these assets.
std::string libraryIndexText(const std::vector<PhotoAsset>& assets);

// The assets of an index file's text; an error whose detail is the reason
// for text that is no index (not JSON, or an entry without its fields).
Expected<std::vector<PhotoAsset>> parseLibraryIndex(std::string_view text);

} // namespace velisto
