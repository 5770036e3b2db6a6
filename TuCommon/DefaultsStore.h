#pragma once

#include "TuCommon/Error.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace velisto {

// A persistent key/value store of preferences: one JSON object in a file,
// rewritten atomically on every change. Values are JSON scalars (bool,
// integer, floating point, string) and byte data, which is kept as
// {"$data": "<base64>"}.
//
// Typed reads bridge the way property lists do and give none for anything
// else: a bool reads from true/false or the integers 0 and 1; an integer from
// an integer (or a whole floating-point value in range); a double from any
// number; a string from a string only.
//
// A file that exists but cannot be parsed is moved aside to
// "<name>.damaged-<time>" and reported, and the store starts empty; a file
// that cannot be read at all is reported and the store keeps its changes in
// memory only, so it never overwrites what it could not read.
//
// A change that cannot be written (a full disk, a folder that cannot be
// made) is not kept: the store goes on holding what its file holds, and the
// change returns the failure, naming the file and the reason, for the place
// where it was made to show. (A store whose file could not be read keeps its
// changes in memory, as said above; the launch says so.)
//
// Loading drops the temporaries of this file's writes that a killed
// process left. Thread-safe: every member may be called from any thread.
class DefaultsStore {
public:
    enum class LoadState { New, Loaded, RecoveredFromDamagedFile, Unreadable };

    // A store backed by `file` (loaded now); an empty path keeps it in memory.
    explicit DefaultsStore(std::filesystem::path file);
    DefaultsStore(const DefaultsStore&) = delete;
    DefaultsStore& operator=(const DefaultsStore&) = delete;

    // The app's store, "com.velisto.Velisto.json" in the preferences folder,
    // made on first use (exactly once, also when threads race to it).
    static DefaultsStore& standard();

    const std::filesystem::path& filePath() const { return m_file; }
    LoadState loadState() const;
    // Where the damaged file was moved to, when it was.
    std::optional<std::filesystem::path> damagedFileCopy() const;

    bool contains(std::string_view key) const;
    // The stored JSON value (the key subscript); setting none removes the key.
    std::optional<nlohmann::json> object(std::string_view key) const;
    Expected<void> setObject(std::string_view key, std::optional<nlohmann::json> value);
    Expected<void> remove(std::string_view key) { return setObject(key, std::nullopt); }
    Expected<void> removeAll();

    template <class T>
    std::optional<T> value(std::string_view key) const;
    template <class T>
    Expected<void> set(std::string_view key, const T& value) {
        return setObject(key, nlohmann::json(value));
    }

    std::optional<std::vector<std::uint8_t>> data(std::string_view key) const;
    Expected<void> setData(std::string_view key, const std::vector<std::uint8_t>& bytes);

    // The value decoded from JSON data stored under the key; none when there
    // is no data value or it does not decode into T.
    template <class T>
    std::optional<T> decodedValue(std::string_view key) const;
    // Stores the value encoded as JSON data. When encoding fails, the value
    // stored before is kept and the failure is logged (and not returned: it
    // is the caller's value, not the file, that failed).
    template <class T>
    Expected<void> setEncodedValue(const T& value, std::string_view key);

private:
    static std::optional<bool> toBool(const nlohmann::json& value);
    static std::optional<std::int64_t> toInteger(const nlohmann::json& value);
    static void reportEncodingFailure(std::string_view key, const char* reason);
    void load();
    Expected<void> persistLocked();

    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
    nlohmann::json m_values = nlohmann::json::object();
    LoadState m_loadState = LoadState::New;
    std::optional<std::filesystem::path> m_damagedCopy;
    bool m_reportedFolderProblem = false;
};

template <class T>
std::optional<T> DefaultsStore::value(std::string_view key) const {
    const auto stored = object(key);
    if (!stored)
        return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
        return toBool(*stored);
    } else if constexpr (std::is_integral_v<T>) {
        const auto integer = toInteger(*stored);
        if (!integer || !std::in_range<T>(*integer))
            return std::nullopt;
        return static_cast<T>(*integer);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!stored->is_number())
            return std::nullopt;
        return stored->template get<T>();
    } else {
        static_assert(std::is_same_v<T, std::string>,
                      "the store keeps bool, integer, floating-point and string values");
        if (!stored->is_string())
            return std::nullopt;
        return stored->template get<std::string>();
    }
}

template <class T>
std::optional<T> DefaultsStore::decodedValue(std::string_view key) const {
    const auto bytes = data(key);
    if (!bytes)
        return std::nullopt;
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    try {
        return json.template get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class T>
Expected<void> DefaultsStore::setEncodedValue(const T& value, std::string_view key) {
    std::string text;
    try {
        text = nlohmann::json(value).dump();
    } catch (const std::exception& error) {
        reportEncodingFailure(key, error.what());
        return {};
    }
    return setData(key, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace velisto
