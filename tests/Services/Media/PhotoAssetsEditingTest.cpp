/*
 * Checks how edited pictures go back over their library originals, from the geometry helpers up to
 * the whole edit. Small striped images are built in memory, passed through fitImage or
 * loadStillImage, rendered to RGBA8 and compared at chosen pixels, so a wrong scale or rotation
 * shows up as a wrong colour. The fixture tests then add real files to a temporary library, call
 * editOriginals and fetch the asset again to see what was stored. Authorization is static state
 * shared between tests, so the fixture sets it before each one.
 */
#include "Services/Media/PhotoAssetsService.h"

#include "MediaTestSupport.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Uuid.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Kind = PhotoAssetsServiceError;

// Columns of colours, left to right, each `columnWidth` wide.
PixelBuffer stripes(const std::vector<std::array<int, 3>>& colours, int columnWidth, int height) {
    // The width is an exact multiple of columnWidth, which keeps the colour index below in range.
    PixelBuffer buffer =
        *PixelBuffer::make(PixelFormat::RGBA8, columnWidth * static_cast<int>(colours.size()), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < buffer.width(); ++x) {
            auto* p = buffer.row<std::uint8_t>(y) + 4 * x;
            // Integer division picks the column: with columnWidth 2, x from 0 to 5 gives 0, 0, 1,
            // 1, 2, 2.
            const auto& c = colours[static_cast<std::size_t>(x / columnWidth)];
            p[0] = static_cast<std::uint8_t>(c[0]);
            p[1] = static_cast<std::uint8_t>(c[1]);
            p[2] = static_cast<std::uint8_t>(c[2]);
            p[3] = 255;
        }
    return buffer;
}

ImagePtr imageOf(PixelBuffer buffer) {
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)));
}

PixelBuffer render(const ImagePtr& image) {
    // One context serves every call. The render covers the image's own extent, so buffer
    // coordinates start at 0 even when the extent does not: a picture at (10, 20) still has its
    // corner at pixel (0, 0).
    static RenderContext context;
    return *context.render(image, image->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB);
}

std::array<int, 3> pixel(const PixelBuffer& buffer, int x, int y) {
    const auto* p = buffer.row<std::uint8_t>(y) + 4 * x;
    return {p[0], p[1], p[2]};
}

// Compares channel by channel and allows a difference of up to 40, which leaves room for
// resampling and lossy encoding. 215 passes for 255 and 214 does not; the pure colours below
// differ by 255 in two channels, so they cannot be confused.
bool near(std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 40)
            return false;
    return true;
}

constexpr std::array<int, 3> kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

TEST(FitImage, StretchesEachAxisOntoTheTarget) {
    // 6 x 2 in three columns of 2: every column survives, whatever the aspect.
    const ImagePtr wide = imageOf(stripes({kRed, kGreen, kBlue}, 2, 2));
    // The source is 6 x 2. A 3 x 3 target scales it by 0.5 across and 1.5 down, leaving columns 1
    // wide; a 12 x 4 target scales by 2 both ways, giving columns 4 wide. Cropping to keep the
    // aspect would lose an outer colour.
    const struct {
        Rect target;
        int columnWidth; // of each colour in the fitted picture
    } cases[] = {
        {Rect{0, 0, 3, 3}, 1},    // squeezed across, stretched down
        {Rect{0, 0, 3, 6}, 1},    // portrait
        {Rect{10, 20, 12, 4}, 4}, // same aspect, off the origin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.target.width << " x " << c.target.height << " at " << c.target.x);
        const ImagePtr fitted = PhotoAssetsService::fitImage(wide, c.target);
        // The whole rectangle is compared, so the picture must also move to the target's origin.
        EXPECT_EQ(fitted->extent(), c.target);
        const PixelBuffer out = render(fitted);
        ASSERT_EQ(out.width(), static_cast<int>(c.target.width));
        // Along the middle row, clear of the edges' sampling.
        const int middle = out.height() / 2;
        for (int column = 0; column < 3; ++column) {
            const auto colour = std::array{kRed, kGreen, kBlue}[static_cast<std::size_t>(column)];
            // The middle of the column: width 4 samples x at 2, 6 and 10, width 1 samples 0, 1 and
            // 2.
            const int x = column * c.columnWidth + c.columnWidth / 2;
            EXPECT_TRUE(near(pixel(out, x, middle), colour)) << "column " << column;
        }
    }

    // Empty image or target: unchanged.
    EXPECT_EQ(PhotoAssetsService::fitImage(wide, Rect{}), wide);
    EXPECT_EQ(PhotoAssetsService::fitImage(Image::empty(), Rect{0, 0, 2, 2}), Image::empty());
}

