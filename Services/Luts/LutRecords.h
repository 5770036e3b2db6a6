#pragma once

// The records of the LUT library's metadata files:
//   "LutsMetadata/luts.json"       JSON array of LutInfo
//   "Favorites/favorites.json"     one Favorites object {"paths": [...]}
// and, through GradingTools/Values/ColorSpaceType.h, the editor's
// colour-space choice. Dates are seconds since 2001-01-01 00:00:00 UTC;
// optional keys are written only when present; the coding ignores unknown
// keys. The library reads both files record by record (RemoteLutLoader.h),
// and its writes keep each record's unknown keys (json::RecordOrigin).

#include "GradingTools/Values/ColorSpaceType.h"
#include "GradingTools/Values/OptionEnums.h"
#include "TuCommon/Json/JsonKit.h"
#include "TuCommon/Json/RecordList.h"

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velisto {

// One stored LUT. `path` is the file name inside "LutsStorage"; the source
// fields are set only for copies of a linked folder's files. `name` is text;
// `sourceRelativePath` is bytes as the linked folder names the file (kept
// exactly in the file, see json::putByteString).
struct LutInfo {
    std::string path;
    LUTType type = LUTType::cube;
    std::optional<std::string> name;
    std::chrono::system_clock::time_point createdAt{};
    std::optional<std::string> sourceID;
    std::optional<std::string> sourceRelativePath;
    std::optional<std::string> sourceFingerprint;
    // Keeps what this version cannot read of the stored record (luts.json).
    json::RecordOrigin origin;

    bool operator==(const LutInfo&) const = default;
};

// The favourite LUTs by file name (last path component).
struct Favorites {
    std::set<std::string> paths;
    bool operator==(const Favorites&) const = default;
};

// LUTType by its raw value ("cube", "haldclut", "horizontalStrip"), exactly.
json::Json encodeLutType(LUTType type);
Expected<LUTType> decodeLutType(const json::Json& value);

namespace json {

template <>
struct Coding<LutInfo> {
    static Json encode(const LutInfo& value);
    static Expected<LutInfo> decode(const Json& value);
};

template <>
struct Coding<Favorites> {
    static Json encode(const Favorites& value);
    static Expected<Favorites> decode(const Json& value);
};

} // namespace json

} // namespace velisto
