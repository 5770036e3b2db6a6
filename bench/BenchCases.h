#pragma once

// The measured cases of velisto_bench, shared by the Google Benchmark
// registrations and the --compare report. One 4032 x 3024 RGBA16 sRGB
// picture and one 33-point cube, made once.

#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/PixelBuffer.h"
#include "Platform/ImageCore/RenderContext.h"
#include "TuCommon/Error.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

namespace velisto::bench {

inline constexpr int kWidth = 4032;
inline constexpr int kHeight = 3024;
inline constexpr int kCubeSize = 33;

const std::shared_ptr<const PixelBuffer>& sourcePicture();
// The same picture drawn at another size (the same content over the frame).
std::shared_ptr<const PixelBuffer> makePicture(int width, int height);
// RGBA floats, red fastest.
const std::vector<float>& cubeData();
// The same cube as a .cube file (written once, under the system temp folder).
const std::filesystem::path& cubeFile();
// sourcePicture() written to `file` as a camera's JPEG, its folder made: a
// photo for a bench to open as a user would.
Expected<void> writeSourcePhoto(const std::filesystem::path& file);

PixelBuffer makeDestination();

// The cube of cubeData() as it is, over the domain -0.1..1.1 (the table
// unchanged, so only the lookup's cost differs), or after a per-channel 1D
// shaper of 4096 entries.
enum class LutVariant { Plain, Domain, Shaper };

ImagePtr lutRecipe(LutVariant variant = LutVariant::Plain);
// The cube of cubeData() over `image`, applied in `colorSpace`'s encoding.
ImagePtr withLut(ImagePtr image, ColorSpaceId colorSpace = ColorSpaceId::SRGB,
                 LutVariant variant = LutVariant::Plain);
// The eight per-pixel filters of fusedChainRecipe() over `image`.
ImagePtr withFusedChain(ImagePtr image);
ImagePtr fusedChainRecipe();
ImagePtr blurRecipe();

// Renders `recipe` over the picture's extent into `destination` (RGBA16 sRGB).
void renderInto(RenderContext& context, const ImagePtr& recipe, PixelBuffer& destination);
// One parallel read and one write of the picture: the memory floor.
void memoryBaseline(PixelBuffer& destination);

// Decode -> LUT grade -> HEVC encode of a 1080p clip through the export
// session alone (veryfast, 8 Mbit/s, no sound, both sides' threads left to
// the encoder) against the ffmpeg command doing the same; prints its compare
// line and returns the ratio (MediaBench.cpp). The export sheet's own run
// (its composition, preset and sound) is not what this measures.
double compareVideoExportHevc(std::ostream& out);

// Decode and typical grade of a 1080p clip at preview size against ffmpeg
// decoding and scaling it; prints its compare line (PlaybackBench.cpp).
double comparePlaybackPreview(std::ostream& out);

// A 2 s slider drag over a graded 4032 x 3024 photo through the editor's
// media view model and preview view; prints its compare line
// (SliderDragBench.cpp).
void compareSliderDrag(std::ostream& out);
// Prints "compare masked-grade-preview" and "compare masked-grade-split-toggle".
void compareMaskedGrade(std::ostream& out);

// The video export sheet's run of a graded 10 s 1080p clip with sound
// against the ffmpeg command line, per codec: "export-hevc-sheet",
// "export-h264-sheet", "export-prores-sheet" (ExportSheetBench.cpp).
void compareExportSheets(std::ostream& out);

// Peak memory of a 48-megapixel render with a blur, measured in a child
// process; prints its compare and info lines (MemoryBench.cpp).
void compareRender48mpMemory(std::ostream& out);
// The child's side: velisto_bench --render-48mp-child.
bool isRender48mpChild(int argc, char** argv);
int runRender48mpChild();

// The HSL count and the four scopes of a 2160 x 1440 preview buffer and the
// smart crop of the picture, against the memory floor (ScopeBench.cpp).
void compareMeasurements(std::ostream& out);

// JPEG and HEIC encode and decode times of the picture; info lines
// (ImageFileBench.cpp).
void reportImageFiles(std::ostream& out);

// A 24 MP PNG decoded by the app against libpng through OpenImageIO;
// a compare line (ImageFileBench.cpp).
void comparePngDecode(std::ostream& out);

// Peak memory of the thumbnail of a 14000 x 14000 16-bit PNG beside a full
// decode's, each in a forked child; compare and info lines
// (ThumbnailMemoryBench.cpp).
void compareHugePngThumbnailMemory(std::ostream& out);

} // namespace velisto::bench
