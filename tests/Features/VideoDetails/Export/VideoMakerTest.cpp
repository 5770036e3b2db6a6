/*
 * Tests video export from the choice of parameters to the finished file. The first tests call the
 * pure steps directly: normalising parameters, choosing between the explicit and the preset path,
 * and building video and audio settings. The fixture then encodes a small grey clip, grades it
 * through a render controller and exports it on a worker thread. The result is probed and decoded
 * again to check codec, size, tags, audio, location, box order and brightness. The last tests
 * cancel an export on either path and expect an empty exports folder.
 */
#include "Features/VideoDetails/Export/VideoMaker.h"

#include "CoreFolder/Core/FrameCompositionCore.h"
#include "CoreFolder/LUTRender/LoadedLutsStore.h"
#include "CoreFolder/RenderController/PipelineRenderEngine.h"
#include "CoreFolder/RenderController/RenderController.h"
#include "Platform/ImageCore/PixelConversion.h"
#include "Platform/Media/AssetProbe.h"
#include "Platform/Media/MediaError.h"
#include "Platform/Media/VideoFrameReader.h"
#include "Platform/Media/VideoWriter.h"
#include "TuCommon/AppFolders.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <numbers>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using namespace ExportConfig;

constexpr int kWidth = 64;
constexpr int kHeight = 36;
constexpr int kFrames = 10;

// A 1 s, 64 x 36, 10 fps H.264 clip of flat grey frames with a 48 kHz stereo tone.
fs::path writeClip(const fs::path& path) {
    // The preset and single thread favour a quick encode, as the clip is written again for each
    // test that uses the fixture.
    VideoWriterSettings settings;
    settings.codec = VideoCodec::H264;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.frameRateNumerator = 10;
    settings.encoderPreset = "ultrafast";
    settings.threadCount = 1;
    settings.audio.mode = AudioMode::Samples;
    settings.audio.sampleRate = 48000;
    settings.audio.channels = 2;
    auto writer = VideoWriter::create(path, settings);
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a path cannot do.
    EXPECT_TRUE(writer) << (writer ? "" : writer.error().detail);
    for (int i = 0; i < kFrames; ++i) {
        auto frame = PixelBuffer::make(PixelFormat::RGBA8, kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                auto* p = frame->row<std::uint8_t>(y) + 4 * x;
                // Each frame has its own grey, from 60 for frame 0 to 150 for frame 9, so the
                // levels can be compared frame by frame after export.
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(60 + 10 * i);
                p[3] = 255;
            }
        EXPECT_TRUE(writer->appendFrame(*frame));
        // At 48000 Hz and 10 fps one frame lasts 4800 samples, so sound and picture end together.
        // The sine below counts samples from the start of the clip (i * 4800 + s), which keeps the
        // tone continuous across chunks.
        std::vector<std::vector<float>> audio(2, std::vector<float>(4800));
        for (std::size_t s = 0; s < audio[0].size(); ++s)
            audio[0][s] = audio[1][s] =
                0.2f * std::sin(2 * std::numbers::pi * 440 * (i * 4800 + s) / 48000.0);
        EXPECT_TRUE(writer->appendAudio(audio));
    }
    EXPECT_TRUE(writer->finish());
    return path;
}

// Returns the mean green value of each decoded frame. Green alone is enough because the source
// frames are grey. If the clip does not open, the list is empty.
std::vector<double> frameLevels(const fs::path& clip) {
    auto reader =
        VideoFrameReader::open(clip, VideoReaderOptions{PixelFormat::RGBA8, FrameOrientation::Upright});
    EXPECT_TRUE(reader);
    std::vector<double> levels;
    while (reader) {
        auto frame = reader->readFrame();
        // The end of the clip and a read error both stop the loop, so a decode failure shows up as
        // a short list. Callers compare the size with the expected frame count before using the
        // levels.
        if (!frame || !*frame)
            break;
        auto rgba = convertPixelFormat((*frame)->buffer, PixelFormat::RGBA8);
        double sum = 0;
        for (int y = 0; y < rgba->height(); ++y)
            for (int x = 0; x < rgba->width(); ++x)
                sum += rgba->row<std::uint8_t>(y)[4 * x + 1];
        levels.push_back(sum / (rgba->width() * rgba->height()));
    }
    return levels;
}

