/*
 * Builds and recognises the errors of the media layer. The error builders all go through one
 * function that sets the shared domain, and a damaged clip's error also carries its time as text
 * in userInfo, from which it is read back later.
 */
#include "Platform/Media/MediaError.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velisto {

std::unexpected<Error> mediaError(MediaErrorCode code, std::string description, std::string detail,
                                  std::string recoverySuggestion) {
    return makeError(kMediaErrorDomain, static_cast<int>(code), std::move(description), std::move(detail),
                     std::move(recoverySuggestion));
}

bool isMediaError(const Error& error, MediaErrorCode code) {
    // Code numbers mean something only within their domain, so both must match.
    return error.domain == kMediaErrorDomain && error.code == static_cast<int>(code);
}

std::unexpected<Error> mediaWriteError(int avError, std::string description, std::string detail) {
    // AVERROR(e) is -e on every platform FFmpeg supports with POSIX errors.
    if (avError == -ENOSPC)
        return mediaError(MediaErrorCode::DiskFull, "There is not enough free storage for the video.",
                          std::move(detail), "Free up space and try again.");
    return mediaError(MediaErrorCode::WriteFailed, std::move(description), std::move(detail),
                      "Check that there is enough free storage.");
}

namespace {
constexpr const char* kDamagedFromKey = "damagedFromSeconds";
}

std::unexpected<Error> damagedClipError(double seconds, std::string detail) {
    auto error = mediaError(
        MediaErrorCode::DecodeFailed, "The clip could not be read after " + clipTimeText(seconds) + ".",
        std::move(detail), "The file is damaged from there on; use a complete copy of it.");
    // With 0.0 as the first argument, std::max returns 0 for negative and for NaN times alike.
    error.error().userInfo.emplace_back(kDamagedFromKey, std::to_string(std::max(0.0, seconds)));
    return error;
}

std::optional<double> damagedFrom(const Error& error) {
    if (!isMediaError(error, MediaErrorCode::DecodeFailed))
        return std::nullopt;
    for (const auto& [key, value] : error.userInfo) {
        double seconds = 0;
        if (key == kDamagedFromKey &&
            std::from_chars(value.data(), value.data() + value.size(), seconds).ec == std::errc())
            return seconds;
    }
    return std::nullopt;
}

std::string clipTimeText(double seconds) {
    // Negative and non-finite times read as 0:00; the test comes before the cast because NaN and
    // infinity have no integer value.
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    // 3723.9 gives whole = 3723: 1 hour, 62 % 60 = 2 minutes, 3 seconds, so 1:02:03. Below an hour
    // the minutes are not padded: 65 gives 1:05.
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

} // namespace velisto
