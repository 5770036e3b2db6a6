#include "ImageTestSupport.h"

#include "Platform/ImageIO/ImageIOError.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/ImageIO/Internal/JpegFrame.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <functional>

namespace velisto {

namespace {

std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

std::string pngChunk(const std::string& type, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

// A PNG that is all header: it claims a size and holds no pixels.
std::string pngClaiming(std::uint32_t width, std::uint32_t height, char bits = 8) {
    const std::string ihdr =
        be32(width) + be32(height) + std::string(1, bits) + std::string("\x06\x00\x00\x00", 4);
    return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", "xx") +
           pngChunk("IEND", "");
}

// A JPEG header (a quantisation table, frame and scan headers, no data)
// claiming a size; `beforeFrame` goes between the table and the frame.
std::string jpegClaiming(std::uint16_t width, std::uint16_t height, const std::string& beforeFrame = {}) {
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; };
    std::string sof = std::string("\xFF\xC0", 2) + u16(17) + "\x08" + u16(height) + u16(width) + "\x03";
    for (char id : {'\x01', '\x02', '\x03'})
        sof += std::string{id, '\x11', '\x00'};
    const std::string dqt =
        std::string("\xFF\xDB", 2) + u16(67) + std::string(1, '\0') + std::string(64, '\x01');
    std::string sos = std::string("\xFF\xDA", 2) + u16(12) + "\x03";
    for (char id : {'\x01', '\x02', '\x03'})
        sos += std::string{id, '\x00'};
    sos += std::string("\x00\x3F\x00", 3);
    return std::string("\xFF\xD8", 2) + dqt + beforeFrame + sof + sos + std::string(64, '\0') +
           std::string("\xFF\xD9", 2);
}

std::string validFile(ImageFileFormat format) {
    const auto path = test::makeTempDir("valid") / (std::string("v.") + std::string(fileExtension(format)));
    EXPECT_TRUE(writeImage(test::gradient(PixelFormat::RGBA8, 96, 64), path, {.format = format}));
    return test::readBytes(path);
}

std::string truncated(ImageFileFormat format) {
    const std::string bytes = validFile(format);
    return bytes.substr(0, bytes.size() / 2);
}

// A file of our own writer whose embedded profile's first text record (the
// description) claims 0x20000030 bytes: past the end of the profile.
std::string damagedProfile(ImageFileFormat format) {
    std::string bytes = validFile(format);
    const auto profile = bytes.find("acsp");
    const auto text = bytes.find("mluc", profile);
    EXPECT_NE(text, std::string::npos);
    bytes.replace(text + 20, 4, std::string("\x20\x00\x00\x30", 4));
    return bytes;
}

// A file of our own writer whose profile's copyright tag is renamed to a
// signature no library knows, its first text record's string put far past
// the profile: LittleCMS never reads such a tag, the file decoders do.
std::string privateTagProfile(ImageFileFormat format) {
    std::string bytes = validFile(format);
    const auto profile = bytes.find("acsp") - 36;
    const auto entry = bytes.find("cprt", profile + 128);
    EXPECT_LT(entry, profile + 1000);
    bytes.replace(entry, 4, "zq9x");
    std::size_t at = 0;
    for (int i = 4; i < 8; ++i)
        at = at << 8 | static_cast<unsigned char>(bytes[entry + i]);
    EXPECT_EQ(bytes.compare(profile + at, 4, "mluc"), 0);
    bytes.replace(profile + at + 24, 4, be32(0x20000030));
    return bytes;
}

// The JPEG above with `extra` put just before its profile's segment: fill
// bytes or stray bytes that libjpeg passes over to the segment's marker.
std::string privateTagProfileAfter(const std::string& extra) {
    std::string bytes = privateTagProfile(ImageFileFormat::JPEG);
    bytes.insert(bytes.find("ICC_PROFILE") - 4, extra);
    return bytes;
}

// Our writer's JPEG with a profile segment too short for its own header
// before its sound one.
std::string shortProfileSegment() {
    std::string bytes = validFile(ImageFileFormat::JPEG);
    bytes.insert(2, std::string("\xFF\xE2\x00\x0FICC_PROFILE\x00\x01", 17));
    return bytes;
}

// Our writer's JPEG cut off inside its colour profile's segment, as a write
// that ran out of disk space leaves it.
std::string profileCutShort() {
    const std::string bytes = validFile(ImageFileFormat::JPEG);
    const auto profile = bytes.find("ICC_PROFILE");
    EXPECT_NE(profile, std::string::npos);
    return bytes.substr(0, profile + 14 + 200);
}

std::string box(const std::string& type, const std::string& payload) {
    return be32(static_cast<std::uint32_t>(8 + payload.size())) + type + payload;
}

std::string fullBox(const std::string& type, std::uint8_t flags, const std::string& payload) {
    return box(type, be32(flags) + payload);
}

std::string be16(std::uint16_t v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A HEIC of a few hundred bytes whose primary image is a grid declared
// (ispe) 64 x 64, while its grid descriptor asks for `side` x `side` pixels;
// the one tile's stream is no picture.
std::string heicWithGrid(std::uint32_t side) {
    const std::string ftyp = box("ftyp", "heic" + be32(0) + "mif1heic");
    const std::string hdlr = fullBox("hdlr", 0, be32(0) + "pict" + std::string(13, '\0'));
    const std::string pitm = fullBox("pitm", 0, be16(1));
    const std::string iinf = fullBox(
        "iinf", 0,
        be16(2) + box("infe", std::string("\x02\x00\x00\x00", 4) + be16(1) + be16(0) + "grid" + '\0') +
            box("infe", std::string("\x02\x00\x00\x01", 4) + be16(2) + be16(0) + "hvc1" + '\0'));
    const std::string iref = fullBox("iref", 0, box("dimg", be16(1) + be16(1) + be16(2)));
    const std::string hvcC = box("hvcC", "\x01" + std::string(22, '\0'));
    const std::string ispe = fullBox("ispe", 0, be32(64) + be32(64));
    // Item 1 (the grid) has property 2; item 2 (the tile) properties 1 and 2.
    const std::string ipma = fullBox("ipma", 0, be32(2) + be16(1) + "\x01\x02" + be16(2) + "\x02\x81\x02");
    const std::string iprp = box("iprp", box("ipco", hvcC + ispe) + ipma);
    // Version 0, 32-bit sizes, one row and one column.
    const std::string grid = std::string("\x00\x01\x00\x00", 4) + be32(side) + be32(side);
    const std::string tile = be32(4) + "\x26\x01\xaf\x00";
    const auto meta = [&](std::uint32_t data) {
        const std::string iloc =
            fullBox("iloc", 0,
                    std::string("\x44\x00", 2) + be16(2) + be16(1) + be16(0) + be16(1) + be32(data) +
                        be32(static_cast<std::uint32_t>(grid.size())) + be16(2) + be16(0) + be16(1) +
                        be32(data + static_cast<std::uint32_t>(grid.size())) +
                        be32(static_cast<std::uint32_t>(tile.size())));
        return fullBox("meta", 0, hdlr + pitm + iloc + iinf + iref + iprp);
    };
    const auto data = static_cast<std::uint32_t>(ftyp.size() + meta(0).size() + 8);
    return ftyp + meta(data) + box("mdat", grid + tile);
}

struct BadCase {
    const char* name;
    const char* fileName;
    std::function<std::string()> bytes;
    ImageIOErrorCode expected;
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, FailsWithAClearErrorAndNoCrash) {
    const BadCase& c = GetParam();
    const auto dir = test::makeTempDir(c.name);
    const auto path = dir / c.fileName;
    test::writeBytes(path, c.bytes());

    // The failure may come from the header (open) or the pixels (decode).
    auto source = ImageSource::open(path);
    Expected<PixelBuffer> pixels = source ? source->decode() : std::unexpected(source.error());
    ASSERT_FALSE(pixels.has_value()) << c.name;
    const Error& e = pixels.error();
    EXPECT_EQ(e.domain, kImageIOErrorDomain);
    EXPECT_EQ(e.code, static_cast<int>(c.expected)) << c.name << ": " << e.detail;
    EXPECT_FALSE(e.description.empty());
    EXPECT_NE(e.detail.find(c.fileName), std::string::npos) << e.detail;
    // Reading never writes: the folder holds only the input.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadCase{"empty", "empty.jpg", [] { return std::string(); }, ImageIOErrorCode::FileNotReadable},
        BadCase{"garbage", "garbage.png", [] { return std::string("this is not an image at all"); },
                ImageIOErrorCode::UnknownFormat},
        BadCase{"textAsHeic", "notes.heic", [] { return std::string(200, 'x'); },
                ImageIOErrorCode::UnknownFormat},
        BadCase{"truncatedJpeg", "cut.jpg", [] { return truncated(ImageFileFormat::JPEG); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"truncatedPng", "cut.png", [] { return truncated(ImageFileFormat::PNG); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"truncatedTiff", "cut.tif", [] { return truncated(ImageFileFormat::TIFF); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"truncatedHeic", "cut.heic", [] { return truncated(ImageFileFormat::HEIC); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"jpegHeaderOnly", "head.jpg", [] { return validFile(ImageFileFormat::JPEG).substr(0, 4); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"damagedProfileJpeg", "profile.jpg", [] { return damagedProfile(ImageFileFormat::JPEG); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"privateTagProfileJpeg", "private.jpg",
                [] { return privateTagProfile(ImageFileFormat::JPEG); }, ImageIOErrorCode::CorruptFile},
        BadCase{"privateTagProfileTiff", "private.tif",
                [] { return privateTagProfile(ImageFileFormat::TIFF); }, ImageIOErrorCode::CorruptFile},
        BadCase{"privateTagProfileAfterFillBytesJpeg", "fill.jpg",
                [] { return privateTagProfileAfter("\xFF\xFF\xFF"); }, ImageIOErrorCode::CorruptFile},
        BadCase{"privateTagProfileAfterStrayBytesJpeg", "stray.jpg",
                [] { return privateTagProfileAfter("junk"); }, ImageIOErrorCode::CorruptFile},
        BadCase{"shortProfileSegmentJpeg", "short-profile.jpg", shortProfileSegment,
                ImageIOErrorCode::CorruptFile},
        BadCase{"profileCutShortJpeg", "cut-profile.jpg", profileCutShort, ImageIOErrorCode::CorruptFile},
        // libheif would put the 30000 x 30000 grid together (gigabytes)
        // before finding the tile unreadable.
        BadCase{"hugeGridHeic", "grid.heic", [] { return heicWithGrid(30000); },
                ImageIOErrorCode::UnsupportedSize},
        BadCase{"damagedProfileTiff", "profile.tif", [] { return damagedProfile(ImageFileFormat::TIFF); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"hugePng", "huge.png", [] { return pngClaiming(100000, 100000); },
                ImageIOErrorCode::UnsupportedSize},
        // 14000 x 14000 at 16 bits needs 1.5 GB: over the decode budget,
        // refused before a byte is allocated.
        BadCase{"overBudgetPng", "budget.png", [] { return pngClaiming(14000, 14000, 16); },
                ImageIOErrorCode::UnsupportedSize},
        BadCase{"hugeJpeg", "huge.jpg", [] { return jpegClaiming(60000, 60000); },
                ImageIOErrorCode::UnsupportedSize},
        // Sizes within the budget that a file of 200 bytes cannot hold:
        // refused before libjpeg decodes (seconds) what is not there.
        BadCase{"tallJpeg", "tall.jpg", [] { return jpegClaiming(40, 65304); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"largeJpeg", "large.jpg", [] { return jpegClaiming(14120, 12853); },
                ImageIOErrorCode::CorruptFile},
        BadCase{"zeroPng", "zero.png", [] { return pngClaiming(0, 0); }, ImageIOErrorCode::CorruptFile},
        BadCase{"garbageRaw", "photo.CR2", [] { return std::string("II*\0garbage that is no raw file", 31); },
                ImageIOErrorCode::CorruptFile}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame check finds the frame header where libjpeg finds it: past fill
// bytes, stray bytes, stuffed zeros and stand-alone markers.
TEST(BadInput, TheFrameCheckFindsTheFrameTheDecoderReads) {
    const auto dir = test::makeTempDir("frame");
    for (const std::string beforeFrame : {std::string(), std::string("\xFF\xFF\xFF"), std::string("junk"),
                                          std::string("\xFF\x00", 2), std::string("\xFF\xD0")}) {
        const auto path = dir / "f.jpg";
        test::writeBytes(path, jpegClaiming(14120, 12853, beforeFrame));
        const auto checked = imageio::checkJpegHoldsItsFrame(path);
        ASSERT_FALSE(checked) << beforeFrame;
        EXPECT_EQ(checked.error().code, static_cast<int>(ImageIOErrorCode::CorruptFile));
        // A picture its data can hold passes.
        test::writeBytes(path, jpegClaiming(16, 16, beforeFrame));
        EXPECT_TRUE(imageio::checkJpegHoldsItsFrame(path)) << beforeFrame;
    }
}

TEST(BadInput, MissingFileIsNotReadable) {
    auto image = ImageSource::open(test::makeTempDir("missing") / "nothing.jpg");
    ASSERT_FALSE(image);
    EXPECT_EQ(image.error().code, static_cast<int>(ImageIOErrorCode::FileNotReadable));
}

} // namespace

} // namespace velisto
