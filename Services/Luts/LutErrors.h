#pragma once

// The LUT readers' failures in the app's error form. They are built here,
// header-only, so the readers need nothing beyond the standard library and
// can be compiled on their own for fuzzing; the domain, codes and texts are
// those of VelistoError (TuCommon/AppErrors.h), which a test checks.

#include "TuCommon/Error.h"

#include <string>

namespace velisto::luts {

inline constexpr const char* kVelistoErrorDomain = "Velisto.VelistoError";
// VelistoError::Kind::InvalidLUTImageSize and ::InvalidLUT.
inline constexpr int kInvalidLUTImageSizeCode = 1;
inline constexpr int kInvalidLUTCode = 13;

inline Error invalidLUTError(std::string detail) {
    Error error{kVelistoErrorDomain, kInvalidLUTCode, "Invalid Lookup Table (LUT)"};
    error.detail = std::move(detail);
    return error;
}

// "Invalid LUT image size: 0.0 x 0.0" without a size, as VelistoError writes it.
inline Error invalidLUTImageSizeError(std::string detail) {
    Error error{kVelistoErrorDomain, kInvalidLUTImageSizeCode, "Invalid LUT image size: 0.0 x 0.0"};
    error.detail = std::move(detail);
    return error;
}

} // namespace velisto::luts
