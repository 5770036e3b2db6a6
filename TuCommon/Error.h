#pragma once

#include <expected>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velisto {

// An expected failure, carried as a value. `description` and
// `recoverySuggestion` are user-facing (an alert's title and message);
// `detail` is technical (file, line, offending text) and goes to the log only.
// `domain` and `code` identify the failure for callers that branch on it.
// `userInfo` holds further technical key/value pairs and `underlying` the
// failure this one wraps; both are for the log only.
struct Error {
    std::string domain;
    int code = 0;
    std::string description;
    std::string recoverySuggestion;
    std::string detail;
    std::vector<std::pair<std::string, std::string>> userInfo;
    std::shared_ptr<const Error> underlying;

    // Compares the underlying errors by value.
    bool operator==(const Error& other) const {
        const bool sameUnderlying = underlying == other.underlying ||
                                    (underlying && other.underlying && *underlying == *other.underlying);
        return domain == other.domain && code == other.code && description == other.description &&
               recoverySuggestion == other.recoverySuggestion && detail == other.detail &&
               userInfo == other.userInfo && sameUnderlying;
    }
};

template <class T>
using Expected = std::expected<T, Error>;

inline std::unexpected<Error> makeError(std::string domain, int code, std::string description,
                                        std::string detail = {}, std::string recoverySuggestion = {}) {
    return std::unexpected(Error{std::move(domain), code, std::move(description),
                                 std::move(recoverySuggestion), std::move(detail)});
}

// `outer` with `cause` as its underlying error.
inline Error withUnderlying(Error outer, Error cause) {
    outer.underlying = std::make_shared<const Error>(std::move(cause));
    return outer;
}

} // namespace velisto