TEST(LoadStillImage, TakesTheCandidateWhoseAspectMatches) {
    const fs::path dir = test::makeTempDir("still");
    // Stored landscape 4 x 2: red left, blue right.
    const fs::path file = dir / "export.png";
    ASSERT_TRUE(writeImage(stripes({kRed, kBlue}, 2, 2), file, {.format = ImageFileFormat::PNG}));

    // A portrait still (orientation 6, shown rotated a quarter clockwise):
    // the oriented export fits; red ends up on top.
    auto portrait = PhotoAssetsService::loadStillImage(file, 6, Rect{0, 0, 2, 4});
    ASSERT_TRUE(portrait);
    const PixelBuffer p = render(*portrait);
    ASSERT_EQ(p.width(), 2);
    ASSERT_EQ(p.height(), 4);
    // Turned a quarter clockwise, the 4 x 2 file becomes 2 x 4 and its left edge becomes the top:
    // red fills rows 0 and 1, blue rows 2 and 3. The two samples are opposite corners.
    EXPECT_TRUE(near(pixel(p, 0, 0), kRed));
    EXPECT_TRUE(near(pixel(p, 1, 3), kBlue));

    // A landscape still: as read wins, also on a tie (orientation 3 keeps the aspect).
    for (int orientation : {6, 3}) {
        // Orientation 6 would give 2 x 4, which does not match a 4 x 2 target. Orientation 3 gives
        // 4 x 2 again but with blue on the left, so red at (0, 0) shows that the unrotated reading
        // was chosen.
        auto landscape = PhotoAssetsService::loadStillImage(file, orientation, Rect{0, 0, 4, 2});
        ASSERT_TRUE(landscape);
        const PixelBuffer l = render(*landscape);
        EXPECT_TRUE(near(pixel(l, 0, 0), kRed)) << orientation;
        EXPECT_TRUE(near(pixel(l, 3, 1), kBlue)) << orientation;
    }
    auto unreadable = PhotoAssetsService::loadStillImage(dir / "missing.png", 1, Rect{0, 0, 4, 2});
    ASSERT_FALSE(unreadable);
    EXPECT_TRUE(isPhotoAssetsServiceError(unreadable.error(), Kind::unableToReadExportedPhoto));
}

TEST(AdjustmentData, HoldsExactlyTheAppAndTheEditTime) {
    const AdjustmentData data = PhotoAssetsService::makeAdjustmentData();
    EXPECT_EQ(data.formatIdentifier, PhotoAssetsService::adjustmentFormatIdentifier());
    EXPECT_TRUE(data.formatIdentifier.ends_with(".edit-original"));
    EXPECT_EQ(data.formatVersion, "1.0");
    const auto json = nlohmann::json::parse(data.data);
    ASSERT_TRUE(json.is_object());
    // Counting the keys makes any extra field in the stored JSON fail the test.
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json.at("app"), "Velisto");
    EXPECT_TRUE(parseIso8601(json.at("editedAt").get<std::string>()));
}

// A library in a fresh directory with read-write access granted. Tests change the access status as
// they go, and SetUp restores it for the next one.
class EditOriginalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhotoAuthorization::setPrompt({});
        PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::authorized);
    }
    // Adds one image in a single change and returns its identifier. Passing a motion file pairs a
    // video with the still, which makes the asset a Live Photo.
    std::string add(const fs::path& file, std::optional<fs::path> motion = std::nullopt) {
        auto ids = library.performChanges([&](PhotoLibraryChanges& c) {
            c.creationRequestForAsset(PhotoMediaType::image, file).pairedVideo = motion;
        });
        EXPECT_TRUE(ids);
        return ids->front();
    }
    // Reads the asset from the library at each call, so a copy taken before an edit does not
    // change with it. The outer dereference unwraps the result and the inner one the asset, so the
    // identifier must exist.
    PhotoAsset asset(const std::string& id) { return **library.fetchAsset(id); }

    fs::path dir = test::makeTempDir("edit-originals");
    PhotoLibrary library{dir / "Library"};
    PhotoAssetsService service{library};
};

TEST_F(EditOriginalsTest, ChecksComeInOrderAndNothingChangesOnFailure) {
    const std::string first = add(test::writeStill(dir / "one.jpg", 16, 16));
    const fs::path exported = test::writeStill(dir / "graded.jpg", 16, 16);

    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::denied);
    // Two identifiers against one file is wrong as well, so getting the access error shows that
    // access is checked before the counts.
    auto denied = service.editOriginals({first, first}, {exported});
    ASSERT_FALSE(denied);
    EXPECT_TRUE(isPhotoAssetsServiceError(denied.error(), Kind::photoLibraryReadWriteAccessDenied));

    // Limited access passes the access check, and the same arguments now reach the count check.
    PhotoAuthorization::setStatus(PhotoAccessLevel::readWrite, PhotoAuthorizationStatus::limited);
    PhotoAuthorization::setLimitedSelection({first});
    auto mismatch = service.editOriginals({first, first}, {exported});
    ASSERT_FALSE(mismatch);
    EXPECT_TRUE(isPhotoAssetsServiceError(mismatch.error(), Kind::assetMappingMismatch));

    // The counts match here, so the lookup is what fails. The valid asset comes first in the list,
    // and it must still have no edit afterwards.
    auto missing = service.editOriginals({first, makeUUIDString()}, {exported, exported});
    ASSERT_FALSE(missing);
    EXPECT_TRUE(isPhotoAssetsServiceError(missing.error(), Kind::assetNotFound));
    EXPECT_FALSE(asset(first).renderedFile);

    // Nothing to edit counts as success.
    EXPECT_TRUE(service.editOriginals({}, {}));
}

