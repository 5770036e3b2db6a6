#pragma once

// FFmpeg's lut3d filter (libavfilter, in-process) over RGBA 16-bit frames,
// trilinear, slice-threaded over `threads` threads. FFmpeg headers stay in
// the .cpp.

#include "Platform/ImageCore/PixelBuffer.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>

namespace velisto::bench {

class FfmpegLut3d {
public:
    // `cubeFile` is a .cube file; frames are width x height RGBA16.
    static Expected<std::unique_ptr<FfmpegLut3d>> make(const std::filesystem::path& cubeFile, int width,
                                                       int height, int threads);
    ~FfmpegLut3d();

    // The frame to filter (RGBA16 of the frame size), copied once.
    void setSource(const PixelBuffer& source);
    // One pass of the filter over the source frame (the timed part).
    Expected<void> run();
    // The last result, into an RGBA16 buffer of the frame size.
    void copyResult(PixelBuffer& destination) const;

    struct Impl;
    explicit FfmpegLut3d(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace velisto::bench
