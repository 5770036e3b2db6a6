/*
 * Follows low-level failures up to the error the user sees. Media, composition and foreign errors
 * go into videoExportError or isExportCancellation, and the resulting kind, text or verdict is
 * compared. Errors are mostly built directly; the size test gets real ones from VideoWriter.
 */
#include "Features/VideoDetails/Export/VideoExportErrors.h"

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoWriter.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace velisto {
namespace {

// mediaError returns a failed result, from which the bare Error is taken.
Error media(MediaErrorCode code) {
    return mediaError(code, "failed").error();
}

TEST(VideoExportErrorsTest, MappingTable) {
    // Replaces the query for free space with a fixed 5 * 1048576 = 5242880 bytes, which the
    // recovery text below shows as 5 MB.
    const auto free = [] { return std::optional<std::int64_t>(5 * 1048576); };
    struct Case {
        const char* name;
        Error error;
        VideoExportError expected;
    };
    const Error other = makeError("Other.Domain", 3, "other").error();
    // Encode and write failures merge into one kind, while a full disk keeps its own and carries
    // the free space. Foreign and damaged-clip errors are wrapped whole, so the original stays
    // available. The time 6.64 is later described as 0:06: seconds are cut down, as rounding would
    // give 0:07.
    const Case cases[] = {
        {"disk full", media(MediaErrorCode::DiskFull),
         VideoExportError::insufficientStorage(std::nullopt, 5 * 1048576)},
        {"refused settings", media(MediaErrorCode::InvalidSettings),
         VideoExportError(VideoExportError::Kind::InvalidConfiguration)},
        {"refused size", media(MediaErrorCode::InvalidDimensions),
         VideoExportError(VideoExportError::Kind::InvalidResolution)},
        {"encode failed", media(MediaErrorCode::EncodeFailed),
         VideoExportError(VideoExportError::Kind::ExportSessionFailed)},
        {"write failed", media(MediaErrorCode::WriteFailed),
         VideoExportError(VideoExportError::Kind::ExportSessionFailed)},
        {"another domain", other, VideoExportError::unknown(other)},
        {"damaged source", damagedClipError(6.64, "d").error(),
         VideoExportError::damagedSource(damagedClipError(6.64, "d").error())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(videoExportError(c.error, free), c.expected) << c.name;
    EXPECT_EQ(videoExportError(media(MediaErrorCode::DiskFull), free).recoverySuggestion(),
              "Free up space on your device and try again. Currently available: 5 MB.");
    // The alert names the time the clip could not be read after.
    EXPECT_EQ(videoExportError(damagedClipError(6.64, "d").error(), free).description(),
              "The clip could not be read after 0:06.");
}

TEST(VideoExportErrorsTest, NoSpaceWhileWritingIsDiskFull) {
    // The codes are negated errno values. Of the two, ENOSPC alone becomes DiskFull, which leads
    // to the advice to free up space; EIO stays a plain write failure.
    EXPECT_TRUE(isMediaError(mediaWriteError(-ENOSPC, "x", "y").error(), MediaErrorCode::DiskFull));
    EXPECT_TRUE(isMediaError(mediaWriteError(-EIO, "x", "y").error(), MediaErrorCode::WriteFailed));
}

TEST(VideoExportErrorsTest, OddAndHugeSizesAreRefusedDimensions) {
    const auto folder = test::makeTempDir("odd");
    // One odd width, one odd height, and a size of 1048576 on both sides, which is even and so has
    // to be refused for its magnitude.
    for (const auto& [width, height] : {std::pair{63, 36}, std::pair{64, 35}, std::pair{1 << 20, 1 << 20}}) {
        VideoWriterSettings settings;
        settings.codec = VideoCodec::H264;
        settings.width = width;
        settings.height = height;
        auto writer = VideoWriter::create(folder / "odd.mp4", settings);
        ASSERT_FALSE(writer);
        EXPECT_TRUE(isMediaError(writer.error(), MediaErrorCode::InvalidDimensions))
            << width << "x" << height;
        // Free space is unknown here, which must not matter: a refused size maps to
        // InvalidResolution without it.
        EXPECT_EQ(videoExportError(writer.error(), [] { return std::optional<std::int64_t>(); }).kind(),
                  VideoExportError::Kind::InvalidResolution);
    }
    // The writer has to refuse before it creates its output, or a stray odd.mp4 would remain.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(VideoExportErrorsTest, Cancellations) {
    EXPECT_TRUE(isExportCancellation(media(MediaErrorCode::Cancelled)));
    // A cancel can also surface from frame composition, under a different domain and code. Both
    // forms must be recognised, or a cancelled export would count as a failed one.
    EXPECT_TRUE(isExportCancellation(
        makeError(kFrameCompositionErrorDomain, static_cast<int>(FrameCompositionErrorCode::cancelled), "c")
            .error()));
    EXPECT_FALSE(isExportCancellation(media(MediaErrorCode::WriteFailed)));
}

} // namespace
} // namespace velisto
