/*
 * Sorts export errors into the kinds the alert shows and tells a cancellation from a failure.
 * encodeFinished asks isExportCancellation first and passes the remaining errors through failRun
 * to videoExportError.
 */
#include "Features/VideoDetails/Export/VideoExportErrors.h"

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "Platform/Media/MediaError.h"

namespace velisto {

VideoExportError videoExportError(const Error& error,
                                  const std::function<std::optional<std::int64_t>()>& availableBytes) {
    if (error.domain != kMediaErrorDomain) {
        return VideoExportError::unknown(error);
    }
    // Checked ahead of the code, so a damaged source is reported as such whatever media code it
    // carries.
    if (damagedFrom(error))
        return VideoExportError::damagedSource(error);
    switch (static_cast<MediaErrorCode>(error.code)) {
    case MediaErrorCode::DiskFull:
        // The callback may be empty, and it is called for a full disk only.
        return VideoExportError::insufficientStorage(std::nullopt,
                                                     availableBytes ? availableBytes() : std::nullopt);
    case MediaErrorCode::InvalidSettings:
        return VideoExportError(VideoExportError::Kind::InvalidConfiguration);
    case MediaErrorCode::InvalidDimensions:
        return VideoExportError(VideoExportError::Kind::InvalidResolution);
    default:
        return VideoExportError(VideoExportError::Kind::ExportSessionFailed);
    }
}

bool isExportCancellation(const Error& error) {
    // A code means something only within its domain, so each is compared together with its own.
    return isMediaError(error, MediaErrorCode::Cancelled) ||
           (error.domain == kFrameCompositionErrorDomain &&
            error.code == static_cast<int>(FrameCompositionErrorCode::cancelled));
}

} // namespace velisto
