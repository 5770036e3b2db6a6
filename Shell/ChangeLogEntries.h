#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velisto {

// One release of the change log: the version label and its notes, lines of
// "• **Feature**: description" separated by "\n".
struct ChangelogEntry {
    std::string_view title;
    std::string_view subtitle;
};

// The releases, newest first (39 of them).
std::span<const ChangelogEntry> changelogEntries();

// The notes as Qt styled text: "**bold**" spans become <b>, line breaks <br>,
// and everything else is escaped.
std::string changelogStyledText(std::string_view subtitle);

} // namespace velisto
