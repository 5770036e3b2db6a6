#include "TuCommon/Json/RecordList.h"

#include <algorithm>

namespace velisto::json {

namespace {
// The alert names this many reasons; the log has them all.
constexpr std::size_t kReasonsShown = 3;
} // namespace

void insertKept(Json& array, const std::vector<SkippedRecord>& kept) {
    for (const SkippedRecord& record : kept)
        array.insert(array.begin() + static_cast<std::ptrdiff_t>(std::min(record.index, array.size())),
                     record.raw);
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