// Offset of a top-level box's type, or npos.
std::size_t boxOffset(const fs::path& file, std::string_view type) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.find(type);
}

std::vector<fs::path> exportFolderFiles() {
    std::vector<fs::path> files;
    const fs::path folder = *appDirectory(AppDirectory::Temporary) / "Velisto_VideoExports";
    // directory_iterator throws on a folder that does not exist, which is the case before a first
    // export creates it.
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
    return files;
}

AssetInfo sourceWithAudio(int rate, int channels) {
    AssetInfo info;
    info.audioTracks.push_back(AudioTrackInfo{1, "aac", rate, channels, 1, 0});
    return info;
}

TEST(VideoMakerTest, NormalisationForcesHevcForHdrAndMovForProRes) {
    VideoMakerParams hdr;
    hdr.codec = Codec::h264;
    hdr.isHDR = true;
    // The parameters are changed in place and the log lines are returned, so each check looks at
    // both. The order of the lines counts in the vector comparison.
    EXPECT_EQ(
        normaliseVideoMakerParams(hdr),
        (std::vector<std::string>{"Exporting HDR video",
                                  "Warning: HDR export requires HEVC or ProRes codec. H.264 will convert "
                                  "to SDR. Forcing HEVC."}));
    EXPECT_EQ(hdr.codec, Codec::hevc);
    // HEVC takes the explicit path even without the advanced flag, so forcing HEVC also changes
    // the path of this export.
    EXPECT_TRUE(usesExplicitSettings(hdr));

    VideoMakerParams proRes;
    proRes.codec = Codec::proRes4444;
    proRes.type = FileTypes::mp4;
    EXPECT_EQ(normaliseVideoMakerParams(proRes),
              (std::vector<std::string>{"ProRes export requires .mov container. Switching type to .mov"}));
    EXPECT_EQ(proRes.type, FileTypes::mov);
    // The switch to .mov does not move ProRes to the explicit path; that still takes the advanced
    // flag.
    EXPECT_FALSE(usesExplicitSettings(proRes));

    VideoMakerParams plain;
    plain.codec = Codec::h264;
    EXPECT_TRUE(normaliseVideoMakerParams(plain).empty());
    EXPECT_EQ(plain.codec, Codec::h264);
}

TEST(VideoMakerTest, PathChoice) {
    struct Case {
        Codec codec;
        bool advanced;
        bool explicitSettings;
    };
    // HEVC is explicit with or without the advanced flag. For H.264 and both ProRes codecs the
    // flag alone decides.
    const Case cases[] = {
        {Codec::hevc, false, true},        {Codec::hevc, true, true},        {Codec::h264, false, false},
        {Codec::h264, true, true},         {Codec::proRes422, false, false}, {Codec::proRes422, true, true},
        {Codec::proRes4444, false, false}, {Codec::proRes4444, true, true},
    };
    for (const Case& c : cases) {
        VideoMakerParams params;
        params.codec = c.codec;
        params.useAdvancedExport = c.advanced;
        EXPECT_EQ(usesExplicitSettings(params), c.explicitSettings) << rawValue(c.codec) << " " << c.advanced;
    }
}

