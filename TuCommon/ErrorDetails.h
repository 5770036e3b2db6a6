#pragma once

#include "TuCommon/Error.h"

#include <string>

namespace velisto {

// The log block of an error, lines joined by "\n" (none after the last):
//   === Error Details ===
//   Domain: <domain>
//   Code: <code>
//   Description: <description>
//   Failure Reason: <detail>                (when there is a detail)
//   Recovery Suggestion: <suggestion>       (when there is one)
//   UserInfo:                               (when there are entries or an underlying error)
//     <key>: <value>                        (one per entry)
// then, for an underlying error, an empty line, "=== Underlying Error ===" and
// the same lines from "Domain:" on for it. One level deep: the underlying
// error's own underlying error is not described.
std::string errorDetailsDescription(const Error& error);

} // namespace velisto
