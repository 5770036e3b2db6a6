/*
 * Fetches one exact, upright frame from a video file through copyStillFrame. A missing item and a
 * frame without a size become StillImageErrors, while a decoder's own error passes through.
 */
#include "Features/VideoDetails/Export/StillFrameCapture.h"

#include "Platform/Media/ImageGenerator.h"

namespace velisto {

Error makeStillImageError(StillImageError kind) {
    const char* description = kind == StillImageError::assetNotFound
                                  ? "There is no video to take a still from."
                                  : "The still could not be made.";
    // The error's code is the enumerator's number, 1 or 2, so reordering StillImageError changes
    // the codes.
    return Error{kStillImageErrorDomain, static_cast<int>(kind), description};
}

Expected<PixelBuffer> captureStillImage(const std::optional<std::filesystem::path>& item, double seconds) {
    if (!item || item->empty())
        return std::unexpected(makeStillImageError(StillImageError::assetNotFound));
    ImageGeneratorOptions options;
    options.tolerance = SeekTolerance::exact();
    options.appliesPreferredTrackTransform = true;
    auto frame = copyStillFrame(*item, seconds, options);
    if (!frame)
        return std::unexpected(frame.error());
    // A decoder can report success with an empty picture; a width or height of 0 ends here.
    if (frame->image.width() <= 0 || frame->image.height() <= 0)
        return std::unexpected(makeStillImageError(StillImageError::imageGenerationFailed));
    return std::move(frame->image);
}

} // namespace velisto