TEST(VideoMakerTest, SettingsBuilder) {
    AssetInfo source;
    VideoTrackInfo track;
    track.width = 1920;
    track.height = 1080;
    source.videoTracks.push_back(track);
    AssetInfo noVideo;

    struct Case {
        const char* name;
        Codec codec;
        bool advanced;
        bool hdr;
        std::optional<VideoResolution> resolution;
        BitRate bitRate;
        const AssetInfo* source;
        VideoCodec expectedCodec;
        int bitDepth;
        int width, height;
        std::optional<std::int64_t> bits;
        ColorTags tags;
    };
    // A bit rate is set for advanced H.264 and HEVC, and left empty for ProRes and for exports
    // without the flag, whatever rate was asked for. No chosen resolution means the source size,
    // and a source without a video track gives 1920 x 1080. At 480p the width is 854, the even
    // number above 480 * 16 / 9 = 853.3.
    const Case cases[] = {
        {"hevc plain", Codec::hevc, false, false, VideoResolution::hd720p, BitRate::high(), &source,
         VideoCodec::HEVC, 10, 1280, 720, std::nullopt, rec709ColorTags()},
        {"hevc advanced", Codec::hevc, true, false, std::nullopt, BitRate::high(), &source, VideoCodec::HEVC,
         10, 1920, 1080, 35'000'000, rec709ColorTags()},
        {"hevc hdr", Codec::hevc, false, true, std::nullopt, BitRate::low(), &source, VideoCodec::HEVC, 10,
         1920, 1080, std::nullopt, rec2020HlgColorTags()},
        {"h264 advanced", Codec::h264, true, false, VideoResolution::hd720p, BitRate::medium(), &source,
         VideoCodec::H264, 8, 1280, 720, 16'000'000, rec709ColorTags()},
        {"prores advanced", Codec::proRes4444, true, false, VideoResolution::sd480p, BitRate::maximum(),
         &source, VideoCodec::ProRes4444, 10, 854, 480, std::nullopt, rec709ColorTags()},
        {"no video", Codec::hevc, false, false, VideoResolution::original, BitRate::high(), &noVideo,
         VideoCodec::HEVC, 10, 1920, 1080, std::nullopt, rec709ColorTags()},
    };
    for (const Case& c : cases) {
        VideoMakerParams params;
        params.codec = c.codec;
        params.useAdvancedExport = c.advanced;
        params.isHDR = c.hdr;
        params.resolution = c.resolution;
        params.bitRate = c.bitRate;
        // normaliseVideoMakerParams is not run here, so the container that suits the codec has to
        // be set by hand.
        params.type = isProRes(c.codec) ? FileTypes::mov : FileTypes::mp4;
        const ExportSettings settings = explicitExportSettings(params, *c.source, {});
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settings.codec, c.expectedCodec);
        EXPECT_EQ(settings.bitDepth, c.bitDepth);
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(settings.height, c.height);
        EXPECT_EQ(settings.bitRate, c.bits);
        EXPECT_EQ(settings.colorTags, c.tags);
        EXPECT_EQ(settings.container, isProRes(c.codec) ? ContainerFormat::MOV : ContainerFormat::MP4);
    }

    // The preset path ignores the chosen resolution and bit rate: 480p and low are asked for, yet
    // the size stays 1920 x 1080 and the rate stays empty.
    VideoMakerParams preset;
    preset.codec = Codec::h264;
    preset.resolution = VideoResolution::sd480p;
    preset.bitRate = BitRate::low();
    const ExportSettings simple = presetExportSettings(preset, source);
    EXPECT_EQ(simple.codec, VideoCodec::H264);
    EXPECT_EQ(simple.width, 1920);
    EXPECT_EQ(simple.height, 1080);
    EXPECT_EQ(simple.bitRate, std::nullopt);
    // HDR turns H.264 into HEVC here too, without normalisation having run first.
    preset.isHDR = true;
    EXPECT_EQ(presetExportSettings(preset, source).codec, VideoCodec::HEVC);
}

