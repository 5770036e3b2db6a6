#pragma once

#include <expected>
#include <string>

namespace velisto {

// An expected failure, carried as a value. `description` and
// `recoverySuggestion` are user-facing (an alert's title and message);
// `detail` is technical (file, line, offending text) and goes to the log only.
// `domain` and `code` identify the failure for callers that branch on it.
struct Error {
    std::string domain;
    int code = 0;
    std::string description;
    std::string recoverySuggestion;
    std::string detail;

    bool operator==(const Error&) const = default;
};

template <class T>
using Expected = std::expected<T, Error>;

inline std::unexpected<Error> makeError(std::string domain, int code, std::string description,
                                        std::string detail = {}, std::string recoverySuggestion = {}) {
    return std::unexpected(Error{std::move(domain), code, std::move(description), std::move(recoverySuggestion),
                                 std::move(detail)});
}

} // namespace velisto
