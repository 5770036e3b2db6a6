#pragma once

#include "GradingTools/Values/OptionEnums.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <string_view>

namespace velisto {

// The "reason" of a "media_import_failed" event: the app error's kind
// ("invalid_lut", "copy_failed", ...), "out_of_space_os" for a file error of
// a full disk, "cancelled" for a cancelled operation, otherwise "other".
std::string_view importFailureReason(const Error& error);

// Whether an import failed on what the user chose (a file that is not a LUT
// or not a photo, a LUT already there, a source that has gone) rather than on
// the app or the machine (a failed copy, a full disk, a failed render). The
// first is an expected outcome the alert explains; the second is an error.
bool importFailedOnTheChoice(const Error& error);

// What analytics and crash reports receive of an import failure: domain,
// code and reason, with the description and detail (which can name files and
// folders) replaced by a placeholder.
inline constexpr std::string_view kRedactedDescription = "<redacted>";
Error redactedImportError(const Error& error);

// An image offered as a LUT, before the user chooses its layout: some layout
// (Hald CLUT, tiles, strips) fits its shape. Fails with invalidLUT.
Expected<void> checkImageLutShape(int width, int height);
// The same for a file: it must decode as an image.
Expected<void> checkImageLutFile(const std::filesystem::path& file);
// After the choice: the chosen type (Square or Horizontal) fits the picture,
// with the layout and size a "LUT_<CODE>_... <N>" file name states.
Expected<void> checkImageLutChoice(LUTType type, int width, int height, std::string_view fileName);

} // namespace velisto
