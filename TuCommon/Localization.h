#pragma once

#include "TuCommon/Error.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velisto {

// One string table: a JSON resource file holding one object that maps each
// key (the English text) to its text in the table's language.
class StringTable {
public:
    StringTable() = default;
    explicit StringTable(std::unordered_map<std::string, std::string> entries)
        : m_entries(std::move(entries)) {}

    // Rejects a file that cannot be read, is not JSON, or holds anything but
    // an object of strings.
    static Expected<StringTable> load(const std::filesystem::path& file);

    std::optional<std::string> lookup(std::string_view key) const;
    std::size_t size() const { return m_entries.size(); }

private:
    std::unordered_map<std::string, std::string> m_entries;
};

// The app's main table ("Localizable"); empty until the app installs one, so
// every lookup then returns its key. Thread-safe.
void setMainStringTable(StringTable table);

// The text for `key` in the main table, or the key itself when the table has
// no entry. Not cached: a newly installed table applies to the next lookup.
std::string localized(std::string_view key);
// The same lookup in another table.
std::string localized(std::string_view key, const StringTable& table);

// Fills the placeholders "%@", "%d" and "%lld" of a (localised) format text
// with `arguments` in order, in one pass, so a filled-in text is never read
// as a format; "%%" gives "%". Missing arguments leave their placeholder.
std::string fillPlaceholders(std::string_view format, std::initializer_list<std::string_view> arguments);

// The folder of TuCommon's resource files ("Localizable.json", ...).
std::filesystem::path tuCommonResourceDirectory();

} // namespace velisto
