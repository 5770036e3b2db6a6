#pragma once

// The remembered preset selections and titles of the auto edit sheet, kept
// across launches as compact JSON data in the app settings.
//
// Stored form: a JSON array; selections as {"id","presetIDs","presetNames"},
// titles as {"id","value"}, keys in that order. Every key is required when
// reading, other keys are ignored, and one bad element reads the whole list
// as empty (the stored bytes stay until the next save). A failed encoding
// keeps the stored bytes and is logged.

#include "TuCommon/DefaultsStore.h"
#include "TuCommon/Json/JsonKit.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace velisto {

struct RecentAutoEditSelection {
    std::string id;
    std::vector<std::string> presetIDs;
    std::vector<std::string> presetNames;
    bool operator==(const RecentAutoEditSelection&) const = default;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("id", &RecentAutoEditSelection::id),
                          json::key("presetIDs", &RecentAutoEditSelection::presetIDs),
                          json::key("presetNames", &RecentAutoEditSelection::presetNames)};
    }
};

struct RecentAutoEditTitle {
    std::string id;
    std::string value;
    bool operator==(const RecentAutoEditTitle&) const = default;

    static constexpr auto jsonKeys() {
        return std::tuple{json::key("id", &RecentAutoEditTitle::id),
                          json::key("value", &RecentAutoEditTitle::value)};
    }
};

inline constexpr std::string_view kRecentSelectionsKey = "autoEditRecentPresetSelectionsData";
inline constexpr std::string_view kRecentTitlesKey = "autoEditRecentTitlesData";
inline constexpr std::size_t kMaxRecentSelections = 5;
inline constexpr std::size_t kMaxRecentTitles = 8;

std::vector<RecentAutoEditSelection> decodeRecentSelections(const std::vector<std::uint8_t>& data);
std::vector<RecentAutoEditTitle> decodeRecentTitles(const std::vector<std::uint8_t>& data);
Expected<std::vector<std::uint8_t>> encodeRecentSelections(const std::vector<RecentAutoEditSelection>& list);
Expected<std::vector<std::uint8_t>> encodeRecentTitles(const std::vector<RecentAutoEditTitle>& list);

// The list with `entry` at the front, any entry of the same id dropped,
// cut to `limit`.
std::vector<RecentAutoEditSelection> withRecent(std::vector<RecentAutoEditSelection> list,
                                                RecentAutoEditSelection entry);
std::vector<RecentAutoEditTitle> withRecent(std::vector<RecentAutoEditTitle> list, RecentAutoEditTitle entry);

// "Unknown", "A", "A, B", "A, B +N".
std::string recentSelectionLabel(const std::vector<std::string>& presetNames);

// The two lists over a settings store: loaded on demand, written on save.
class RecentAutoEditStore {
public:
    explicit RecentAutoEditStore(DefaultsStore& defaults) : m_defaults(defaults) {}

    std::vector<RecentAutoEditSelection> loadSelections() const;
    std::vector<RecentAutoEditTitle> loadTitles() const;
    void saveSelections(const std::vector<RecentAutoEditSelection>& list);
    void saveTitles(const std::vector<RecentAutoEditTitle>& list);

private:
    void store(std::string_view key, const Expected<std::vector<std::uint8_t>>& encoded);

    DefaultsStore& m_defaults;
};

} // namespace velisto
