// libFuzzer target for the photo library's index, "library-index.json".
//
// Input: the file's text. Text that parses must write out and parse again,
// and writing that out gives the same text.

#include "Platform/Photos/PhotoLibraryIndex.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velisto;
    auto assets = parseLibraryIndex(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!assets)
        return 0;
    const std::string text = libraryIndexText(assets->assets, assets->skipped);
    auto again = parseLibraryIndex(text);
    if (!again || libraryIndexText(again->assets, again->skipped) != text)
        __builtin_trap();
    return 0;
}
