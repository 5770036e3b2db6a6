// libFuzzer target for the persisted JSON records: the JSON kit's parse and
// dump and the LUT library's files (luts.json, favorites.json,
// linked_sources.json). userFilter.json holds saved edits, which the fuzz
// compiler cannot build; the preset tests cover its decoding.
//
// Input: byte 0 picks the record; the rest is the file text. A record that
// decodes must encode and dump again without failing.

#include "Services/Luts/LinkedLutRecords.h"
#include "Services/Luts/LutRecords.h"
#include "TuCommon/Json/JsonKit.h"
#include "tests/Services/fuzz/JsonRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velisto;
    using fuzz::roundTrip;
    if (size < 1)
        return 0;
    auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!parsed)
        return 0;
    if (!json::dump(*parsed))
        __builtin_trap(); // parsed text is always valid UTF-8
    switch (data[0] % 3) {
    case 0:
        roundTrip<std::vector<LutInfo>>(*parsed);
        break;
    case 1:
        roundTrip<Favorites>(*parsed);
        break;
    default:
        roundTrip<std::vector<LinkedLutSource>>(*parsed);
        break;
    }
    return 0;
}
