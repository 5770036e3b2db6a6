/*
 * Takes single pictures out of a video by seeking a frame reader and decoding one frame. Opening
 * translates the caller's options into reader options and keeps the open reader for later
 * requests; each request then seeks, reads and hands over the frame with its own time. Errors of
 * the reader are passed on.
 */
#include "Platform/Media/ImageGenerator.h"

#include "Platform/Media/MediaError.h"

#include <cmath>

namespace velisto {

Expected<ImageGenerator> ImageGenerator::open(const std::filesystem::path& path,
                                              ImageGeneratorOptions options) {
    VideoReaderOptions reader;
    reader.format = options.format;
    reader.orientation =
        options.appliesPreferredTrackTransform ? FrameOrientation::Upright : FrameOrientation::AsStored;
    reader.maximumWidth = options.maximumWidth;
    reader.maximumHeight = options.maximumHeight;
    reader.threadCount = options.threadCount;
    auto opened = VideoFrameReader::open(path, reader);
    if (!opened)
        return std::unexpected(opened.error());
    ImageGenerator generator(std::make_unique<VideoFrameReader>(std::move(*opened)));
    // The tolerance is no reader option; it is kept here and given to every seek.
    generator.m_tolerance = options.tolerance;
    return generator;
}

ImageGenerator::ImageGenerator(std::unique_ptr<VideoFrameReader> reader) : m_reader(std::move(reader)) {}
ImageGenerator::ImageGenerator(ImageGenerator&&) noexcept = default;
ImageGenerator& ImageGenerator::operator=(ImageGenerator&&) noexcept = default;
ImageGenerator::~ImageGenerator() = default;

Expected<GeneratedImage> ImageGenerator::copyImage(double seconds) {
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(seconds) || seconds < 0)
        return mediaError(MediaErrorCode::InvalidSettings, "The requested time is not valid.",
                          "image at " + std::to_string(seconds) + " s");
    if (auto rc = m_reader->seek(seconds, m_tolerance); !rc)
        return std::unexpected(rc.error());
    auto frame = m_reader->readFrame();
    if (!frame)
        return std::unexpected(frame.error());
    // The result has two layers: an error was handled above, while an empty optional means that
    // reading went well but gave no frame.
    if (!*frame)
        return mediaError(MediaErrorCode::DecodeFailed, "No picture could be made from this video.",
                          "no frame decodable at " + std::to_string(seconds) + " s",
                          "The file may be damaged or incomplete.");
    return GeneratedImage{std::move((*frame)->buffer), (*frame)->time};
}

Expected<GeneratedImage> copyStillFrame(const std::filesystem::path& path, double seconds,
                                        ImageGeneratorOptions options) {
    // Each call opens the file anew, so a series of pictures from one video is better taken
    // through a single ImageGenerator.
    auto generator = ImageGenerator::open(path, options);
    if (!generator)
        return std::unexpected(generator.error());
    return generator->copyImage(seconds);
}

} // namespace velisto
