/*
 * Fetches media from file addresses and from picked items, and checks the local copy, its type,
 * its thumbnail and the error for each kind of refusal. Successful results land in the tmp folder
 * of the test home while the source stays where it was. The failures fall into distinct stages,
 * each with its own description: the transfer, the thumbnail made from the fetched file, and the
 * picked item itself.
 */
#include "Services/Media/MediaDownloader.h"

#include "MediaTestSupport.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "TuCommon/FileUtils.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Downloader = MediaDownloader;

// Adds the scheme only and escapes nothing, so a name with a space has to be written with %20 by
// the caller.
std::string fileURL(const fs::path& path) {
    return "file://" + path.string();
}

TEST(MediaDownloader, FetchesFileAddressesIntoTheTemporaryFolder) {
    const fs::path dir = test::makeTempDir("download");
    const fs::path photo = test::writeStill(dir / "picture one.jpg", 30, 20);
    const fs::path clip = test::writeClip(dir / "clip.mov", {.width = 64, .height = 48});
    const Downloader downloader;

    auto image =
        downloader.download("file://" + (dir / "picture%20one.jpg").string(), Downloader::MediaType::photo);
    ASSERT_TRUE(image) << image.error().description;
    // The %20 of the address is decoded, so the local file has a real space in its name.
    EXPECT_EQ(image->localURL, test::testHome() / "tmp" / "picture one.jpg");
    EXPECT_EQ(image->fileExtension, "jpg");
    EXPECT_EQ(image->id.size(), 36u);
    // The copy is byte for byte; the photo is not encoded again on the way.
    EXPECT_EQ(*readWholeFile(image->localURL), *readWholeFile(photo));
    EXPECT_LE(std::max(image->thumbnail->extent().width, image->thumbnail->extent().height), 800);

    auto video = downloader.download(fileURL(clip), Downloader::MediaType::video);
    ASSERT_TRUE(video) << video.error().description;
    EXPECT_EQ(video->mediaType, Downloader::MediaType::video);
    // The thumbnail keeps the clip's width of 64: small media are not enlarged towards the limit
    // of 800.
    EXPECT_EQ(video->thumbnail->extent().width, 64);
    EXPECT_TRUE(fileExists(clip)); // a download never moves its source
}

TEST(MediaDownloader, RefusesOtherAddressesOversizedBodiesAndBadNames) {
    const fs::path dir = test::makeTempDir("refuse");
    const fs::path photo = test::writeStill(dir / "photo.jpg", 30, 20);
    for (const char* address : {"ftp://example.invalid/a.jpg", "dict://example.invalid/a", "not an address",
                                "gopher://example.invalid/a.jpg"}) {
        auto refused = Downloader().download(address, Downloader::MediaType::photo);
        ASSERT_FALSE(refused) << address;
        EXPECT_EQ(refused.error().code, static_cast<int>(Downloader::DownloaderError::downloadFailed));
        EXPECT_EQ(refused.error().description, "Failed to download the media.");
    }
    // Even a 30x20 JPEG is larger than a limit of 100 bytes, and going over it is reported like
    // any other failed download.
    auto tooLarge = Downloader(100).download(fileURL(photo), Downloader::MediaType::photo);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.error().code, static_cast<int>(Downloader::DownloaderError::downloadFailed));
    auto missing = Downloader().download(fileURL(dir / "missing.jpg"), Downloader::MediaType::photo);
    ASSERT_FALSE(missing);

    // A remote name that would leave the folder stays one name inside it.
    auto sneaky = Downloader().download(fileURL(photo) + "?x=/../../etc", Downloader::MediaType::photo);
    ASSERT_TRUE(sneaky) << sneaky.error().description;
    // The slashes and dots in the query must not turn into folders, so the parent has to be tmp
    // itself.
    EXPECT_EQ(sneaky->localURL.parent_path(), test::testHome() / "tmp");

    std::ofstream(dir / "text.txt") << "text";
    auto notAnImage = Downloader().download(fileURL(dir / "text.txt"), Downloader::MediaType::photo);
    ASSERT_FALSE(notAnImage);
    // The transfer succeeds here. It is the decoding of text as a photo that fails, hence a
    // different message from the refusals above.
    EXPECT_EQ(notAnImage.error().description, "Failed to generate a thumbnail.");
}

TEST(MediaDownloader, LoadsPickedItems) {
    const fs::path dir = test::makeTempDir("providers");
    PhotoLibrary library(dir / "Library");
    fs::create_directories(library.folder());
    // The still and the clip share the name LIVE. Loading the asset taken below gives the photo
    // half, with the extension jpg.
    test::writeStill(library.folder() / "LIVE.jpg", 16, 16);
    test::writeClip(library.folder() / "LIVE.mov");
    const PhotoAsset live = library.allAssets()->front();
    const Downloader downloader;

    auto still = downloader.load(**ItemProvider::forAsset(library, live));
    ASSERT_TRUE(still) << still.error().description;
    EXPECT_EQ(still->mediaType, Downloader::MediaType::photo);
    EXPECT_EQ(still->fileExtension, "jpg");
    // Loading works on a copy, so the library keeps its original.
    EXPECT_TRUE(fileExists(library.folder() / "LIVE.jpg"));

    auto clip = downloader.load(*ItemProvider::forFile(test::writeClip(dir / "clip.mp4")));
    ASSERT_TRUE(clip) << clip.error().description;
    EXPECT_EQ(clip->mediaType, Downloader::MediaType::video);
    EXPECT_EQ(clip->localURL, test::testHome() / "tmp" / "clip.mp4");

    // With no extension and one character of content, nothing marks this file as a photo or a
    // video.
    std::ofstream(dir / "blob") << "?";
    auto invalid = downloader.load(*ItemProvider::forFile(dir / "blob"));
    ASSERT_FALSE(invalid);
    EXPECT_EQ(invalid.error().description, "The provided item is invalid.");
}

} // namespace
} // namespace velisto
