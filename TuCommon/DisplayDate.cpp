#include "TuCommon/DisplayDate.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace velisto {

std::string displayText(std::chrono::system_clock::time_point when, std::string_view localeId,
                        std::string_view timeZoneId) {
    const icu::Locale locale =
        localeId.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(localeId).c_str());
    UErrorCode status = U_ZERO_ERROR;
    // A formatter per call: the pattern is fixed, and a shared one would be
    // written from every thread that shows a date.
    icu::SimpleDateFormat formatter(icu::UnicodeString::fromUTF8("E MMM d, h:mm a"), locale, status);
    if (U_FAILURE(status))
        return {};
    if (!timeZoneId.empty())
        formatter.adoptTimeZone(icu::TimeZone::createTimeZone(
            icu::UnicodeString::fromUTF8(icu::StringPiece(timeZoneId.data(), static_cast<int32_t>(timeZoneId.size())))));
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    icu::UnicodeString text;
    formatter.format(static_cast<UDate>(millis), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace velisto
