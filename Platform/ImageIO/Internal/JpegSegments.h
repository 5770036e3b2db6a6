#pragma once

#include <cstdint>
#include <functional>
#include <istream>

namespace velisto::imageio {

// One header segment of a JPEG: its marker type and where its body (the
// bytes after the two length bytes) lies in the file. The body may reach
// past the end of a file that was cut short.
struct JpegSegment {
    int type = 0;
    std::uint64_t bodyAt = 0;
    std::uint32_t bodySize = 0;
};

// Calls `visit` for every header segment after the start-of-image marker up
// to the first scan or the end of the image, walked as libjpeg walks them
// (so that a check sees the segments the decoder will read): bytes that are
// no marker are passed over, as are fill bytes (0xFF) and stuffed zeros;
// restart markers, TEM and lengths too short to count themselves are no
// segments. The walk stops when `visit` returns false. `visit` may read and
// seek the stream; the walk seeks past the segment itself.
void forEachJpegSegment(std::istream& file, const std::function<bool(const JpegSegment&)>& visit);

} // namespace velisto::imageio
