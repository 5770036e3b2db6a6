#pragma once

#include "TuCommon/Error.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <concepts>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The JSON coding of every persisted record (saved edits, presets, projects,
// the LUT library). Rules that hold for all of them:
// - Objects keep their keys in the order written (ordered_json), so a record
//   writes its keys in its declared order.
// - Types are strict: a number where a string is expected, a string where a
//   flag is expected, a fraction where an integer is expected all fail with a
//   type mismatch. Integers are accepted where a double is expected.
// - A JSON null reads like a missing key for optional keys; for required keys
//   a missing key is "key not found" and a null is "value not found".
// - Enumeration strings are compared exactly, letter case included.
// - Dates are numbers: seconds (with fraction) since 2001-01-01 00:00:00 UTC,
//   within +-kMaxReferenceSeconds (the years 1747 to 2254), the range the
//   clock's nanoseconds hold; a date beyond it is data corrupted.
// - Text is UTF-8. Byte strings that need not be (file names read from
//   disk) are written with putByteString(): valid text as a plain string, any
//   other bytes shown with U+FFFD and kept exactly under "<key>Bytes".
// - Paths are file URL strings ("file:///a%20b/c.cube").
// - An enumeration with payloads is an object with exactly one key, the case.
// Neither decoding nor dump() throws; failures are Error values whose detail
// carries the failure kind, the coding path and a message (describe()).
// Binds `name` to the value of an Expected expression, or returns its error
// from the enclosing function (whose result is an Expected).
#define VELISTO_JSON_TRY(name, ...)                                                                          \
    auto name##Result = (__VA_ARGS__);                                                                       \
    if (!name##Result) {                                                                                     \
        return std::unexpected(std::move(name##Result.error()));                                             \
    }                                                                                                        \
    auto& name = *name##Result

namespace velisto::json {

using Json = nlohmann::ordered_json;

inline constexpr const char* errorDomain = "TuCommon.Json";

enum class ErrorCode { keyNotFound = 1, valueNotFound, typeMismatch, dataCorrupted };

Error keyNotFound(std::string_view key);
// A null (or nothing) where a value of `expected` is required.
Error valueNotFound(std::string_view expected);
Error typeMismatch(std::string_view expected, const Json& found);
Error dataCorrupted(std::string message);

// `error`, raised while decoding the value under `key` (or at `index` of an
// array), with that step put in front of its coding path.
Error underKey(Error error, std::string_view key);
Error atIndex(Error error, std::size_t index);

// The dotted coding path of a decoding error ("crop.cropInfo.cropRegion"),
// empty at the top level.
std::string codingPath(const Error& error);
// One technical line for logs: kind, coding path and message.
std::string describe(const Error& error);

// The JSON type name of a value ("number", "string", ...), for messages.
std::string_view typeName(const Json& value);

// Parses text; malformed text is data corrupted. Dumps with two-space
// indent (-1: compact), verbatim() values as their text; a string that is
// not valid UTF-8 (which JSON cannot hold) fails as data corrupted naming
// its key, and nothing is written.
Expected<Json> parse(std::string_view text);
Expected<std::string> dump(const Json& value, int indent = 2);
// As dump(), with text that is not valid UTF-8 shown as U+FFFD; never fails.
std::string dumpReplacingInvalidText(const Json& value, int indent = 2);
// One-line text of a value for messages and logs; invalid UTF-8 shown as
// U+FFFD. Never fails.
std::string shortText(const Json& value);

// --- Text kept as read ----------------------------------------------------

// A value that dump() writes as `text`, byte for byte: the JSON text of one
// value exactly as a file held it (a number beyond a double's precision, a
// record this version cannot read). parse() never makes one.
Json verbatim(std::string_view text);
// The text of a verbatim() value; none for any other value.
std::optional<std::string> verbatimText(const Json& value);

// The text of each element of the JSON array in `text` (white space around
// it left out), in order; none when `text` holds no array. Reads text that
// parse() accepted.
std::optional<std::vector<std::string_view>> elementTexts(std::string_view text);

struct MemberText {
    std::string key; // its escapes resolved
    std::string_view text;
};
// The members of the JSON object in `text`, in order, duplicates included;
// none when `text` holds no object.
std::optional<std::vector<MemberText>> memberTexts(std::string_view text);
// The text of the value under `key` in the JSON object in `text` (the last
// one of a key written twice, as parse() reads it); none when there is none.
std::optional<std::string_view> memberText(std::string_view text, std::string_view key);
// The members of `object`, parsed from `text`, in order, each as its text
// there (verbatim), so that a file's keys this version does not know are
// written back as they were.
Json verbatimMembers(const Json& object, std::string_view text);

// --- Values -------------------------------------------------------------

// Coding<T> gives `static Json encode(const T&)` and
// `static Expected<T> decode(const Json&)`. Specialised below for the plain
// types; records specialise it or list their keys (KeyedRecord).
template <class T>
struct Coding;

template <class T>
Json encode(const T& value) {
    return Coding<T>::encode(value);
}

template <class T>
Expected<T> decode(const Json& value) {
    return Coding<T>::decode(value);
}

template <>
struct Coding<double> {
    static Json encode(double value) { return value; }
    static Expected<double> decode(const Json& value);
};

template <>
struct Coding<bool> {
    static Json encode(bool value) { return value; }
    static Expected<bool> decode(const Json& value);
};

template <>
struct Coding<int> {
    static Json encode(int value) { return value; }
    static Expected<int> decode(const Json& value);
};

template <>
struct Coding<std::string> {
    static Json encode(const std::string& value) { return value; }
    static Expected<std::string> decode(const Json& value);
};

using Date = std::chrono::system_clock::time_point;

inline constexpr double kMaxReferenceSeconds = 8e9;

// Seconds since 2001-01-01 00:00:00 UTC and back; seconds beyond
// +-kMaxReferenceSeconds (and NaN, as 0) are held at the bound.
double secondsSinceReferenceDate(Date date);
Date dateFromReferenceSeconds(double seconds);

template <>
struct Coding<Date> {
    static Json encode(Date value) { return secondsSinceReferenceDate(value); }
    static Expected<Date> decode(const Json& value);
};

// A file-system path as a file URL: "file://" and the percent-encoded
// absolute path. Decoding accepts only file URLs of absolute paths without
// NUL bytes; anything else is data corrupted.
std::string fileURLString(const std::filesystem::path& path);
Expected<std::filesystem::path> pathFromFileURL(std::string_view url);

template <>
struct Coding<std::filesystem::path> {
    static Json encode(const std::filesystem::path& value) { return fileURLString(value); }
    static Expected<std::filesystem::path> decode(const Json& value);
};

// Arrays: every element must decode; the first failing element fails the array.
template <class T>
struct Coding<std::vector<T>> {
    static Json encode(const std::vector<T>& values) {
        Json array = Json::array();
        for (const T& value : values) {
            array.push_back(Coding<T>::encode(value));
        }
        return array;
    }
    static Expected<std::vector<T>> decode(const Json& value) {
        if (!value.is_array()) {
            return std::unexpected(typeMismatch("array", value));
        }
        std::vector<T> result;
        result.reserve(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            auto element = Coding<T>::decode(value[index]);
            if (!element) {
                return std::unexpected(atIndex(std::move(element.error()), index));
            }
            result.push_back(std::move(*element));
        }
        return result;
    }
};

// A case of an enumeration from its raw value (a string or an integer),
// through `lookup` (raw -> optional case). A raw value of the wrong JSON type
// is a type mismatch; one that names no case is data corrupted.
template <class E, class Raw, class Lookup>
Expected<E> decodeCase(const Json& value, std::string_view enumName, Lookup&& lookup) {
    auto raw = Coding<Raw>::decode(value);
    if (!raw) {
        return std::unexpected(std::move(raw.error()));
    }
    if (const std::optional<E> found = lookup(*raw)) {
        return *found;
    }
    return std::unexpected(dataCorrupted("Cannot initialize " + std::string(enumName) +
                                         " from invalid value " + shortText(value)));
}

// --- Objects ------------------------------------------------------------

// A type mismatch unless `value` is an object.
Expected<void> expectObject(const Json& value);

// Whether the key is there, a null value included.
bool hasKey(const Json& object, std::string_view key);
// Whether the key is there with a value other than null.
bool hasValue(const Json& object, std::string_view key);

// The required key: missing is key not found, null is value not found.
template <class T>
Expected<T> required(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::unexpected(keyNotFound(key));
    }
    if (found->is_null()) {
        return std::unexpected(underKey(valueNotFound("a value"), key));
    }
    auto decoded = Coding<T>::decode(*found);
    if (!decoded) {
        return std::unexpected(underKey(std::move(decoded.error()), key));
    }
    return decoded;
}

// The optional key: missing or null gives none; a present value must decode.
template <class T>
Expected<std::optional<T>> optional(const Json& object, std::string_view key) {
    if (!hasValue(object, key)) {
        return std::optional<T>{};
    }
    auto decoded = required<T>(object, key);
    if (!decoded) {
        return std::unexpected(std::move(decoded.error()));
    }
    return std::optional<T>(std::move(*decoded));
}

// The optional key with a fallback for missing or null.
template <class T>
Expected<T> optionalOr(const Json& object, std::string_view key, T fallback) {
    auto decoded = optional<T>(object, key);
    if (!decoded) {
        return std::unexpected(std::move(decoded.error()));
    }
    return decoded->has_value() ? std::move(**decoded) : std::move(fallback);
}

// A lenient key: any value that does not decode reads as none, never an error.
template <class T>
std::optional<T> lenient(const Json& object, std::string_view key) {
    auto decoded = optional<T>(object, key);
    return decoded ? std::move(*decoded) : std::nullopt;
}

// Writes `value` under `key`; an absent optional writes no key (never a null).
template <class T>
void put(Json& object, std::string_view key, const T& value) {
    object[std::string(key)] = Coding<T>::encode(value);
}
template <class T>
void put(Json& object, std::string_view key, const std::optional<T>& value) {
    if (value) {
        object[std::string(key)] = Coding<T>::encode(*value);
    }
}

// A byte string under `key` (see the rules at the top). Reading takes
// "<key>Bytes" (percent-encoded bytes) when present, else the plain string.
void putByteString(Json& object, std::string_view key, const std::string& bytes);
void putByteString(Json& object, std::string_view key, const std::optional<std::string>& bytes);
Expected<std::optional<std::string>> optionalByteString(const Json& object, std::string_view key);
Expected<std::string> requiredByteString(const Json& object, std::string_view key);

// --- Enumerations with payloads -----------------------------------------

struct SingleKey {
    std::string key;
    const Json* value = nullptr;
};

// The one key of an enumeration-with-payload object; an object with another
// number of keys fails with "Invalid number of keys found, expected one.".
Expected<SingleKey> singleKey(const Json& value);
Json singleKeyObject(std::string_view key, Json payload);
// The one key of `value` that names a case of `cases`; keys naming no case are
// ignored. None or several case keys is a type mismatch with the message
// "Invalid number of keys found, expected one.".
Expected<SingleKey> caseKey(const Json& value, std::initializer_list<std::string_view> cases);

// --- Keyed records ------------------------------------------------------

template <class M>
struct IsOptional : std::false_type {};
template <class M>
struct IsOptional<std::optional<M>> : std::true_type {
    using Value = M;
};

// One key of a record: its name and member. A std::optional member is an
// optional key (missing or null: none; written only when present); another
// member is required unless `keepsInitialValue` (missing or null: the
// member's initial value; always written).
template <class T, class M>
struct Key {
    std::string_view name;
    M T::*member;
    bool keepsInitialValue = false;
};

template <class T, class M>
constexpr Key<T, M> key(std::string_view name, M T::*member) {
    return {name, member, false};
}
template <class T, class M>
constexpr Key<T, M> keyOr(std::string_view name, M T::*member) {
    return {name, member, true};
}

// A record that lists its keys, in write and read order, as
// `static constexpr auto jsonKeys() { return std::tuple{key(...), ...}; }`,
// and is default constructible (keys that keep their initial value take it
// from there).
template <class T>
concept KeyedRecord = requires {
    T::jsonKeys();
}
&&std::default_initializable<T>;

namespace detail {

template <class T, class M>
Expected<void> readKey(const Json& object, const Key<T, M>& entry, T& into) {
    if constexpr (IsOptional<M>::value) {
        auto value = optional<typename IsOptional<M>::Value>(object, entry.name);
        if (!value) {
            return std::unexpected(std::move(value.error()));
        }
        into.*entry.member = std::move(*value);
    } else {
        if (entry.keepsInitialValue && !hasValue(object, entry.name)) {
            return {};
        }
        auto value = required<M>(object, entry.name);
        if (!value) {
            return std::unexpected(std::move(value.error()));
        }
        into.*entry.member = std::move(*value);
    }
    return {};
}

} // namespace detail

// Writes the keys of a tuple of Key entries, in order.
template <class T, class Keys>
void writeKeys(Json& object, const T& value, const Keys& keys) {
    std::apply([&](const auto&... entries) { (put(object, entries.name, value.*entries.member), ...); },
               keys);
}

// Reads the keys of a tuple of Key entries in order into `into`; the first
// failing key stops and is returned.
template <class T, class Keys>
Expected<void> readKeys(const Json& object, T& into, const Keys& keys) {
    Expected<void> status;
    const auto step = [&](const auto& entry) {
        if (status) {
            status = detail::readKey(object, entry, into);
        }
    };
    std::apply([&](const auto&... entries) { (step(entries), ...); }, keys);
    return status;
}

template <KeyedRecord T>
Json encodeKeys(const T& value) {
    Json object = Json::object();
    writeKeys(object, value, T::jsonKeys());
    return object;
}

template <KeyedRecord T>
Expected<T> decodeKeys(const Json& object, T start = T{}) {
    if (auto isObject = expectObject(object); !isObject) {
        return std::unexpected(std::move(isObject.error()));
    }
    if (auto status = readKeys(object, start, T::jsonKeys()); !status) {
        return std::unexpected(std::move(status.error()));
    }
    return start;
}

template <KeyedRecord T>
struct Coding<T> {
    static Json encode(const T& value) { return encodeKeys(value); }
    static Expected<T> decode(const Json& value) { return decodeKeys<T>(value); }
};

} // namespace velisto::json
