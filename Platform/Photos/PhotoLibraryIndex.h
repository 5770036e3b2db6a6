#pragma once

// The photo library's index file, "library-index.json": its assets as JSON
// ({"version": 1, "assets": [...]}) and back.

#include "Platform/Photos/PhotoTypes.h"
#include "TuCommon/Error.h"
#include "TuCommon/Json/RecordList.h"

#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// What an index file holds: its assets, and the entries that are no asset
// (a field missing or of the wrong type), kept exactly as read.
struct LibraryIndexContents {
    std::vector<PhotoAsset> assets;
    std::vector<json::SkippedRecord> skipped;
};

// The index file's text for these assets, then the `kept` entries as read.
std::string libraryIndexText(const std::vector<PhotoAsset>& assets,
                             const std::vector<json::SkippedRecord>& kept = {});

// The contents of an index file's text; an error whose detail is the reason
// for text that is no index (not JSON, no list of assets). Entries are read
// one at a time: a bad one is skipped, never the whole index.
Expected<LibraryIndexContents> parseLibraryIndex(std::string_view text);

} // namespace velisto
