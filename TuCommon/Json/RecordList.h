#pragma once

// Stored arrays of records read one record at a time. A record that does not
// decode (a hand edit, a value out of range, a field of a newer version) is
// skipped with its reason and kept exactly as it was read, so the good
// records still load and writing the list back never drops the bad one.
// Read from its text, a kept record is written back byte for byte; so is a
// decoded one that has not changed, when it keeps a RecordOrigin. A changed
// one keeps the fields this version does not know.

#include "TuCommon/Json/JsonKit.h"

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velisto::json {

// One element of a stored array that did not decode.
struct SkippedRecord {
    std::size_t index = 0; // its place in the array as read
    Json raw;              // exactly as read
    std::string reason;    // describe() of its decoding error
    std::string text;      // its text in the file, when read from text
    bool operator==(const SkippedRecord&) const = default;
};

// Where a decoded record came from, for a record type that has one as its
// member `origin`: the members this version does not know (written back
// beside the record's own) and the record's text, written back as it is
// while the record encodes as it did when read. Bookkeeping only: it never
// makes two records differ.
struct RecordOrigin {
    Json unknownMembers = Json::object();
    std::string text;
    Json encodedAsRead;
    bool operator==(const RecordOrigin&) const { return true; }
};

template <class T>
concept KeepsOrigin = requires(T record) {
    { record.origin } -> std::same_as<RecordOrigin&>;
};

// The origin of a record decoded from `stored` (read from `text`, when
// given) that encodes as `encoded`.
RecordOrigin recordOrigin(const Json& stored, std::string_view text, Json encoded);
// `encoded` as the record of `origin` is written: its text when unchanged,
// else with the unknown members added.
Json withOrigin(Json encoded, const RecordOrigin& origin);

// A record as it is stored: encode(), with its origin when it keeps one.
template <class T>
Json encodeRecord(const T& record) {
    if constexpr (KeepsOrigin<T>)
        return withOrigin(encode(record), record.origin);
    else
        return encode(record);
}

template <class T>
struct RecordList {
    std::vector<T> records;
    std::vector<SkippedRecord> skipped;
};

// The text of each element of `array` as `text` holds it; empty when there
// is no text or it does not hold that array.
std::vector<std::string_view> recordTexts(const Json& array, std::string_view text);

// Every element of `array` decoded as T, in order; those that fail are
// skipped. Fails (type mismatch) only when `array` is no array. `text` is
// the array's text as read (memberText() finds one inside an object), for
// records kept and written back exactly.
template <class T>
Expected<RecordList<T>> decodeRecords(const Json& array, std::string_view text = {}) {
    if (!array.is_array())
        return std::unexpected(typeMismatch("array", array));
    const std::vector<std::string_view> texts = recordTexts(array, text);
    RecordList<T> list;
    for (std::size_t index = 0; index < array.size(); ++index) {
        const std::string_view recordText = texts.empty() ? std::string_view() : texts[index];
        auto record = decode<T>(array[index]);
        if (record) {
            if constexpr (KeepsOrigin<T>)
                record->origin = recordOrigin(array[index], recordText, encode(*record));
            list.records.push_back(std::move(*record));
        } else {
            list.skipped.push_back(
                {index, array[index], describe(atIndex(record.error(), index)), std::string(recordText)});
        }
    }
    return list;
}

// Puts the `kept` records back into `array` as encodeRecords() does.
void insertKept(Json& array, const std::vector<SkippedRecord>& kept);

// The array to store: `records` encoded, with the `kept` ones (in the
// order read) back at their places as read, or last where the array has
// become shorter. Kept in place, a record keeps the number the messages
// name it by.
template <class T>
Json encodeRecords(const std::vector<T>& records, const std::vector<SkippedRecord>& kept) {
    Json array = Json::array();
    for (const T& record : records)
        array.push_back(encodeRecord(record));
    insertKept(array, kept);
    return array;
}

// The error that tells the user about skipped records of `fileName`: a
// short title; the message names the file, how many were skipped, the
// first reasons and that they are kept; the detail every reason.
Error skippedRecordsError(std::string_view domain, std::string_view fileName,
                          const std::vector<SkippedRecord>& skipped);

} // namespace velisto::json
