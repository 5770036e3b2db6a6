/*
 * Checks how files and extensions are mapped to type identifiers and how those types nest.
 * Detection is tested on small files that hold just enough leading bytes to be recognised. The
 * table tests then cover lookup by extension, conformance between types, and the extension lists
 * gathered from that conformance. These views have to agree: an extension listed below the movie
 * type must also be found when looked up as a movie.
 */
#include "ImageTestSupport.h"

#include "Platform/ImageIO/ImageFileType.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velisto {

namespace {

TEST(TypeIdentifier, NamesEachFormat) {
    EXPECT_EQ(typeIdentifier(ImageFileFormat::JPEG), "public.jpeg");
    EXPECT_EQ(typeIdentifier(ImageFileFormat::PNG), "public.png");
    EXPECT_EQ(typeIdentifier(ImageFileFormat::TIFF), "public.tiff");
    EXPECT_EQ(typeIdentifier(ImageFileFormat::HEIC), "public.heic");
    EXPECT_EQ(typeIdentifier(ImageFileFormat::CameraRaw), "public.camera-raw-image");
}

TEST(TypeIdentifier, RawFamilyConformsToRawImage) {
    for (const char* id : {"public.camera-raw-image", "com.canon.cr2-raw-image", "com.nikon.raw-image",
                           "com.adobe.raw-image", "com.sony.arw-raw-image"})
        EXPECT_TRUE(isRawImageType(id)) << id;
    // The empty identifier and an unknown one that merely ends in "raw" must both be refused, so a
    // likely-looking name is not enough.
    for (const char* id : {"public.jpeg", "public.heic", "public.tiff", "", "com.example.raw"})
        EXPECT_FALSE(isRawImageType(id)) << id;
}

struct SniffCase {
    const char* fileName;
    std::string bytes;
    std::optional<std::string> identifier; // none: not an image
};

// Builds the box that opens an ISO media file: a four-byte big-endian size, "ftyp", the major
// brand, a zero minor version and the compatible brands. The 16 zero bytes at the end lie outside
// the box and stand for whatever follows it.
std::string ftyp(const std::string& major, const std::string& compatible) {
    const std::string body = major + std::string(4, '\0') + compatible;
    // Only the lowest size byte is filled in, so the brands must stay short. For "heic" with
    // "mif1heic" the body is 4 + 4 + 8 = 16 bytes and the size 24.
    const auto size = static_cast<char>(8 + body.size());
    return std::string{'\0', '\0', '\0', size} + "ftyp" + body + std::string(16, '\0');
}

TEST(DetectImageFileType, ReadsTheLeadingBytesNotTheName) {
    // The length is given because the bytes contain zeros; built from the literal alone, the
    // string would end after "II*".
    const std::string tiff("II*\0\x08\0\0\0", 8);
    // A JPEG named .png is still a JPEG, but the name does count for TIFF bytes: the same eight
    // bytes are a TIFF as .tif and a camera's RAW type as .CR2, .nef or .dng. In the ftyp cases a
    // "mif1" major brand passes as HEIC when "heic" is among the compatible ones, while AVIF
    // brands give no type even under a .heic name.
    const SniffCase cases[] = {
        {"a.png", "\xFF\xD8\xFF\xE0 rest", "public.jpeg"},
        {"b.jpg", std::string("\x89PNG\r\n\x1A\n", 8) + "rest", "public.png"},
        {"c.tif", tiff, "public.tiff"},
        {"d.TIFF", std::string("MM\0*\0\0\0\x08", 8), "public.tiff"},
        {"e.CR2", tiff, "com.canon.cr2-raw-image"},
        {"f.nef", tiff, "com.nikon.raw-image"},
        {"g.dng", tiff, "com.adobe.raw-image"},
        {"h.heic", ftyp("heic", "mif1heic"), "public.heic"},
        {"i.bin", ftyp("mif1", "mif1heic"), "public.heic"},
        {"j.heic", ftyp("avif", "mif1avif"), std::nullopt},
        {"k.cr3", ftyp("crx ", "crx isom"), "com.canon.cr3-raw-image"},
        {"l.raf", "FUJIFILMCCD-RAW 0201", "com.fuji.raw-image"},
        {"m.jpg", "GIF89a", std::nullopt},
    };
    const auto dir = test::makeTempDir("sniff");
    for (const auto& c : cases) {
        test::writeBytes(dir / c.fileName, c.bytes);
        const auto type = detectImageFileType(dir / c.fileName);
        if (c.identifier) {
            // Has to stop the test on failure, since the next line dereferences the result.
            ASSERT_TRUE(type) << c.fileName;
            EXPECT_EQ(type->identifier, *c.identifier) << c.fileName;
        } else {
            EXPECT_FALSE(type) << c.fileName;
        }
    }
}

} // namespace

