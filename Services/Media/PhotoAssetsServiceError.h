#pragma once

#include "TuCommon/Error.h"

#include <string>

namespace velisto {

inline constexpr const char* kPhotoAssetsServiceErrorDomain = "Velisto.PhotoAssetsServiceError";

// The photo library service's failures, in this order; the code of their
// Error is the position. Descriptions are localised keys; there is no
// recovery suggestion.
enum class PhotoAssetsServiceError {
    photoLibraryAddAccessDenied,
    photoLibraryReadWriteAccessDenied,
    livePhotoResourceUnavailable,
    assetNotFound,
    assetDoesNotAllowContentEditing,
    assetMappingMismatch,
    contentEditingInputUnavailable,
    unsupportedRenderedContentType,
    unableToReadExportedPhoto,
    unableToCreateRenderedOutput,
    unableToWriteRenderedOutput,
};

std::string errorDescription(PhotoAssetsServiceError error);
Error toError(PhotoAssetsServiceError error);
inline std::unexpected<Error> unexpected(PhotoAssetsServiceError error) {
    return std::unexpected(toError(error));
}
// Whether `error` is this case of the service's errors.
bool isPhotoAssetsServiceError(const Error& error, PhotoAssetsServiceError which);

} // namespace velisto
