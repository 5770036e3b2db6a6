// libFuzzer target for the photo library's index, "library-index.json".
//
// Input: the file's text. Text that parses must write out and parse again,
// and writing that out gives the same text, as a new index and in the
// layout read.

#include "Platform/Photos/PhotoLibraryIndex.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velisto;
    auto assets = parseLibraryIndex(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!assets)
        return 0;
    for (const bool asRead : {false, true}) {
        const json::Json layout = asRead ? assets->members : json::Json::object();
        const std::string text = libraryIndexText(assets->assets, assets->skipped, layout);
        auto again = parseLibraryIndex(text);
        if (!again || libraryIndexText(again->assets, again->skipped, asRead ? again->members : layout) != text)
            __builtin_trap();
    }
    return 0;
}