TEST(VideoMakerTest, AudioSettingsSnapToTheNineStandardRates) {
    struct Case {
        std::optional<std::pair<int, int>> source; // rate, channels
        AudioOutputSettings expected;
        bool logs;
    };
    // A rate moves to the nearest standard one, so 44000 becomes 44100 and 96000 comes down to
    // 48000. 46050 lies exactly halfway between 44100 and 48000, and the tie goes to the lower
    // rate. Six channels are mixed to two, while mono stays mono. A source without audio gets
    // 44100 Hz stereo at 128 kbit/s and logs nothing, since no source value was adjusted.
    const Case cases[] = {
        {std::pair{48000, 2}, {48000, std::nullopt, 2}, false},
        {std::pair{48000, 6}, {48000, std::nullopt, 2}, true},
        {std::pair{48000, 1}, {48000, std::nullopt, 1}, false},
        {std::nullopt, {44100, 128'000, 2}, false},
        {std::pair{44000, 2}, {44100, std::nullopt, 2}, true},
        {std::pair{96000, 2}, {48000, std::nullopt, 2}, true},
        {std::pair{46050, 2}, {44100, std::nullopt, 2}, true},
    };
    for (const Case& c : cases) {
        const AssetInfo source = c.source ? sourceWithAudio(c.source->first, c.source->second) : AssetInfo{};
        std::vector<std::string> log;
        EXPECT_EQ(resolvedAudioSettings(source, kStandardAACSampleRates, &log), c.expected)
            << (c.source ? c.source->first : 0);
        EXPECT_EQ(!log.empty(), c.logs);
        if (c.logs)
            EXPECT_EQ(log.front(), "Adjusted audio settings for AAC export:");
    }
    // A rate that is not a number or is negative falls back to 44100 and does not go through the
    // nearest search, which would take -1 to the lowest rate.
    EXPECT_EQ(nearestAACSampleRate(std::nan(""), kStandardAACSampleRates), 44100);
    EXPECT_EQ(nearestAACSampleRate(-1, kStandardAACSampleRates), 44100);
    const auto rates = supportedAACSampleRates();
    EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
    EXPECT_NE(std::find(rates.begin(), rates.end(), 48000.0), rates.end());
}

TEST(VideoMakerTest, TemporaryUrlsAreFreshInTheExportsFolder) {
    const fs::path first = VideoMaker::makeTemporaryURL(FileTypes::mp4);
    const fs::path second = VideoMaker::makeTemporaryURL(FileTypes::mov);
    // Stems are compared because the extensions differ anyway and would hide a repeated name.
    EXPECT_NE(first.stem(), second.stem());
    EXPECT_EQ(first.parent_path(), *appDirectory(AppDirectory::Temporary) / "Velisto_VideoExports");
    EXPECT_TRUE(first.filename().string().starts_with("export_video_"));
    EXPECT_EQ(first.extension(), ".mp4");
    EXPECT_EQ(second.extension(), ".mov");
}

// Holds what an encode needs: the look-up table store, the controller that owns the edit, the
// channel that carries its snapshots to the frame filter, and the source clip. The clip is encoded
// while the fixture is constructed, before SetUp runs.
class VideoMakerEncodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Files left by an earlier run would make the empty-folder checks after a cancel fail.
        for (const fs::path& file : exportFolderFiles())
            fs::remove(file);
    }

    // Sets exposure to half of its upper bound, publishes that edit and builds a composition whose
    // filter reads the channel. The value is computed from the bound and not from the current
    // value, so calling this once per case does not add up the grade.
    std::shared_ptr<FrameCompositionCore> gradedComposition(const fs::path& clip) {
        controller.filters()->modify(FilterProperty::exposure, [&](FilterSliderConfig& record) {
            SliderConfig slider = record.value.sliderValue();
            slider.currentValue = slider.bounds.upper * 0.5;
            record.value = slider;
        });
        // The filter takes its edit from the channel, so the changed exposure has to be published
        // and not just set on the controller.
        channel->publish(controller.makeRenderSnapshot(true));
        auto core =
            FrameCompositionCore::make(clip, makeEditFrameFilter(channel, controller.engineFactory()));
        EXPECT_TRUE(core);
        return std::shared_ptr<FrameCompositionCore>(std::move(*core));
    }

    Expected<fs::path> exportOnWorker(VideoMaker& maker, VideoMakerParams params) {
        // get() waits for the export to end, so the references captured by the lambda stay valid
        // while it runs, and the caller reads what its callbacks collected after the work is done.
        // Tests pass their parameters by copy and keep the original.
        return std::async(std::launch::async, [&] { return maker.exportVideo(std::move(params)); }).get();
    }

    // Members are initialised in the order they are declared: the controller's engine factory
    // needs luts, and clip needs folder. Reordering them would use a member before it exists.
    std::shared_ptr<LoadedLutsStore> luts = std::make_shared<LoadedLutsStore>(LutFilterReader{});
    RenderController controller{RenderController::Dependencies{{}, makePipelineEngineFactory(luts), {}, {}}};
    std::shared_ptr<EditSnapshotChannel> channel = std::make_shared<EditSnapshotChannel>();
    fs::path folder = test::makeTempDir("clips");
    fs::path clip = writeClip(folder / "source.mp4");
};