TEST_F(EditOriginalsTest, CopiesATakenTypeAndTranscodesAnotherWithItsMetadata) {
    const std::string a = add(test::writeStill(dir / "a.jpg", 32, 24));
    const std::string b = add(test::writeStill(dir / "b.jpg", 32, 24));
    const fs::path heic = test::writeStill(dir / "graded.heic", 32, 24);
    ImageMetadata metadata;
    metadata.dateTimeOriginal = "2022:02:02 10:00:00";
    metadata.gps = GpsLocation{40.5, -3.75, std::nullopt};
    const fs::path png = test::writeStill(dir / "graded.png", 32, 24, metadata);

    // Files pair with assets by index: a gets the HEIC, b the PNG.
    ASSERT_TRUE(service.editOriginals({a, b}, {heic, png}));
    const PhotoAsset editedA = asset(a);
    const PhotoAsset editedB = asset(b);
    ASSERT_TRUE(editedA.renderedFile && editedB.renderedFile);
    // Equal bytes prove that the HEIC was copied and not encoded again.
    EXPECT_EQ(*readWholeFile(*library.displayedURL(editedA)), *readWholeFile(heic));
    EXPECT_EQ(library.displayedURL(editedB)->extension(), ".jpg");
    auto transcoded = ImageSource::open(*library.displayedURL(editedB));
    ASSERT_TRUE(transcoded);
    EXPECT_EQ(transcoded->info().type.format, ImageFileFormat::JPEG);
    EXPECT_EQ(transcoded->info().metadata.dateTimeOriginal, "2022:02:02 10:00:00");
    ASSERT_TRUE(transcoded->info().metadata.gps);
    // A western longitude is negative, so this also checks that the sign survives the transcode.
    // The tolerance covers the rounding of EXIF fractions.
    EXPECT_NEAR(transcoded->info().metadata.gps->longitude, -3.75, 1e-4);
    // The originals stay for revert; each edit has its own adjustment data.
    EXPECT_TRUE(fileExists(*library.originalURL(editedA)));
    ASSERT_TRUE(editedA.adjustmentData && editedB.adjustmentData);
    EXPECT_EQ(editedA.adjustmentData->formatIdentifier, PhotoAssetsService::adjustmentFormatIdentifier());
    EXPECT_EQ(nlohmann::json::parse(editedA.adjustmentData->data).size(), 2u);

    // A second edit replaces the first; the original is the input again.
    ASSERT_TRUE(service.editOriginals({a}, {png}));
    // The new edit gets its own file name, and the earlier edit's file is removed from the edits
    // folder. editedA still holds the old name because it was fetched before this edit.
    EXPECT_NE(asset(a).renderedFile, editedA.renderedFile);
    EXPECT_FALSE(fileExists(library.folder() / PhotoLibrary::kEditsFolderName / *editedA.renderedFile));
}

TEST_F(EditOriginalsTest, ALivePhotoKeepsItsMotionWithEveryFrameGraded) {
    const fs::path still = test::writeStill(dir / "live.jpg", 64, 48);
    const fs::path motion = test::writeClip(dir / "live.mov", {.width = 64, .height = 48, .frames = 5});
    const std::string id = add(still, motion);
    ASSERT_TRUE(asset(id).isLivePhoto());
    const fs::path exported = dir / "graded.png";
    ASSERT_TRUE(
        writeImage(test::solidPixels(64, 48, 10, 200, 10), exported, {.format = ImageFileFormat::PNG}));

    ASSERT_TRUE(service.editOriginals({id}, {exported}));
    const PhotoAsset edited = asset(id);
    // An edited Live Photo needs both parts, a rendered still and a rendered video.
    ASSERT_TRUE(edited.renderedFile && edited.renderedVideoFile);
    auto video = library.displayedVideoURL(edited);
    // The first test is for a failed lookup, the second for an asset without a video.
    ASSERT_TRUE(video && *video);
    auto info = probeAsset(**video);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->hasVideo());
    EXPECT_EQ(info->videoTracks.front().width, 64);
    // The source clip has 5 frames, so none may be dropped or repeated while it is graded.
    EXPECT_EQ(info->videoTracks.front().frameCount, 5);
    auto frame = ImageSource::open(*library.displayedURL(edited))->decode();
    ASSERT_TRUE(frame);
    // The centre of the 64 x 48 still, compared with near because the stored edit need not keep
    // exact values.
    EXPECT_TRUE(near(pixel(*frame, 32, 24), {10, 200, 10}));
}

} // namespace
} // namespace velisto
