/*
 * Renders an Error as a block of log text by collecting lines first and joining them at the end.
 */
#include "TuCommon/ErrorDetails.h"

#include <vector>

namespace velisto {

namespace {

// Shared by both sections, so their labels stay the same. It does not follow `underlying`, though
// an underlying error that wraps another still gets its "UserInfo:" line.
void appendBody(std::vector<std::string>& lines, const Error& error) {
    lines.push_back("Domain: " + error.domain);
    lines.push_back("Code: " + std::to_string(error.code));
    lines.push_back("Description: " + error.description);
    if (!error.detail.empty())
        lines.push_back("Failure Reason: " + error.detail);
    if (!error.recoverySuggestion.empty())
        lines.push_back("Recovery Suggestion: " + error.recoverySuggestion);
    // The underlying error counts as an entry, though it is not listed.
    if (!error.userInfo.empty() || error.underlying) {
        lines.push_back("UserInfo:");
        for (const auto& [key, value] : error.userInfo)
            lines.push_back("  " + key + ": " + value);
    }
}

} // namespace

std::string errorDetailsDescription(const Error& error) {
    std::vector<std::string> lines{"=== Error Details ==="};
    appendBody(lines, error);
    if (error.underlying) {
        // An empty entry becomes the blank line between the sections once joined.
        lines.emplace_back();
        lines.push_back("=== Underlying Error ===");
        appendBody(lines, *error.underlying);
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text.push_back('\n');
        text += lines[i];
    }
    return text;
}

} // namespace velisto