TEST_F(VideoMakerEncodeTest, EachCodecAndPathWritesAGradedTaggedFile) {
    struct Case {
        const char* name;
        Codec codec;
        FileTypes type;
        bool advanced;
        std::optional<VideoResolution> resolution;
        const char* codecName;
        int bitDepth;
        int width, height;
        bool fastStart;
        const char* extension;
        const char* audioCodec;
    };
    // The rows differ by path. The H.264 preset row asks for 480p but stays at 64 x 36, while
    // advanced HEVC is enlarged to 854 x 480. ProRes 422 on the preset path is asked for as mp4
    // and comes out as .mov with PCM audio and its index at the end; ProRes 4444 on the explicit
    // path has AAC and the index in front. A written 4444 file reports 12 bits, although the
    // settings built for that codec say 10.
    const Case cases[] = {
        {"hevc", Codec::hevc, FileTypes::mp4, false, std::nullopt, "hevc", 10, 64, 36, true, ".mp4", "aac"},
        {"hevc advanced 480p", Codec::hevc, FileTypes::mp4, true, VideoResolution::sd480p, "hevc", 10, 854,
         480, true, ".mp4", "aac"},
        {"h264 advanced", Codec::h264, FileTypes::mp4, true, std::nullopt, "h264", 8, 64, 36, true, ".mp4",
         "aac"},
        {"h264 preset", Codec::h264, FileTypes::mp4, false, VideoResolution::sd480p, "h264", 8, 64, 36, true,
         ".mp4", "aac"},
        {"prores 422 preset", Codec::proRes422, FileTypes::mp4, false, std::nullopt, "prores", 10, 64, 36,
         false, ".mov", "pcm_s16le"},
        {"prores 4444 advanced", Codec::proRes4444, FileTypes::mov, true, std::nullopt, "prores", 12, 64, 36,
         true, ".mov", "aac"},
    };
    const auto source = frameLevels(clip);
    // Without this check a source that failed to decode would give an empty list, and the
    // brightness loop below would have nothing to compare.
    ASSERT_EQ(source.size(), static_cast<std::size_t>(kFrames));
    const GeoLocation location{-33.9, -70.6, -5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoMaker maker;
        VideoMakerParams params;
        params.assetURL = clip;
        params.codec = c.codec;
        params.type = c.type;
        params.useAdvancedExport = c.advanced;
        params.resolution = c.resolution;
        params.videoComposition = gradedComposition(clip);
        params.originalLocation = location;
        std::vector<double> reports;
        params.progress = [&](double fraction) { reports.push_back(fraction); };
        auto written = exportOnWorker(maker, params);
        // The checks below dereference the written path, so a failed export has to end the test
        // here.
        ASSERT_TRUE(written) << written.error().detail;
        EXPECT_EQ(written->extension(), c.extension);
        ASSERT_FALSE(reports.empty());
        // The last report is exactly 1, the value by which the cancel test tells a finished export
        // from a running one.
        EXPECT_DOUBLE_EQ(reports.back(), 1.0);

        auto probed = probeAsset(*written);
        ASSERT_TRUE(probed) << probed.error().detail;
        ASSERT_EQ(probed->videoTracks.size(), 1u);
        const VideoTrackInfo& track = probed->videoTracks.front();
        EXPECT_EQ(track.codecName, c.codecName);
        EXPECT_EQ(track.bitsPerComponent, c.bitDepth);
        EXPECT_EQ(track.width, c.width);
        EXPECT_EQ(track.height, c.height);
        EXPECT_EQ(track.colorTags.primaries, VideoPrimaries::BT709);
        EXPECT_EQ(track.colorTags.transfer, VideoTransfer::BT709);
        EXPECT_EQ(track.colorTags.matrix, VideoMatrix::BT709);
        ASSERT_TRUE(probed->location);
        // The position is written to the file as metadata and may be rounded, hence the
        // tolerances. Negative values in all three fields check that signs survive.
        EXPECT_NEAR(probed->location->latitude, -33.9, 1e-4);
        EXPECT_NEAR(probed->location->longitude, -70.6, 1e-4);
        EXPECT_NEAR(probed->location->altitude, -5, 1e-2);
        ASSERT_EQ(probed->audioTracks.size(), 1u);
        EXPECT_EQ(probed->audioTracks.front().codecName, c.audioCodec);
        EXPECT_EQ(probed->audioTracks.front().sampleRate, 48000);
        EXPECT_EQ(probed->audioTracks.front().channels, 2);
        const std::size_t moov = boxOffset(*written, "moov");
        const std::size_t mdat = boxOffset(*written, "mdat");
        ASSERT_NE(moov, std::string::npos);
        ASSERT_NE(mdat, std::string::npos);
        // moov is the index of the file and mdat the media data. With moov first, a player can
        // start before it has read the whole file.
        EXPECT_EQ(moov < mdat, c.fastStart);

        const auto graded = frameLevels(*written);
        ASSERT_EQ(graded.size(), source.size());
        // A margin of 8 levels keeps compression noise from passing as a grade: frame 0, near 60
        // in the source, has to average above about 68. Checking each frame also shows that the
        // grade covers the whole clip.
        for (std::size_t i = 0; i < graded.size(); ++i)
            EXPECT_GT(graded[i], source[i] + 8) << "frame " << i << " is brightened by the grade";
        fs::remove(*written);
    }
}

