#pragma once

// Reading a photo for the editor: the file decoded once, at most
// kEditorStillMaxPixelSize pixels on its longer side (never enlarged), with
// its orientation applied, as an image in the medium's colour space. Alpha
// is kept for every file that has any (whatever its extension) and the
// engine image premultiplies it; files without alpha load as opaque.
//
// Blocking file I/O: call loadEditorStill() on a worker thread. Logs the
// failures and one info line per loaded still.

#include "GradingTools/Values/ColorSpaceType.h"
#include "Platform/ImageCore/ColorSpace.h"
#include "Platform/ImageCore/Image.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <string>

namespace velisto {

inline constexpr int kEditorStillMaxPixelSize = 2160;

struct EditorStill {
    ImagePtr image;
    ColorSpaceType colorSpace = ColorSpaceType::sRGB;
    int width = 0;
    int height = 0;
    // The full-resolution file's pixel size.
    int originalWidth = 0;
    int originalHeight = 0;
    bool isRaw = false;
    std::string typeIdentifier;
    int bitsPerComponent = 8;
    bool hasAlpha = false;
};

// The medium's working colour space from the file's colour space: Display
// P3, Rec. 2020 and Rec. 709 by name, anything else sRGB.
ColorSpaceType detectColorSpace(ColorSpaceId fileColorSpace);
// The engine colour space a medium of that type is tagged with.
ColorSpaceId engineColorSpace(ColorSpaceType type);

// Domain of the errors below: the description is what the editor's alert shows.
inline constexpr const char* kEditorMediaErrorDomain = "Velisto.EditorMediaError";
enum class EditorMediaErrorCode { photoUnreadable = 1, photoUndecodable, videoUnreadable, videoFailed };

Expected<EditorStill> loadEditorStill(const std::filesystem::path& url);

} // namespace velisto
