#pragma once

// Stored arrays of records read one record at a time. A record that does not
// decode (a hand edit, a value out of range, a field of a newer version) is
// skipped with its reason and kept exactly as it was read, so the good
// records still load and writing the list back never drops the bad one.

#include "TuCommon/Json/JsonKit.h"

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
    bool operator==(const SkippedRecord&) const = default;
};

template <class T>
struct RecordList {
    std::vector<T> records;
    std::vector<SkippedRecord> skipped;
};

// Every element of `array` decoded as T, in order; those that fail are
// skipped. Fails (type mismatch) only when `array` is no array.
template <class T>
Expected<RecordList<T>> decodeRecords(const Json& array) {
    if (!array.is_array())
        return std::unexpected(typeMismatch("array", array));
    RecordList<T> list;
    for (std::size_t index = 0; index < array.size(); ++index) {
        auto record = decode<T>(array[index]);
        if (record)
            list.records.push_back(std::move(*record));
        else
            list.skipped.push_back({index, array[index], describe(atIndex(record.error(), index))});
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
        array.push_back(encode(record));
    insertKept(array, kept);
    return array;
}

// The error that tells the user about skipped records of `fileName`: a
// short title; the message names the file, how many were skipped, the
// first reasons and that they are kept; the detail every reason.
Error skippedRecordsError(std::string_view domain, std::string_view fileName,
                          const std::vector<SkippedRecord>& skipped);

} // namespace velisto::json
