#include "Platform/Media/MediaError.h"

#include <cerrno>

namespace velisto {

std::unexpected<Error> mediaError(MediaErrorCode code, std::string description, std::string detail,
                                  std::string recoverySuggestion) {
    return makeError(kMediaErrorDomain, static_cast<int>(code), std::move(description), std::move(detail),
                     std::move(recoverySuggestion));
}

bool isMediaError(const Error& error, MediaErrorCode code) {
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

} // namespace velisto
