#pragma once

#include "TuCommon/Error.h"

namespace velisto {

// A back end for recorded (non-fatal) errors. Implementations accept calls
// from any thread and never fail to the caller.
class CrashReportingProvider {
public:
    virtual ~CrashReportingProvider() = default;

    virtual void recordError(const Error& error) = 0;
};

} // namespace velisto
