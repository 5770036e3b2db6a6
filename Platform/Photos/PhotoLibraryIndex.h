#pragma once

// The photo library's index file, "library-index.json": its assets as JSON
// ({"version": 1, "assets": [...]}) and back. An entry decodes whole or is
// kept as read; the file's other keys, its version among them, and the
// fields of an entry this version does not know are written back as read.

#include "Platform/Photos/PhotoTypes.h"
#include "TuCommon/Error.h"
#include "TuCommon/Json/RecordList.h"

#include <string>
#include <string_view>
#include <vector>

namespace velisto {

// What an index file holds: its assets, the entries that are no asset (a
// field missing, of the wrong type or unreadable), kept exactly as read, and
// its top-level members as read, in order ("assets" among them).
struct LibraryIndexContents {
    std::vector<PhotoAsset> assets;
    std::vector<json::SkippedRecord> skipped;
    json::Json members = json::Json::object();
};

// The index file's text for these assets, with the `kept` entries as read,
// in the layout of the `members` read (a new index: version 1).
std::string libraryIndexText(const std::vector<PhotoAsset>& assets,
                             const std::vector<json::SkippedRecord>& kept = {},
                             const json::Json& members = json::Json::object());

// The contents of an index file's text; an error whose detail is the reason
// for text that is no index (not JSON, no list of assets). Entries are read
// one at a time: a bad one is skipped, never the whole index.
Expected<LibraryIndexContents> parseLibraryIndex(std::string_view text);

} // namespace velisto
