// libFuzzer target for the project store's index, "projects.json": each
// entry holds a project's own fields (those its file shares) and its
// medium's reference.
//
// Input: the file's text. A record that decodes must encode and dump again,
// and the dumped text must decode to the same text once more.

#include "Services/Projects/ProjectRecords.h"
#include "TuCommon/Json/JsonKit.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace velisto;

template <class T>
void roundTrip(const json::Json& value) {
    auto decoded = json::decode<T>(value);
    if (!decoded)
        return;
    auto text = json::dump(json::encode(*decoded));
    if (!text)
        __builtin_trap();
    auto again = json::parse(*text);
    if (!again)
        __builtin_trap();
    auto redecoded = json::decode<T>(*again);
    if (!redecoded)
        __builtin_trap();
    auto retext = json::dump(json::encode(*redecoded));
    if (!retext || *retext != *text)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed)
        return 0;
    roundTrip<std::vector<ProjectIndexEntry>>(*parsed);
    return 0;
}
