// libFuzzer target for the project store's index, "projects.json": each
// entry holds a project's own fields (those its file shares) and its
// medium's reference.
//
// Input: the file's text. A record that decodes must encode and dump again,
// and the dumped text must decode to the same text once more.

#include "Services/Projects/ProjectRecords.h"
#include "TuCommon/Json/JsonKit.h"
#include "tests/Services/fuzz/JsonRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velisto;
    auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed)
        return 0;
    using Index = std::vector<ProjectIndexEntry>;
    const auto text = fuzz::roundTrip<Index>(*parsed);
    if (!text)
        return 0;
    // What was written reads back as the same index.
    auto again = json::parse(*text);
    if (!again || fuzz::roundTrip<Index>(*again) != text)
        __builtin_trap();
    return 0;
}
