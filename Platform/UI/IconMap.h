#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace velisto {

// One symbol of the icon map: the symbol name the screens use and the code
// point of its glyph in the bundled Material Design Icons font.
struct IconMapEntry {
    std::string_view symbolName;
    char32_t codePoint = 0;

    bool operator==(const IconMapEntry&) const = default;
};

// Screens name their icons by the system symbol names of the design
// ("xmark", "checkmark.circle.fill", ...); this table maps each to the
// nearest glyph of the Material Design Icons 1.6 font that Debian ships and
// the build bundles. Entries are sorted by name.
std::span<const IconMapEntry> iconMapEntries();

// The glyph of a symbol name, or nothing for a name the map does not know.
std::optional<char32_t> iconCodePoint(std::string_view symbolName);

} // namespace velisto
