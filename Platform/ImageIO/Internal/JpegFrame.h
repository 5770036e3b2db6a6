#pragma once

#include "TuCommon/Error.h"

#include <filesystem>

namespace velisto::imageio {

// A Huffman-coded JPEG (baseline, extended or progressive) spends at least
// one bit on every 8 x 8 block of its first component, so a file shorter
// than that cannot hold the picture its frame header declares: it was cut
// short or its header is false. libjpeg would decode such a file to the end
// regardless, seconds for a large declared size, filling in what is
// missing. Fails with CorruptFile for such a file, before any decoding;
// passes files it cannot follow (the decoder reports those itself).
Expected<void> checkJpegHoldsItsFrame(const std::filesystem::path& path);

} // namespace velisto::imageio
