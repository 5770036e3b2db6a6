/*
 * Builds the errors of the linked-folder operations and converts linked sources and sync results
 * to and from JSON. Each decoder first checks that it was given an object, then reads key by key
 * and returns the first error it meets, so a caller never receives a half-filled value. Keys and
 * forms must agree between an encode and its decode: the bookmark travels as Base64 and the path
 * hint as a byte string.
 */
#include "Services/Luts/LinkedLutRecords.h"

#include "TuCommon/StringUtils.h"

namespace velisto {

// The enum's number becomes the error code, from 1 for linkedSourceNotFound to 4 for
// invalidFolderSelection, so inserting or reordering cases changes the codes. The payload is
// pasted into the text as given.
Error makeRemoteLutLoaderError(RemoteLutLoaderError kind, const std::string& payload) {
    std::string text;
    switch (kind) {
    case RemoteLutLoaderError::linkedSourceNotFound:
        text = "Linked LUT source not found (" + payload + ").";
        break;
    case RemoteLutLoaderError::linkedSourceUnavailable:
        text =
            "The linked folder \"" + payload + "\" is no longer available. Please re-select it from Files.";
        break;
    case RemoteLutLoaderError::linkedSourceAccessDenied:
        text = "Velisto can\u2019t access \"" + payload +
               "\" right now. Please re-select the folder from Files.";
        break;
    case RemoteLutLoaderError::invalidFolderSelection:
        text = "Please select a folder that contains LUT files.";
        break;
    }
    return Error{kRemoteLutLoaderErrorDomain, static_cast<int>(kind), std::move(text)};
}

namespace json {

Json Coding<LinkedLutSource>::encode(const LinkedLutSource& value) {
    Json object = Json::object();
    put(object, "id", value.id);
    put(object, "displayName", value.displayName);
    object["bookmarkData"] = base64Encoded(value.bookmarkData);
    putByteString(object, "pathHint", value.pathHint);
    put(object, "createdAt", value.createdAt);
    put(object, "lastSyncedAt", value.lastSyncedAt);
    put(object, "isPermissionStale", value.isPermissionStale);
    return object;
}

Expected<LinkedLutSource> Coding<LinkedLutSource>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject)
        return std::unexpected(isObject.error());
    VELISTO_JSON_TRY(id, required<std::string>(value, "id"));
    VELISTO_JSON_TRY(displayName, required<std::string>(value, "displayName"));
    VELISTO_JSON_TRY(bookmarkText, required<std::string>(value, "bookmarkData"));
    // Text that is not Base64 is reported under its key, so the error names the field that failed.
    auto bookmark = base64DecodedData(bookmarkText);
    if (!bookmark)
        return std::unexpected(
            underKey(dataCorrupted("Encountered Data is not valid Base64."), "bookmarkData"));
    VELISTO_JSON_TRY(pathHint, requiredByteString(value, "pathHint"));
    VELISTO_JSON_TRY(createdAt, required<Date>(value, "createdAt"));
    VELISTO_JSON_TRY(lastSyncedAt, required<Date>(value, "lastSyncedAt"));
    VELISTO_JSON_TRY(isPermissionStale, required<bool>(value, "isPermissionStale"));
    // The values are matched to the fields by position, in the order LinkedLutSource declares
    // them. Swapping the two dates would still compile.
    return LinkedLutSource{std::move(id), std::move(displayName), std::move(*bookmark), std::move(pathHint),
                           createdAt,     lastSyncedAt,           isPermissionStale};
}

Json Coding<FolderSyncResult>::encode(const FolderSyncResult& value) {
    Json object = Json::object();
    object["added"] = value.added;
    object["updated"] = value.updated;
    object["unchanged"] = value.unchanged;
    object["failed"] = value.failed;
    object["removed"] = value.removed;
    object["sourceID"] = value.sourceID;
    return object;
}

Expected<FolderSyncResult> Coding<FolderSyncResult>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject)
        return std::unexpected(isObject.error());
    FolderSyncResult result;
    // Pairs each key with a pointer to its field, so the five counts share one check; a new count
    // needs a pair here and a line in encode.
    for (const auto& [key, member] :
         {std::pair{"added", &FolderSyncResult::added}, std::pair{"updated", &FolderSyncResult::updated},
          std::pair{"unchanged", &FolderSyncResult::unchanged},
          std::pair{"failed", &FolderSyncResult::failed}, std::pair{"removed", &FolderSyncResult::removed}}) {
        auto count = required<double>(value, key);
        if (!count)
            return std::unexpected(count.error());
        // The count is read as a double and the cast drops any fraction: 3.0 gives 3, and 2.9
        // would give 2.
        result.*member = static_cast<std::int64_t>(*count);
    }
    VELISTO_JSON_TRY(sourceID, required<std::string>(value, "sourceID"));
    result.sourceID = std::move(sourceID);
    return result;
}

} // namespace json

} // namespace velisto
