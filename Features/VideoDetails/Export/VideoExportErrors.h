#pragma once

#include "TuCommon/AppErrors.h"
#include "TuCommon/Error.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace velisto {

// The alert's error for a failed video or still export (never called for a
// cancellation): a full disk is insufficient storage with the free bytes
// that `availableBytes` reports; refused encoder settings an invalid
// configuration; refused frame sizes an invalid resolution; a source
// damaged part way the damaged source, saying the time; any other
// failure of the media layer a failed export session; the rest unknown.
VideoExportError videoExportError(const Error& error,
                                  const std::function<std::optional<std::int64_t>()>& availableBytes);

// True for the cancellation of an export (by the user or the run).
bool isExportCancellation(const Error& error);

} // namespace velisto
