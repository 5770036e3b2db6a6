#pragma once

#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/Media/VideoFrameReader.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>

namespace velisto {

struct ImageGeneratorOptions {
    PixelFormat format = PixelFormat::RGBA8;
    // Exact: the frame shown at the requested time (decodes from the key frame
    // before it). Otherwise the nearest key frame, which is faster.
    SeekTolerance tolerance = SeekTolerance::exact();
    bool appliesPreferredTrackTransform = true; // upright frames
    int maximumWidth = 0;                       // fit into this box (0 = full size)
    int maximumHeight = 0;
    int threadCount = 1;

    bool operator==(const ImageGeneratorOptions&) const = default;
};

struct GeneratedImage {
    PixelBuffer image;
    double actualTime = 0; // presentation time of the frame returned
};

// Still frames and thumbnails of a video at given times. Keeps its decoder
// open between requests. Not thread-safe: one owner at a time; blocking.
class ImageGenerator {
public:
    static Expected<ImageGenerator> open(const std::filesystem::path& path,
                                         ImageGeneratorOptions options = {});

    ImageGenerator(ImageGenerator&&) noexcept;
    ImageGenerator& operator=(ImageGenerator&&) noexcept;
    ~ImageGenerator();

    // The frame at `seconds`; times past the end give the last frame. Fails
    // for negative or non-finite times and for files whose frames are missing.
    Expected<GeneratedImage> copyImage(double seconds);

private:
    explicit ImageGenerator(std::unique_ptr<VideoFrameReader> reader);
    std::unique_ptr<VideoFrameReader> m_reader;
    SeekTolerance m_tolerance;
};

// One-shot form: opens the file, takes one frame, closes it.
Expected<GeneratedImage> copyStillFrame(const std::filesystem::path& path, double seconds,
                                        ImageGeneratorOptions options = {});

} // namespace velisto
