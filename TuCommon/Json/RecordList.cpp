#include "TuCommon/Json/RecordList.h"

#include <algorithm>

namespace velisto::json {

namespace {
// The alert names this many reasons; the log has them all.
constexpr std::size_t kReasonsShown = 3;
} // namespace

RecordOrigin recordOrigin(const Json& stored, std::string_view text, Json encoded) {
    RecordOrigin origin;
    if (stored.is_object() && encoded.is_object()) {
        const Json members = verbatimMembers(stored, text);
        for (auto member = members.begin(); member != members.end(); ++member)
            if (!encoded.contains(member.key()))
                origin.unknownMembers[member.key()] = member.value();
    }
    origin.text = std::string(text);
    origin.encodedAsRead = std::move(encoded);
    return origin;
}

Json withOrigin(Json encoded, const RecordOrigin& origin) {
    if (!origin.text.empty() && encoded == origin.encodedAsRead)
        return verbatim(origin.text);
    if (encoded.is_object())
        for (auto member = origin.unknownMembers.begin(); member != origin.unknownMembers.end(); ++member)
            if (!encoded.contains(member.key()))
                encoded[member.key()] = member.value();
    return encoded;
}

std::vector<std::string_view> recordTexts(const Json& array, std::string_view text) {
    if (text.empty())
        return {};
    auto texts = elementTexts(text);
    if (!texts || texts->size() != array.size())
        return {};
    return std::move(*texts);
}

void insertKept(Json& array, const std::vector<SkippedRecord>& kept) {
    for (const SkippedRecord& record : kept)
        array.insert(array.begin() + static_cast<std::ptrdiff_t>(std::min(record.index, array.size())),
                     record.text.empty() ? record.raw : verbatim(record.text));
}

Error skippedRecordsError(std::string_view domain, std::string_view fileName,
                          const std::vector<SkippedRecord>& skipped) {
    const bool one = skipped.size() == 1;
    // A short title: the alert shows one line of it.
    Error error{std::string(domain), static_cast<int>(ErrorCode::dataCorrupted), "Records left out"};
    std::string reasons = (one ? std::string("One record") : std::to_string(skipped.size()) + " records") +
                          " of \u201c" + std::string(fileName) + "\u201d could not be read.\n";
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        const std::string line = "record " + std::to_string(skipped[i].index + 1) + ": " + skipped[i].reason;
        error.detail += (i ? "; " : "") + std::string(fileName) + " " + line;
        if (i < kReasonsShown)
            reasons += line + "\n";
    }
    if (skipped.size() > kReasonsShown)
        reasons += "...\n";
    error.recoverySuggestion =
        reasons + "The other records are listed; " +
        (one ? "this one is kept in the file as it is." : "these are kept in the file as they are.");
    return error;
}

} // namespace velisto::json