// The one type table: extensions to types, and which types lie below which.
TEST(TypeTable, ExtensionsAndConformance) {
    // Upper and lower case are mixed on purpose, as the lookup must ignore case. No extension and
    // an unknown one both give no type.
    const std::pair<const char*, std::optional<std::string>> extensions[] = {
        {"JPG", "public.jpeg"},       {"jpeg", "public.jpeg"},
        {"png", "public.png"},        {"tif", "public.tiff"},
        {"HEIC", "public.heic"},      {"mov", "com.apple.quicktime-movie"},
        {"MP4", "public.mpeg-4"},     {"m4v", "com.apple.m4v-video"},
        {"avi", "public.avi"},        {"cr2", "com.canon.cr2-raw-image"},
        {"txt", "public.plain-text"}, {"", std::nullopt},
        {"xyz", std::nullopt},
    };
    for (const auto& [ext, type] : extensions)
        EXPECT_EQ(typeIdentifierForExtension(ext), type) << ext;
    // The second argument narrows the lookup to types below it: "txt" is a known extension, but
    // its type is not an image.
    EXPECT_FALSE(typeIdentifierForExtension("txt", UTType::image));
    EXPECT_EQ(typeIdentifierForExtension("mov", UTType::movie), "com.apple.quicktime-movie");

    // Conformance runs upwards only and across several levels, so HEIC is data as well as an
    // image. Video lies below movie, yet a QuickTime movie is not a video. An unknown type
    // conforms to itself and to nothing else, not even to data.
    const std::tuple<std::string_view, std::string_view, bool> conformance[] = {
        {UTType::jpeg, UTType::image, true},
        {UTType::heic, UTType::data, true},
        {"com.canon.cr2-raw-image", UTType::image, true},
        {UTType::m4vVideo, UTType::movie, true},
        {UTType::avi, UTType::movie, true},
        {UTType::mpeg4Movie, UTType::data, true},
        {UTType::quickTimeMovie, UTType::video, false},
        {UTType::video, UTType::movie, true},
        {UTType::movie, UTType::image, false},
        {UTType::plainText, UTType::data, true},
        {"com.example.unknown", UTType::data, false},
        {"com.example.unknown", "com.example.unknown", true},
    };
    for (const auto& [type, parent, expected] : conformance)
        EXPECT_EQ(typeConforms(type, parent), expected) << type << " in " << parent;
    EXPECT_EQ(preferredExtension(UTType::jpeg), "jpg");
    EXPECT_EQ(preferredExtension(UTType::quickTimeMovie), "mov");
    // A general type such as movie has no extension of its own, unlike the concrete formats above.
    EXPECT_FALSE(preferredExtension(UTType::movie));
    EXPECT_TRUE(isKnownType(UTType::heic));
    EXPECT_FALSE(isKnownType("com.example.unknown"));
}

// What the file dialogs offer: every extension below a type, once each,
// RAW ones included for images, none of another branch.
TEST(ImageFileType, ExtensionsBelowAType) {
    const auto images = extensionsConformingTo(UTType::image);
    const auto movies = extensionsConformingTo(UTType::movie);
    const auto has = [](const std::vector<std::string>& list, std::string_view ext) {
        // Comparing with exactly one catches a missing extension and a repeated one alike.
        return std::ranges::count(list, ext) == 1;
    };
    for (const char* ext : {"jpg", "jpeg", "png", "tif", "heic", "heif", "dng", "cr2", "nef"})
        EXPECT_TRUE(has(images, ext)) << ext;
    for (const char* ext :
         {"mov", "mp4", "m4v", "avi", "mkv", "webm", "mts", "m2ts", "mpg", "3gp", "wmv", "ogv"}) {
        EXPECT_TRUE(has(movies, ext)) << ext;
        // The reverse direction: what the list offers must also resolve to a type below movie.
        EXPECT_EQ(typeIdentifierForExtension(ext, UTType::movie).has_value(), true) << ext;
    }
    EXPECT_FALSE(has(images, "mov"));
    EXPECT_FALSE(has(movies, "jpg"));
    EXPECT_FALSE(has(movies, "txt"));
    // The whole vector is compared, so order matters too; "jpg", the preferred extension, comes
    // first.
    EXPECT_EQ(extensionsConformingTo(UTType::jpeg), (std::vector<std::string>{"jpg", "jpeg", "jpe"}));
}

} // namespace velisto
