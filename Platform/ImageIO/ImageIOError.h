#pragma once

#include "TuCommon/Error.h"

#include <string_view>

namespace velisto {

// Every failure of image-file reading and writing carries this domain and one
// of these codes; the description is written for the user, the detail names
// the file and the library's own message.
inline constexpr std::string_view kImageIOErrorDomain = "ImageIO";

enum class ImageIOErrorCode {
    FileNotReadable = 1,    // missing, unreadable or empty file
    UnknownFormat = 2,      // not a JPEG, PNG, TIFF, HEIC or camera RAW file
    CorruptFile = 3,        // truncated or damaged data
    UnsupportedSize = 4,    // zero, negative or over-limit dimensions
    UnsupportedOptions = 5, // a pixel format, depth or colour space the file format cannot hold
    EncodeFailed = 6,       // the encoder refused the image
    WriteFailed = 7,        // the file system refused the file
};

} // namespace velisto