TEST_F(VideoMakerEncodeTest, HdrExportIsHevcMain10TaggedHlg) {
    VideoMaker maker;
    VideoMakerParams params;
    params.assetURL = clip;
    // H.264 is asked for on purpose: the HEVC result shows that the export itself applies the HDR
    // rule that the normalisation test checks in isolation.
    params.codec = Codec::h264;
    params.isHDR = true;
    params.videoComposition = gradedComposition(clip);
    auto written = exportOnWorker(maker, params);
    ASSERT_TRUE(written) << written.error().detail;
    auto probed = probeAsset(*written);
    ASSERT_TRUE(probed);
    const VideoTrackInfo& track = probed->videoTracks.front();
    EXPECT_EQ(track.codecName, "hevc");
    EXPECT_EQ(track.bitsPerComponent, 10);
    EXPECT_EQ(track.colorTags.primaries, VideoPrimaries::BT2020);
    EXPECT_EQ(track.colorTags.transfer, VideoTransfer::HLG);
    EXPECT_EQ(track.colorTags.matrix, VideoMatrix::BT2020);
}

TEST_F(VideoMakerEncodeTest, CancelStopsEitherPathAndLeavesNoFile) {
    // Without the advanced flag, HEVC runs on the explicit path and H.264 on the preset path, so
    // the two codecs cover both ways to cancel.
    for (const Codec codec : {Codec::hevc, Codec::h264}) {
        SCOPED_TRACE(rawValue(codec));
        VideoMaker maker;
        VideoMakerParams params;
        params.assetURL = clip;
        params.codec = codec;
        params.videoComposition = gradedComposition(clip);
        std::shared_ptr<VideoExportToken> token;
        // The token is kept so that its state can be read after the export has returned.
        params.onSessionMade = [&](std::shared_ptr<VideoExportToken> made) { token = std::move(made); };
        // The first progress report arrives mid-encode; cancel through the maker there.
        params.progress = [&](double fraction) {
            // A fraction of 1 means the work is done and a cancel would come too late. The call is
            // made from inside the progress callback, so cancel must not wait for that callback to
            // finish.
            if (fraction < 1)
                maker.cancel();
        };
        auto written = exportOnWorker(maker, params);
        ASSERT_FALSE(written);
        EXPECT_TRUE(isMediaError(written.error(), MediaErrorCode::Cancelled)) << written.error().detail;
        ASSERT_TRUE(token);
        EXPECT_TRUE(token->isCancelled());
        // The partly written file has to be gone by the time the export returns, because nothing
        // is waited for here.
        EXPECT_TRUE(exportFolderFiles().empty());
    }
}

TEST_F(VideoMakerEncodeTest, CancelThroughTheHandedTokenStopsTheExport) {
    VideoMaker maker;
    VideoMakerParams params;
    params.assetURL = clip;
    params.codec = Codec::h264; // the preset path
    // Cancels from inside the callback that hands the token over, without going through the maker.
    // The export has to notice a cancel that comes this early and still report it as Cancelled.
    params.onSessionMade = [](std::shared_ptr<VideoExportToken> token) { token->cancel(); };
    auto written = exportOnWorker(maker, params);
    ASSERT_FALSE(written);
    EXPECT_TRUE(isMediaError(written.error(), MediaErrorCode::Cancelled));
    EXPECT_TRUE(exportFolderFiles().empty());
}

} // namespace
} // namespace velisto
