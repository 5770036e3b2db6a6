#pragma once

#include "TuCommon/Error.h"

#include <optional>
#include <string>

namespace velisto {

// Failures of the media layer. Every error of this layer carries the domain
// kMediaErrorDomain and one of these codes; `description` is what an alert
// shows, `detail` the FFmpeg message and the file for the log.
inline constexpr const char* kMediaErrorDomain = "Media";

enum class MediaErrorCode {
    FileNotFound = 1,
    OpenFailed, // not a media file, truncated or corrupt container
    NoVideoTrack,
    NoAudioTrack,
    UnsupportedCodec, // no decoder or encoder for the stream
    InvalidDuration,  // zero or unknown duration where one is needed
    InvalidSettings,  // a writer or reader option that cannot hold
    InvalidFrame,     // a frame of the wrong size or format
    DecodeFailed,
    EncodeFailed,
    WriteFailed,
    Cancelled,
    NotReady,
    FrameTooLarge,     // frames beyond kMaxVideoFramePixels
    DiskFull,          // the file system ran out of space while writing (ENOSPC)
    InvalidDimensions, // a frame size the encoder refuses: odd for 4:2:0, beyond its limits
};

// The largest video frame decoded: 8192 x 8192 (67 megapixels; 8K UHD is
// 33). A decoder holds several frames at once, so a file declaring more is
// refused before its decoder allocates any.
inline constexpr long long kMaxVideoFramePixels = 8192LL * 8192;

std::unexpected<Error> mediaError(MediaErrorCode code, std::string description, std::string detail = {},
                                  std::string recoverySuggestion = {});

bool isMediaError(const Error& error, MediaErrorCode code);

// A failed write of FFmpeg (a negative AVERROR): DiskFull for ENOSPC, else WriteFailed.
std::unexpected<Error> mediaWriteError(int avError, std::string description, std::string detail);

// A clip whose data stops being readable `seconds` into it (see
// StreamDecoder for what counts): DecodeFailed with the description "The
// clip could not be read after 0:06." and the time kept for damagedFrom().
std::unexpected<Error> damagedClipError(double seconds, std::string detail);
// The time a damaged-clip error names; none for any other error.
std::optional<double> damagedFrom(const Error& error);
// "0:06", "12:34", "1:02:03": a clip time in whole seconds, rounded down.
std::string clipTimeText(double seconds);

} // namespace velisto
