#include "Platform/Media/MediaError.h"

namespace velisto {

std::unexpected<Error> mediaError(MediaErrorCode code, std::string description, std::string detail,
                                  std::string recoverySuggestion) {
    return makeError(kMediaErrorDomain, static_cast<int>(code), std::move(description), std::move(detail),
                     std::move(recoverySuggestion));
}

bool isMediaError(const Error& error, MediaErrorCode code) {
    return error.domain == kMediaErrorDomain && error.code == static_cast<int>(code);
}

} // namespace velisto
