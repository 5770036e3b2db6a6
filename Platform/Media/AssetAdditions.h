#pragma once

// Two stateless helpers on video files: a thumbnail with one retry, and the
// information line the editor logs for each video it loads.

#include "Platform/ImageCore/PixelBuffer.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// Yields the upright still frame at a time in seconds (ImageGenerator's
// copyImage, or a fake in tests). Called on the thumbnail worker only.
using StillFrameSource = std::function<Expected<PixelBuffer>(double seconds)>;

using ThumbnailCompletion = std::function<void(std::optional<PixelBuffer>)>;

// Returns at once; `completion` runs exactly once, later, on a worker thread
// (callers that touch interface state post to the main thread). A request at
// 0 s that yields no frame is retried once at 0.2 s; failures log warnings
// "Thumbnail generation failed: " and the error (the retry's first, then
// the first attempt's), and complete with none.
void generateThumbnail(StillFrameSource source, double seconds, ThumbnailCompletion completion);
// The same on a video file, through an ImageGenerator with the track's
// transform applied and no size limit.
void generateThumbnail(const std::filesystem::path& video, double seconds, ThumbnailCompletion completion);

// The texts logVideoMetadata() writes: "Video loaded:", the stored size,
// duration, nominal frame rate, the codec's four-character tag, the pixel
// format, bit depth and colour tags where the stream has them, and
// "HDR: true|false". A file without a video track gives the one text
// "Video metadata: No video track found". Blocking.
std::vector<std::string> videoMetadataLines(const std::filesystem::path& video);
// The list's textual form: each text in double quotes, ", " between, in brackets.
std::string describeLines(const std::vector<std::string>& lines);
// Logs videoMetadataLines() at info level (the missing track at warning
// level). Blocking: run it on a worker. Never fails.
void logVideoMetadata(const std::filesystem::path& video);

} // namespace velisto
