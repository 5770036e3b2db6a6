#pragma once

#include "TuCommon/Error.h"

#include <functional>
#include <string_view>

namespace velisto {

// A back end for remote flags. Reads answer from the values activated last;
// a key with no value, or one of another type, reads as false or 0.
// Implementations accept calls from any thread.
class RemoteConfigProvider {
public:
    // Called once with the outcome of a fetch, on whatever thread the
    // provider finished it on.
    using FetchCompletion = std::function<void(Expected<void>)>;

    virtual ~RemoteConfigProvider() = default;

    virtual bool boolForKey(std::string_view key) const = 0;
    virtual double numberForKey(std::string_view key) const = 0;
    // Fetches and activates new values without blocking the caller.
    virtual void fetchAndActivate(FetchCompletion completion) = 0;
};

} // namespace velisto
