/*
 * Converts the recent selections and titles to JSON bytes and back, and keeps them in the settings
 * store. Loading decodes a key's bytes; saving encodes the list and passes the result to store,
 * which writes on success alone. withRecent changes a list in memory and saves nothing, so a
 * caller loads, inserts and then saves. Both entry types go through the same templates.
 */
#include "Features/DebugViews/AutoEdit/RecentAutoEdits.h"

#include "TuCommon/Logger.h"

#include <algorithm>

namespace velisto {
namespace {

// Missing, unparsable and mismatched data all come back as an empty list, so a caller can't tell
// them apart. Saving after such a load replaces the old bytes.
template <class T>
std::vector<T> decodeList(const std::vector<std::uint8_t>& data) {
    if (data.empty())
        return {};
    const auto parsed =
        json::parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!parsed)
        return {};
    auto list = json::decode<std::vector<T>>(*parsed);
    return list ? std::move(*list) : std::vector<T>{};
}

template <class T>
Expected<std::vector<std::uint8_t>> encodeList(const std::vector<T>& list) {
    const auto text = json::dump(json::encode(list), -1);
    if (!text)
        return std::unexpected(text.error());
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// The old entry goes before the new one comes in, so using an entry again moves it to the front
// and pushes nothing out. With a limit of 5, adding c to a, b, c, d, e gives c, a, b, d, e, while
// adding f gives f, a, b, c, d.
template <class T>
std::vector<T> frontInserted(std::vector<T> list, T entry, std::size_t limit) {
    // This must run before the insertion, which moves entry and its id away.
    std::erase_if(list, [&](const T& old) { return old.id == entry.id; });
    list.insert(list.begin(), std::move(entry));
    if (list.size() > limit)
        list.resize(limit);
    return list;
}

} // namespace

std::vector<RecentAutoEditSelection> decodeRecentSelections(const std::vector<std::uint8_t>& data) {
    return decodeList<RecentAutoEditSelection>(data);
}
std::vector<RecentAutoEditTitle> decodeRecentTitles(const std::vector<std::uint8_t>& data) {
    return decodeList<RecentAutoEditTitle>(data);
}
Expected<std::vector<std::uint8_t>> encodeRecentSelections(const std::vector<RecentAutoEditSelection>& list) {
    return encodeList(list);
}
Expected<std::vector<std::uint8_t>> encodeRecentTitles(const std::vector<RecentAutoEditTitle>& list) {
    return encodeList(list);
}

std::vector<RecentAutoEditSelection> withRecent(std::vector<RecentAutoEditSelection> list,
                                                RecentAutoEditSelection entry) {
    return frontInserted(std::move(list), std::move(entry), kMaxRecentSelections);
}
std::vector<RecentAutoEditTitle> withRecent(std::vector<RecentAutoEditTitle> list,
                                            RecentAutoEditTitle entry) {
    return frontInserted(std::move(list), std::move(entry), kMaxRecentTitles);
}

std::string recentSelectionLabel(const std::vector<std::string>& names) {
    switch (names.size()) {
    case 0:
        return "Unknown";
    case 1:
        return names[0];
    case 2:
        return names[0] + ", " + names[1];
    // Two names are spelled out and the rest counted: five names end in " +3".
    default:
        return names[0] + ", " + names[1] + " +" + std::to_string(names.size() - 2);
    }
}

std::vector<RecentAutoEditSelection> RecentAutoEditStore::loadSelections() const {
    // A key that was never written counts as empty data and so loads as an empty list.
    return decodeRecentSelections(
        m_defaults.data(kRecentSelectionsKey).value_or(std::vector<std::uint8_t>{}));
}
std::vector<RecentAutoEditTitle> RecentAutoEditStore::loadTitles() const {
    return decodeRecentTitles(m_defaults.data(kRecentTitlesKey).value_or(std::vector<std::uint8_t>{}));
}
void RecentAutoEditStore::saveSelections(const std::vector<RecentAutoEditSelection>& list) {
    store(kRecentSelectionsKey, encodeRecentSelections(list));
}
void RecentAutoEditStore::saveTitles(const std::vector<RecentAutoEditTitle>& list) {
    store(kRecentTitlesKey, encodeRecentTitles(list));
}

void RecentAutoEditStore::store(std::string_view key, const Expected<std::vector<std::uint8_t>>& encoded) {
    if (!encoded) {
        // An empty value would erase the remembered list; keep it instead.
        VELISTO_LOG_ERROR("The value for \"", key, "\" could not be encoded; the stored value is kept: ",
                          json::describe(encoded.error()));
        return;
    }
    m_defaults.setData(key, *encoded);
}

} // namespace velisto
