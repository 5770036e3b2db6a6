/*
 * Drives the editor's view model from selecting a medium to its preview, histogram, crop, LUTs and
 * playback, using small photos and clips written to a temporary folder. Selecting starts a load
 * whose results come back through a manually driven dispatcher, so tests pump it until a condition
 * holds and then check state. The fixture shares one dispatcher, one alert and one preview counter
 * among the models a test creates. Dependencies that a test replaces must be set before the model
 * is made, because they are handed over at creation.
 */
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Editor/ScopeRender.h"

#include "EditorTestSupport.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/Media/AssetProbe.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

namespace velisto {
namespace {

using Medium = VideoControllerViewModel::Medium;
using test::pumpUntil;

// Moves the pixels into a shared constant buffer that the image refers to. The options declare the
// alpha as straight and possibly transparent, so colour values go in as written.
ImagePtr imageOf(PixelBuffer buffer) {
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(buffer)),
                             BufferImageOptions{.alphaPremultiplied = false, .opaque = false});
}

// The extension is stored without its dot: "a.jpg" gives "jpg". The path must have an extension,
// since taking a substring from position 1 of an empty string throws.
Medium photoMedium(const std::filesystem::path& path, std::string id, ImagePtr thumbnail = nullptr) {
    Medium m;
    m.id = std::move(id);
    m.url = path;
    m.mediaType = Medium::MediaType::photo;
    m.ext = path.extension().string().substr(1);
    m.photo = std::move(thumbnail);
    return m;
}

Medium videoMedium(const std::filesystem::path& path, std::string id) {
    Medium m;
    m.id = std::move(id);
    m.url = path;
    m.mediaType = Medium::MediaType::video;
    m.ext = "mp4";
    return m;
}

// The straight colour of the centre pixel of an image's render.
std::array<int, 4> centre(const ImagePtr& image) {
    // Four bytes per pixel: for a 40 x 30 image this reads row 15 at byte offset 80, which is
    // column 20.
    const PixelBuffer buffer = test::renderRGBA8(image);
    const auto* p = buffer.row<std::uint8_t>(buffer.height() / 2) + 4 * (buffer.width() / 2);
    return {p[0], p[1], p[2], p[3]};
}

// Averages the second byte of each four-byte pixel, which is green in both RGBA and BGRA order.
// The result is rounded down, and the frame must have at least one pixel because the sum is
// divided by the pixel count.
int meanLevel(const PixelBuffer& frame) {
    long long sum = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            sum += frame.row<std::uint8_t>(y)[4 * x + 1];
    return static_cast<int>(sum / (static_cast<long long>(frame.width()) * frame.height()));
}

// Sets the slider to the value rather than adding to it, and writes straight to the store. Callers
// follow it with applyEdits or refreshPreview to bring the change to the preview.
void raiseExposure(EditorFilters& store, double value) {
    store.modify(FilterProperty::exposure, [value](FilterSliderConfig& record) {
        record.value.get<SliderConfig>()->currentValue = value;
    });
}

// Holds what the tests share with the models they make. Tests adjust the dependencies first and
// then call make, which fills in the dispatcher and the alert.
class VideoControllerViewModelTest : public ::testing::Test {
protected:
    std::shared_ptr<VideoControllerViewModel> make(std::vector<Medium> media, int index = 0) {
        dependencies.dispatcher = &dispatcher;
        dependencies.alert = alert;
        auto vm = VideoControllerViewModel::create(std::move(media), index, dependencies);
        // Each delivered preview is counted and kept. The subscription goes into the bag because
        // the fixture has to keep it alive after make returns.
        subscriptions.add(vm->onInputEdited([this](const ImagePtr& image) {
            ++previews;
            lastPreview = image;
        }));
        return vm;
    }
    std::filesystem::path photo(const std::string& name, PixelBuffer buffer) {
        return test::writePhoto(dir / name, buffer);
    }

    ManualDispatcher dispatcher;
    std::shared_ptr<ErrorAlertModel> alert = std::make_shared<ErrorAlertModel>();
    VideoControllerViewModel::Dependencies dependencies;
    std::filesystem::path dir = test::makeTempDir("editor");
    SubscriptionBag subscriptions;
    // Tests use exact values of this count as milestones. For a photo, 1 is the unedited still and
    // 2 is the first render, so waiting for 2 means that the load has settled.
    int previews = 0;
    ImagePtr lastPreview;
};

// The files are not written, because only the index is examined. With two media, a starting index
// of -3 becomes 0 and 9 becomes 1.
TEST_F(VideoControllerViewModelTest, IndexIsClampedIntoTheList) {
    const auto a = photoMedium(dir / "a.jpg", "a");
    const auto b = photoMedium(dir / "b.jpg", "b");
    EXPECT_EQ(make({a, b}, -3)->currentIndex(), 0);
    EXPECT_EQ(make({a, b}, 9)->currentIndex(), 1);
    auto vm = make({a, b});
    // Selecting out of range is ignored, not clamped: clamping 5 would give 1, but the index stays
    // 0 and nothing becomes ready.
    vm->selectInput(5);
    EXPECT_EQ(vm->currentIndex(), 0);
    EXPECT_FALSE(vm->ready());
}

TEST_F(VideoControllerViewModelTest, APhotoLoadsRendersAfterTheDebounceAndIsMeasured) {
    auto vm = make({photoMedium(photo("grey.jpg", test::solidBuffer(300, 200, 100, 100, 100)), "p")});
    vm->selectInput(0, true);
    EXPECT_FALSE(vm->ready()); // decoded on the worker
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    EXPECT_EQ(vm->colorSpace(), ColorSpaceType::sRGB);
    EXPECT_EQ(vm->imageDetails().width, 300);
    EXPECT_EQ(vm->mediaSize(), (PixelSize{300, 200}));
    EXPECT_EQ(previews, 1); // the unedited still first
    // The first preview is the loaded still itself, the same image object and not a rendered copy.
    EXPECT_EQ(lastPreview, vm->inputOriginalImage());
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 2; }));
    ASSERT_TRUE(vm->inputEdited());

    raiseExposure(*vm->renderController().filters(), 1.0);
    // Read before the edit is applied, because the identifier must have changed by the time the
    // new render arrives.
    const std::string imageID = vm->imageID();
    vm->applyEdits();
    EXPECT_EQ(previews, 2); // debounced
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 3; }));
    EXPECT_NE(vm->imageID(), imageID);
    // The photo is a flat grey of 100. The edited centre must be more than 20 levels brighter than
    // the still, which also shows that the edit does not alter the still.
    EXPECT_GT(centre(vm->inputEdited())[1], centre(vm->inputOriginalImage())[1] + 20);

    // Both conditions matter. Channels may already exist from the render before the edit, and the
    // reload flag alone can be false before any pass has begun.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] {
        return !vm->isReloadingHistogram() && vm->renderController().hueHistogram().rgbChannels.has_value();
    }));
    const auto& channels = *vm->renderController().hueHistogram().rgbChannels;
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[1].size(), 256u);
}

TEST_F(VideoControllerViewModelTest, ABurstOfRefreshesRendersOnce) {
    auto vm = make({photoMedium(photo("burst.jpg", test::rampBuffer(64, 32)), "p")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 2; }));
    // Lets anything still scheduled from the load run out, so that the counts below belong to the
    // burst alone.
    dispatcher.advance(std::chrono::milliseconds(50));
    // The requests fall at 0, 3 and 6 ms and the loop ends at 9 ms with no render yet. Advancing
    // another 10 ms, to 19 ms, must produce exactly one render for all three.
    for (int i = 0; i < 3; ++i) {
        vm->refreshPreview(false);
        dispatcher.advance(std::chrono::milliseconds(3));
    }
    EXPECT_EQ(previews, 2);
    dispatcher.advance(std::chrono::milliseconds(10));
    EXPECT_EQ(previews, 3);
    // No time passes between this call and the check, so a forced refresh has to deliver its
    // preview before it returns.
    vm->refreshPreview(true); // forced: at once
    EXPECT_EQ(previews, 4);
}

// Regression: the loaded still never reached the mask layers, so colour
// picks and qualifier previews had nothing to read in the editor.
TEST_F(VideoControllerViewModelTest, TheLoadedStillIsTheMaskPreviewSource) {
    auto vm = make({photoMedium(photo("red.png", test::solidBuffer(64, 48, 200, 40, 40)), "p")});
    MaskLayersRender& masks = vm->renderController().maskLayersRender();
    EXPECT_FALSE(masks.previewSourceImage());
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    ASSERT_TRUE(vm->inputOriginalImage());
    EXPECT_EQ(masks.previewSourceImage(), vm->inputOriginalImage());
    EXPECT_EQ(vm->maskPreviewSourceImage(), vm->inputOriginalImage());

    masks.handleAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLuminanceRangeMask));
    const std::string maskID = masks.maskLayers().at(0).masks.at(0).id;
    // The pick takes place while this mask is the one being picked for. A successful pick also
    // ends the picking mode, which is what the check below relies on.
    masks.setPickingQualifierMaskID(maskID);
    // The point is given in fractions of the image, here its centre. The photo has one colour
    // throughout, so the exact pixel does not matter.
    masks.pickQualifierColor(maskID, {0.5, 0.5});
    const LuminanceRangeMaskData picked = *masks.maskLayers()[0].masks[0].value.luminanceRange();
    EXPECT_FALSE(masks.pickingQualifierMaskID()) << "the pick happened";
    // The photo's red: saturation 0.8, hue 0 (or 1), luminance about 0.29.
    EXPECT_TRUE(picked.satEnabled);
    // Saturation is (200 - 40) / 200 = 0.8, and the range starts 0.1 below it at 0.7. The
    // luminance range likewise starts 0.1 below 0.29, at 0.19.
    EXPECT_NEAR(picked.satLow, 0.7, 0.03);
    EXPECT_TRUE(picked.hueEnabled);
    // Hue is circular, so 0.99 is as close to red as 0.01. Taking the smaller of the hue and its
    // distance from 1 treats both alike.
    EXPECT_LT(std::min(picked.hueCenter, 1 - picked.hueCenter), 0.02);
    EXPECT_NEAR(picked.low, 0.19, 0.03);
    EXPECT_TRUE(masks.compositeMaskPreview(masks.maskLayers()[0], {64, 48})) << "a qualifier preview";

    // The setter passes an empty image on to the mask layers as well, so they cannot go on picking
    // from a photo that is gone.
    vm->setInputOriginalImage(nullptr);
    EXPECT_FALSE(masks.previewSourceImage()) << "cleared with the still";
}

// Regression: a late decode of an earlier selection overwrote the newer one.
TEST_F(VideoControllerViewModelTest, ASelectionDuringALoadWins) {
    // The red photo has 540,000 pixels and the blue one 1,200, so the first decode has far more
    // work and is likely to finish after the second.
    const auto red = photo("red.png", test::solidBuffer(900, 600, 255, 0, 0));
    const auto blue = photo("blue.png", test::solidBuffer(40, 30, 0, 0, 255));
    auto vm = make({photoMedium(red, "red"), photoMedium(blue, "blue")});
    vm->selectInput(0, true);
    // Issued without pumping in between, so the red load is still unanswered when blue is chosen.
    vm->selectInput(1);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    // Ready may come before the red decode reports. The predicate is constantly false, so these 50
    // rounds of 2 ms keep delivering work for about 100 ms and give a late result the chance to do
    // damage.
    for (int i = 0; i < 50; ++i)
        pumpUntil(
            dispatcher, [] { return false; }, std::chrono::milliseconds(2));
    EXPECT_EQ(vm->currentIndex(), 1);
    // Colour and width are both checked, since a stale result could replace the picture or only
    // its details. A width of 900 would come from the red photo.
    EXPECT_EQ(centre(vm->inputOriginalImage()), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(vm->imageDetails().width, 40);
}

// The alpha of 64 must survive the load for upper and lower case extensions and for TIFF. One
// level of tolerance allows for rounding in the render.
TEST_F(VideoControllerViewModelTest, AFileWithAlphaKeepsItWhateverItsExtension) {
    for (const char* name : {"clear.png", "clear.PNG", "clear.tif"}) {
        auto vm = make({photoMedium(photo(name, test::solidBuffer(20, 20, 250, 10, 10, 64)), "p")});
        vm->selectInput(0, true);
        ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); })) << name;
        EXPECT_NEAR(centre(vm->inputOriginalImage())[3], 64, 1) << name;
    }
    // JPEG stores no alpha, so this photo has to come out fully opaque.
    auto vm = make({photoMedium(photo("solid.jpg", test::solidBuffer(20, 20, 250, 10, 10)), "p")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    EXPECT_EQ(centre(vm->inputOriginalImage())[3], 255);
}

// Regression: a photo or video that failed to load left the editor silently stuck.
TEST_F(VideoControllerViewModelTest, LoadFailuresReachTheEditorsAlert) {
    auto vm = make({photoMedium(dir / "missing.jpg", "p")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return alert->isPresented(); }));
    EXPECT_EQ(alert->title(), "The photo could not be opened.");
    EXPECT_FALSE(alert->message().empty());
    EXPECT_FALSE(vm->ready());
    EXPECT_FALSE(vm->inputOriginalImage());

    // The alert is shared by both models. Left open, it would satisfy the next wait at once,
    // before the video had even been tried.
    alert->dismiss();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // model opens the file.
    std::ofstream(dir / "broken.mp4") << "not a video";
    auto video = make({videoMedium(dir / "broken.mp4", "v")});
    video->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return alert->isPresented(); }));
    EXPECT_EQ(alert->title(), "The video could not be opened.");
    EXPECT_FALSE(video->ready());
}

// Zeroes the payload of the file's media data box ("mdat"): the container
// and its track descriptions stay readable, the coded pictures are gone.
void eraseCodedPictures(const std::filesystem::path& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // These iterators read from the stream's buffer directly and leave its end-of-file flag unset,
    // so the seek and the write on the same stream still work.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Takes the last match in the file. The checks below then make sure that the length in front
    // of it is plausible before anything is overwritten.
    const std::size_t type = bytes.rfind("mdat");
    ASSERT_NE(type, std::string::npos);
    ASSERT_GE(type, 4u);
    const auto* size = reinterpret_cast<const unsigned char*>(bytes.data() + type - 4);
    // A box begins with its length as four big-endian bytes, followed by its type. Bytes 0, 0, 16,
    // 8 give 4104, a length that includes this eight-byte header.
    const std::size_t boxSize = (std::size_t(size[0]) << 24) | (size[1] << 16) | (size[2] << 8) | size[3];
    // The format gives lengths 0 and 1 special meanings, and this helper handles neither. They
    // stop here, as does an empty box, before the subtraction below could wrap around.
    ASSERT_GT(boxSize, 8u);
    ASSERT_LE(type - 4 + boxSize, bytes.size());
    // Writing starts just after the type. For a length of 4104 that is 4096 zeros, so the file
    // size and every later offset stay as they were.
    file.seekp(static_cast<std::streamoff>(type + 4));
    file.write(std::string(boxSize - 8, '\0').data(), static_cast<std::streamsize>(boxSize - 8));
}

// A video whose container opens but whose pictures cannot be played: the
// probe passes, the player fails and the failure reaches the alert.
TEST_F(VideoControllerViewModelTest, APlayerFailureReachesTheEditorsAlert) {
    const auto clip = test::writeClip(dir / "erased.mp4", 64, 48, 6);
    eraseCodedPictures(clip);
    // If the probe failed, the alert would report a video that could not be opened, and the
    // player's own failure would go untested.
    ASSERT_TRUE(probeAsset(clip)) << "the container opens";
    auto vm = make({videoMedium(clip, "v")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return alert->isPresented(); }));
    EXPECT_EQ(alert->title(), "The video could not be played.");
    EXPECT_FALSE(alert->message().empty());
    ASSERT_TRUE(vm->videoPlayer()) << "the player was set up before it failed";
    EXPECT_EQ(vm->videoPlayer()->status(), PlayerStatus::Failed);
    // The player object remains after the failure, but the medium must not count as ready and must
    // not report a length.
    EXPECT_FALSE(vm->ready());
    EXPECT_EQ(vm->duration(), 0);
}

// A clip cut short (its index at the front still states the whole length):
// playback stops where the data ends and the alert says the clip is damaged
// from there, rather than the clock running on over a frozen frame.
TEST_F(VideoControllerViewModelTest, PlaybackIntoACutClipSaysFromWhenItIsDamaged) {
    const auto whole = test::writeClip(dir / "whole.mp4", 320, 180, 60);
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto cut = dir / "cut.mp4";
    // Keeps the first 60 percent of the bytes: 1000 becomes 600. Multiplying before dividing keeps
    // the whole-number arithmetic from giving zero.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() * 6 / 10);
    auto vm = make({videoMedium(cut, "v")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    // Read before playing. The opening still succeeds, and this length describes the whole clip,
    // not the part that is left.
    const double stated = vm->duration();
    int ends = 0; // the controls go back to play as at the end of a clip
    subscriptions.add(vm->onPlayToEnd([&] { ++ends; }));
    vm->videoPlayer()->play();
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return alert->isPresented(); }));
    EXPECT_EQ(alert->title(), "Damaged clip");
    // The prefix fits any time below ten seconds, such as 0:01, so the test does not depend on the
    // exact frame at which the data runs out.
    EXPECT_TRUE(alert->message().starts_with("The clip is damaged from 0:0")) << alert->message();
    EXPECT_EQ(vm->videoPlayer()->rate(), 0.0);
    // The clock must stop well short of the stated end. The margin between 60 and 80 percent
    // allows for bytes not being spread evenly over time.
    EXPECT_LT(vm->videoPlayer()->currentTime(), stated * 0.8);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoControllerViewModelTest, AVideoPlaysGradedAndFeedsTheHistogram) {
    const auto clip = test::writeClip(dir / "clip.mp4", 320, 180, 12);
    auto vm = make({videoMedium(clip, "v")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    EXPECT_EQ(vm->colorSpace(), ColorSpaceType::rec709);
    EXPECT_EQ(vm->videoFrameSize(), (PixelSize{320, 180}));
    EXPECT_GT(vm->duration(), 0.3);
    ASSERT_TRUE(vm->videoComposition());
    EXPECT_EQ(vm->videoComposition()->outputSize(), (PixelSize{320, 180}));
    // Being ready does not mean that a frame has been delivered, so the brightness is taken only
    // once one exists.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->videoPlayer()->currentFrame() != nullptr; }));
    const int before = meanLevel(*vm->videoPlayer()->currentFrame());

    ASSERT_TRUE(
        pumpUntil(dispatcher, [&] { return vm->renderController().hueHistogram().rgbChannels.has_value(); }));

    raiseExposure(*vm->renderController().filters(), 1.0);
    vm->applyEdits();
    // The player is paused here, yet the edit must still reach its picture. The frame is fetched
    // again on each poll, because the earlier one stays as it was.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] {
        auto frame = vm->videoPlayer()->currentFrame();
        return frame && meanLevel(*frame) > before + 20;
    }));

    int ends = 0;
    subscriptions.add(vm->onPlayToEnd([&] { ++ends; }));
    vm->videoPlayer()->play();
    // Reaching the end announces itself once and leaves the player stopped, without a call to
    // pause.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return ends == 1; }));
    EXPECT_EQ(vm->videoPlayer()->rate(), 0.0);
}

// The preview composes at the size its area shows, and the player decodes at
// that size, rather than grading every frame at the video's own size.
TEST_F(VideoControllerViewModelTest, ThePreviewComposesAtTheDisplaysSize) {
    const auto clip = test::writeClip(dir / "display.mp4", 320, 180, 12);
    auto vm = make({videoMedium(clip, "v")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    ASSERT_TRUE(vm->videoComposition());
    EXPECT_EQ(vm->videoComposition()->outputSize(), (PixelSize{320, 180}));

    // The video is fitted inside the area with its shape kept. The width allows a scale of 160 /
    // 320 = 0.5 and the height 400 / 180, about 2.2, so the smaller gives 160 x 90.
    vm->setPreviewDisplaySize({160, 400});
    ASSERT_TRUE(vm->videoComposition());
    EXPECT_EQ(vm->videoComposition()->outputSize(), (PixelSize{160, 90}));
    EXPECT_EQ(vm->videoComposition()->settings().frameSize, (PixelSize{160, 90}));
    vm->videoPlayer()->play();
    // A frame decoded at the earlier size may still be showing, so the wait is for the size and
    // not just for a frame.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] {
        auto frame = vm->videoPlayer()->currentFrame();
        return frame && frame->width() == 160 && frame->height() == 90;
    }));

    // Export keeps the video's own size whatever the display.
    EXPECT_EQ(vm->makeGpuComposition(CompositionQuality::full)->outputSize(), (PixelSize{320, 180}));
}

// Regression: after a photo of the same batch, a paused video took the still
// path on every refresh and stopped following edits.
TEST_F(VideoControllerViewModelTest, AVideoAfterAPhotoFollowsEdits) {
    const auto still = photo("first.jpg", test::solidBuffer(64, 48, 90, 90, 90));
    const auto clip = test::writeClip(dir / "second.mp4", 160, 96, 6);
    auto vm = make({photoMedium(still, "p"), videoMedium(clip, "v")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    vm->selectInput(1);
    // The photo's still must go as soon as the video is selected, before its load completes. A
    // leftover still would make the model treat the video as a photo.
    EXPECT_FALSE(vm->inputOriginalImage());
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready() && vm->videoComposition(); }));
    // Holds on to the edit in use so that the two can be compared afterwards.
    const auto editBefore = vm->videoComposition()->edit();
    raiseExposure(*vm->renderController().filters(), 0.5);
    // Nothing is pumped after this call, so for a video even an unforced refresh must hand the
    // composition its new edit before returning.
    vm->refreshPreview(false);
    EXPECT_NE(vm->videoComposition()->edit(), editBefore);
    EXPECT_NE(vm->videoComposition()->edit()->filters, editBefore->filters);
}

// Regression: with a mask layer selected, the layer's crop sized the frame
// while the global crop cut the content.
TEST_F(VideoControllerViewModelTest, TheGlobalCropSizesTheVideoWhileALayerIsSelected) {
    const auto clip = test::writeClip(dir / "crop.mp4", 320, 180, 4);
    auto vm = make({videoMedium(clip, "v")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    // Half of 320 x 180 in each direction gives an output of 160 x 90.
    vm->applyCrop(RectF{{0, 0}, {0.5, 0.5}}, std::nullopt, std::nullopt);
    EXPECT_EQ(vm->videoComposition()->outputSize(), (PixelSize{160, 90}));

    ImageLayers::Container layer;
    layer.id = "layer";
    ImageLayers::Value mask;
    mask.id = "mask";
    layer.masks.push_back(mask);
    vm->renderController().maskLayersRender().setMaskLayers({layer});
    // From here on applyCrop writes to the layer that holds the selected mask, and currentCrop
    // reads from it.
    vm->renderController().maskLayersRender().setSelectedMaskID("mask");
    vm->applyCrop(RectF{{0, 0}, {0.25, 0.25}}, std::nullopt, std::nullopt);
    EXPECT_EQ(vm->currentCrop().normalizedRect, (RectF{{0, 0}, {0.25, 0.25}}));
    // The global crop in the store keeps its half-size rectangle and still decides the output.
    // Sizing by the layer's quarter would give 80 x 45.
    EXPECT_EQ(vm->renderController().filters()->get(FilterProperty::crop).value.cropValue().normalizedRect,
              (RectF{{0, 0}, {0.5, 0.5}}));
    EXPECT_EQ(vm->videoComposition()->outputSize(), (PixelSize{160, 90}));
}

TEST_F(VideoControllerViewModelTest, TheCropHandOffCarriesAndAppliesTheCrop) {
    const auto path = photo("crop.jpg", test::solidBuffer(400, 200, 120, 120, 120));
    auto vm = make({photoMedium(path, "p", imageOf(test::solidBuffer(400, 200, 120, 120, 120)))});
    vm->selectInput(0, true);
    // Waits for the first render as well as the load, so that the exact preview count taken below
    // is not disturbed by a late one.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 2; }));

    std::optional<CropPayload> payload;
    bool answered = false;
    vm->prepareCropPayload([&](std::optional<CropPayload> p) {
        payload = std::move(p);
        answered = true;
    });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return answered; }));
    ASSERT_TRUE(payload);
    // A photo that has not been cropped hands over no rectangle at all, rather than one covering
    // the whole image.
    EXPECT_FALSE(payload->normalizedRect);
    EXPECT_FALSE(payload->transformation);

    const std::size_t history = vm->renderController().filtersHistory().size();
    const int rendered = previews;
    payload::Crop::TransformPayload transform;
    transform.rotation = 0.1;
    vm->applyCrop(RectF{{0.1, 0.1}, {0.5, 0.5}}, transform, std::nullopt);
    EXPECT_EQ(previews, rendered + 1); // at once, not debounced
    EXPECT_EQ(vm->renderController().filtersHistory().size(), history + 1);
    // The width is the crop's share of the photo, 0.5 x 400 = 200, and the small rotation does not
    // change it.
    EXPECT_EQ(test::renderRGBA8(vm->inputEdited()).width(), 200);

    // Must be reset, or the next wait would end at once and the old payload would be examined.
    answered = false;
    vm->prepareCropPayload([&](std::optional<CropPayload> p) {
        payload = std::move(p);
        answered = true;
    });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return answered; }));
    EXPECT_EQ(payload->normalizedRect, (RectF{{0.1, 0.1}, {0.5, 0.5}}));
    EXPECT_EQ(payload->transformation, transform);
}

// Regression: the target aspect came from the rectangle's fractions, which
// is the wrong shape on a non-square photo.
TEST_F(VideoControllerViewModelTest, SmartCropAsksForTheCropsPixelAspect) {
    // Atomic because the engine may be called away from the test's thread. The suggestion is a
    // plain value, since the test changes it only while no request is pending.
    std::atomic<double> askedAspect{0};
    std::optional<RectF> suggestion;
    dependencies.smartCropEngine = [&](const ImagePtr&, double aspect,
                                       const SmartCropEngine::Options& options) {
        EXPECT_EQ(options.candidateStep, 8);
        askedAspect = aspect;
        return suggestion;
    };
    const auto path = photo("wide.jpg", test::solidBuffer(400, 200, 120, 120, 120));
    auto vm = make({photoMedium(path, "p", imageOf(test::solidBuffer(400, 200, 120, 120, 120)))});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));

    auto smartCrop = [&] {
        std::optional<CropPayload> payload;
        bool answered = false;
        vm->smartCrop([&](std::optional<CropPayload> p) {
            payload = std::move(p);
            answered = true;
        });
        EXPECT_TRUE(pumpUntil(dispatcher, [&] { return answered; }));
        return payload;
    };
    auto payload = smartCrop();
    ASSERT_TRUE(payload);
    // With no crop set, the whole photo counts: 400 / 200 = 2.
    EXPECT_DOUBLE_EQ(askedAspect.load(), 2.0); // the photo's own aspect
    EXPECT_FALSE(payload->normalizedRect);

    vm->applyCrop(RectF{{0, 0}, {0.5, 0.5}}, payload::Crop::TransformPayload{}, std::nullopt);
    payload = smartCrop();
    EXPECT_DOUBLE_EQ(askedAspect.load(), 2.0); // 200 x 100 pixels, not 0.5 / 0.5
    // No suggestion: no rectangle, not the current one without its transformation.
    EXPECT_FALSE(payload->normalizedRect);
    EXPECT_FALSE(payload->transformation);

    suggestion = RectF{{0.2, 0.2}, {0.6, 0.6}};
    payload = smartCrop();
    EXPECT_EQ(payload->normalizedRect, suggestion);
}

TEST_F(VideoControllerViewModelTest, SmartCropOnAVideoGivesNothing) {
    auto vm = make({videoMedium(test::writeClip(dir / "smart.mp4", 64, 64, 2), "v")});
    vm->selectInput(0, true);
    // Starts out filled, so finding it empty later proves that the callback delivered nothing, and
    // not merely that the variable was left untouched.
    std::optional<CropPayload> payload = CropPayload{};
    bool answered = false;
    vm->smartCrop([&](std::optional<CropPayload> p) {
        payload = std::move(p);
        answered = true;
    });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return answered; }));
    EXPECT_FALSE(payload);
}

TEST_F(VideoControllerViewModelTest, AReadyMediumRestoresThePendingProjectOnce) {
    std::vector<std::string> restored;
    dependencies.restoreProject = [&](const std::string& id) { restored.push_back(id); };
    auto vm = make({photoMedium(dir / "none.jpg", "p")});
    // The project is restored on the first change to ready and forgotten at that point. Neither a
    // repeated true nor a later switch from false to true restores it again.
    vm->setPendingProject("project-1");
    vm->setReady(true);
    vm->setReady(true);
    vm->setReady(false);
    vm->setReady(true);
    EXPECT_EQ(restored, std::vector<std::string>{"project-1"});
    EXPECT_FALSE(vm->pendingProject());
}

TEST_F(VideoControllerViewModelTest, WithoutARenderContextNothingIsMeasured) {
    // The supplier returns an empty pointer, as when no context can be created. Previews must
    // still arrive, while the histogram stays empty and its reload flag does not hang.
    dependencies.renderContext = [] { return std::shared_ptr<RenderContext>(); };
    auto vm = make({photoMedium(photo("nocontext.jpg", test::solidBuffer(30, 20, 10, 200, 10)), "p")});
    EXPECT_FALSE(vm->renderContext());
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 2; }));
    EXPECT_FALSE(vm->isReloadingHistogram());
    EXPECT_TRUE(vm->renderController().hueHistogram().hueBins.empty());
    EXPECT_FALSE(vm->renderController().hueHistogram().rgbChannels);
}

// Regression: every LUT application recorded an undo step, also when the
// stack stayed as it was.
TEST_F(VideoControllerViewModelTest, LutApplicationRecordsOnlyChanges) {
    // Every LUT loads as the same stock colour filter, so the .cube files named below need not
    // exist.
    dependencies.lutsStore =
        std::make_shared<LoadedLutsStore>([](const LUTValue&, std::optional<ColorSpaceId>) {
            return Expected<std::shared_ptr<const Filter>>(
                FilterRegistry::shared().make("CIColorMatrix").value());
        });
    // The LUT stack is read through filtersV1 below, so the test fixes the pipeline to that
    // version.
    dependencies.renderPipelineType = [] { return RenderPipelineType::version1; };
    auto vm = make({photoMedium(photo("lut.jpg", test::solidBuffer(32, 32, 90, 90, 90)), "p")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    auto apply = [&](const UniqueLUTValue& placement, int index, bool add) {
        bool done = false;
        vm->applyLUT(placement, index, add, [&] { done = true; });
        EXPECT_TRUE(pumpUntil(dispatcher, [&] { return done; }));
        EXPECT_FALSE(vm->loadingLUTID());
    };
    UniqueLUTValue warm{{"warm-list", LUTValue{dir / "warm.cube"}, nullptr, nullptr}, 1.0, "warm", nullptr};
    UniqueLUTValue cool{{"cool-list", LUTValue{dir / "cool.cube"}, nullptr, nullptr}, 1.0, "cool", nullptr};
    const std::size_t start = vm->renderController().filtersHistory().size();

    apply(warm, 0, true);
    ASSERT_EQ(vm->renderController().filtersV1().luts.size(), 1u);
    EXPECT_EQ(vm->renderController().filtersHistory().size(), start + 1);
    EXPECT_EQ(vm->lastSelectedLUT(), "warm");

    apply(cool, 0, false); // another LUT sits at index 0: nothing changes
    EXPECT_EQ(vm->renderController().filtersV1().luts.size(), 1u);
    EXPECT_EQ(vm->renderController().filtersHistory().size(), start + 1);
    // The last selection follows the request even though the stack did not change and no undo step
    // was recorded.
    EXPECT_EQ(vm->lastSelectedLUT(), "cool");

    // A placement that carries no LUT value adds nothing and records nothing.
    apply(UniqueLUTValue{{"none", std::nullopt, nullptr, nullptr}, 1.0, "empty", nullptr}, 0, true);
    EXPECT_EQ(vm->renderController().filtersHistory().size(), start + 1);

    // Adding a LUT that is already in the stack is allowed and makes a second entry, so this
    // counts as a change.
    apply(warm, 0, true);
    EXPECT_EQ(vm->renderController().filtersV1().luts.size(), 2u);
    apply(warm, 0, false);
    EXPECT_EQ(vm->renderController().filtersV1().luts.size(), 1u);
    // Three of the five calls changed the stack: the two additions of warm and the one removal.
    EXPECT_EQ(vm->renderController().filtersHistory().size(), start + 3);
    EXPECT_FALSE(vm->lastSelectedLUT()); // removing the last selection clears it
}

// Saved edits (presets, projects) apply through the editor's own
// controller: their values reach the store, the LUTs they name are loaded
// into the editor's LUT store, and the caller hears when it is done.
TEST_F(VideoControllerViewModelTest, SavedEditsApplyWithTheirLuts) {
    std::vector<std::filesystem::path> read;
    dependencies.lutsStore =
        std::make_shared<LoadedLutsStore>([&read](const LUTValue& lut, std::optional<ColorSpaceId>) {
            read.push_back(lut.path);
            return Expected<std::shared_ptr<const Filter>>(
                FilterRegistry::shared().make("CIColorMatrix").value());
        });
    const LUTValue library{dir / "Look.cube"};
    // The saved LUT names a folder that is not among the candidates. It is matched to the library
    // entry by its file name, Look.cube, and loaded from the library's path.
    dependencies.savedLutCandidates = [library] { return std::vector<LUTValue>{library}; };
    auto vm = make({photoMedium(dir / "unused.jpg", "p")});
    vm->renderController().reset();

    SavableFiltersModel saved;
    saved.exposure.value = 0.6;
    saved.luts = {LUTValue{"/elsewhere/Look.cube"}};
    bool done = false;
    // The stored values are checked only after the callback, because the LUTs have to be loaded
    // before the edits count as applied.
    vm->renderController().applySaved(saved, "preset", nullptr, true, [&] { done = true; });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return done; }));
    const auto& store = *vm->renderController().filters();
    EXPECT_DOUBLE_EQ(store.get(FilterProperty::exposure).value.sliderValue().filterValue(), 0.6);
    ASSERT_EQ(store.get(FilterProperty::luts).value.lutsValue().luts.size(), 1u);
    EXPECT_EQ(read, std::vector<std::filesystem::path>{library.path}) << "read once, from the library";
    // The loaded filter has to be found under the library's path, not under the path in the saved
    // edits.
    EXPECT_TRUE(dependencies.lutsStore->findFilter(library.path));
    EXPECT_EQ(vm->renderController().lastSelectedPresetID(), "preset");
}

// Copies the state, changes the mode and writes it back, so that the bins, channels and scope
// picture already there are kept.
void setHistogramMode(VideoControllerViewModel& vm, HistogramViewMode mode) {
    HistogramState state = vm.renderController().hueHistogram();
    state.mode = mode;
    vm.renderController().setHueHistogram(std::move(state));
}

TEST_F(VideoControllerViewModelTest, ScopeModesFillTheScopeRenderOfAPhoto) {
    auto vm = make({photoMedium(photo("scope.jpg", test::solidBuffer(120, 80, 255, 255, 255)), "p")});
    // No edited image yet: the exit clears a stale picture.
    HistogramState stale = vm->renderController().hueHistogram();
    stale.scopeRender = ScopeRender::makeImage(ScopeRender::Bytes(262144, 0));
    vm->renderController().setHueHistogram(stale);
    // With no photo loaded there is nothing to measure, so the reload must remove the old picture
    // before it returns.
    vm->reloadHistogram();
    EXPECT_FALSE(vm->renderController().hueHistogram().scopeRender);

    vm->selectInput(0, true);
    // Also waits for the load's own histogram pass, so that the picture below comes from the
    // parade request.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 2 && !vm->isReloadingHistogram(); }));
    setHistogramMode(*vm, HistogramViewMode::parade);
    vm->reloadHistogram();
    ASSERT_TRUE(
        pumpUntil(dispatcher, [&] { return vm->renderController().hueHistogram().scopeRender.has_value(); }));
    const auto& render = *vm->renderController().hueHistogram().scopeRender;
    // Offset 3 is the alpha of the row's first pixel. Anything above zero means that the trace was
    // drawn there.
    EXPECT_GT(render.image->row<std::uint8_t>(0)[3], 0); // white: the top row of the red section

    // A result for a mode the chip has left is not written.
    setHistogramMode(*vm, HistogramViewMode::vectorscope);
    vm->reloadHistogram();
    // The mode moves on before the dispatcher is pumped, so the vectorscope result arrives when
    // luma is already chosen. The wait below ends when that pass is over, and the picture must be
    // the one held before.
    setHistogramMode(*vm, HistogramViewMode::luma);
    const auto before = vm->renderController().hueHistogram().scopeRender;
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return !vm->isReloadingHistogram(); }));
    EXPECT_EQ(vm->renderController().hueHistogram().scopeRender, before);
}

TEST_F(VideoControllerViewModelTest, TheVideoScopeFollowsPlaybackAtMostTenTimesASecond) {
    const auto clip = test::writeClip(dir / "feed.mp4", 96, 64, 30);
    auto vm = make({videoMedium(clip, "v")});
    // Chosen before the load, so the first frame to arrive already produces a scope picture.
    setHistogramMode(*vm, HistogramViewMode::luma);
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    ASSERT_TRUE(
        pumpUntil(dispatcher, [&] { return vm->renderController().hueHistogram().scopeRender.has_value(); }));

    VideoHistogramService& feed = vm->histogramService();
    int passes = 0;
    std::optional<std::string> lastTask = feed.histogramProcessingTaskID;
    // A new task identifier marks a new pass. It is sampled each time the wait below polls its
    // condition, so several passes between two polls would count as one.
    auto countPasses = [&] {
        if (feed.histogramProcessingTaskID != lastTask) {
            ++passes;
            lastTask = feed.histogramProcessingTaskID;
        }
    };
    int ends = 0;
    subscriptions.add(vm->onPlayToEnd([&] { ++ends; }));
    // Taken from the dispatcher's clock and not the system's, so the limit uses the same time that
    // the model sees.
    const auto start = dispatcher.now();
    vm->videoPlayer()->play();
    ASSERT_TRUE(pumpUntil(dispatcher, [&] {
        countPasses();
        return ends == 1;
    }));
    const double elapsed = std::chrono::duration<double>(dispatcher.now() - start).count();
    EXPECT_GE(passes, 2);
    // Ten passes a second, plus one because the first may start at once: for 1.25 seconds, 12 + 1
    // = 13.
    EXPECT_LE(passes, static_cast<int>(elapsed * 10) + 1);

    // Paused on the first frame: a forced refresh counts the frame on screen.
    bool sought = false;
    vm->videoPlayer()->seek(0, SeekTolerance::exact(), [&](bool) { sought = true; });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return sought; }));
    // Passes left over from playback must end first. Otherwise the identifier noted below could be
    // replaced by one of them and not by the forced refresh.
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return !vm->isReloadingHistogram(); }));
    const auto task = feed.histogramProcessingTaskID;
    vm->scheduleHistogramReload();
    ASSERT_TRUE(pumpUntil(
        dispatcher, [&] { return feed.histogramProcessingTaskID != task && !vm->isReloadingHistogram(); }));
    const auto onScreen = vm->videoPlayer()->currentFrame();
    ASSERT_TRUE(onScreen);
    // The same buffer object, not just equal pixels: the measurement must use the frame being
    // shown after the seek.
    EXPECT_EQ(feed.latestVideoFrame()->pixelBuffer, onScreen);
    EXPECT_FALSE(feed.pendingForcedHistogramRefresh);
    // The waveform shows the first frame's dark grey (60 of 255 in Rec. 709,
    // about 75 once display-encoded as sRGB), not the last frame's light one.
    const auto& render = *vm->renderController().hueHistogram().scopeRender;
    // Finds the lowest lit row in column 128 by looking at alpha. Row 0 stands for level 255, so
    // level 75 is expected near row 180. If nothing is lit, the value stays -1, which gives 256
    // below and fails.
    int litRow = -1;
    for (int row = 0; row < 256; ++row)
        if (render.image->row<std::uint8_t>(row)[4 * 128 + 3] > 0)
            litRow = row;
    EXPECT_NEAR(255 - litRow, 75, 8);
}

// A photo with a bright face high up, so the suggestion differs from the whole image.
std::filesystem::path facePhoto(const std::filesystem::path& dir) {
    PixelBuffer buffer = test::solidBuffer(200, 400, 30, 30, 30);
    for (int y = 40; y < 130; ++y)
        for (int x = 60; x < 140; ++x) {
            auto* p = buffer.row<std::uint8_t>(y) + 4 * x;
            // Whole-number division forms five-pixel squares in alternating tones. At x 60, y 40
            // the sum is 12 + 8 = 20, which is even and dark, and at x 65 it is 21 and light.
            const bool dark = (x / 5 + y / 5) % 2 == 0;
            p[0] = dark ? 210 : 230;
            p[1] = dark ? 150 : 168;
            p[2] = dark ? 118 : 130;
        }
    return test::writePhoto(dir / "face.png", buffer);
}

TEST_F(VideoControllerViewModelTest, RunSmartCropAppliesOrHandsOverTheSuggestion) {
    const auto path = facePhoto(dir);
    auto vm = make({photoMedium(path, "p", imageOf(test::solidBuffer(200, 400, 30, 30, 30)))});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 2; }));
    vm->applyCrop(RectF{{0, 0}, {1, 0.5}}, std::nullopt, std::nullopt); // a square crop in pixels

    // Runs one request to its answer. Both the payload and the flag are fresh for each call, so
    // the results of the two modes cannot mix.
    auto run = [&](bool immediately) {
        std::optional<CropPayload> payload;
        bool answered = false;
        vm->runSmartCrop(immediately, [&](std::optional<CropPayload> p) {
            payload = std::move(p);
            answered = true;
        });
        EXPECT_TRUE(pumpUntil(dispatcher, [&] { return answered; }));
        return payload;
    };
    // Not immediate: the suggestion opens the crop editor.
    const auto suggestion = run(false);
    ASSERT_TRUE(suggestion);
    ASSERT_TRUE(suggestion->normalizedRect);
    EXPECT_FALSE(suggestion->transformation);
    // The fractions are converted to pixels before comparing. Equal sides mean that the suggestion
    // kept the square shape of the 200 x 200 crop, within three pixels of rounding.
    EXPECT_NEAR(suggestion->normalizedRect->size.width * 200, suggestion->normalizedRect->size.height * 400,
                3);

    // Immediate: applied as one undo step, nothing to open.
    const std::size_t history = vm->renderController().filtersHistory().size();
    // An empty answer means that the crop was already applied. The first run changed nothing, so
    // the second starts from the same crop and arrives at the same rectangle.
    EXPECT_FALSE(run(true));
    EXPECT_EQ(vm->currentCrop().normalizedRect, suggestion->normalizedRect);
    EXPECT_EQ(vm->renderController().filtersHistory().size(), history + 1);
}

TEST_F(VideoControllerViewModelTest, RunSmartCropWithoutASuggestionOpensTheCurrentCrop) {
    // An engine that finds nothing for any image, so both modes have to take their fallback.
    dependencies.smartCropEngine = [](const ImagePtr&, double, const SmartCropEngine::Options&) {
        return std::optional<RectF>();
    };
    const auto path = facePhoto(dir);
    auto vm = make({photoMedium(path, "p", imageOf(test::solidBuffer(200, 400, 30, 30, 30)))});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return previews == 2; }));
    payload::Crop::TransformPayload turned;
    turned.rotation = 0.2;
    turned.scale = 1;
    turned.horizontallyFlipped = true;
    vm->applyCrop(RectF{{0.1, 0.1}, {0.5, 0.5}}, turned, std::nullopt);
    // Counted after the crop above has added its own step, so any increase later would come from
    // the runs.
    const std::size_t history = vm->renderController().filtersHistory().size();

    for (bool immediately : {true, false}) {
        std::optional<CropPayload> payload;
        bool answered = false;
        vm->runSmartCrop(immediately, [&](std::optional<CropPayload> p) {
            payload = std::move(p);
            answered = true;
        });
        // An immediate run that finds nothing still has to answer with a payload, since an empty
        // answer would mean that a crop had been applied.
        ASSERT_TRUE(pumpUntil(dispatcher, [&] { return answered; }));
        ASSERT_TRUE(payload) << immediately;
        if (immediately) { // the current crop, with its rotation and flip
            EXPECT_EQ(payload->normalizedRect, (RectF{{0.1, 0.1}, {0.5, 0.5}}));
            EXPECT_EQ(payload->transformation, turned);
        } else { // the empty suggestion as it came
            EXPECT_FALSE(payload->normalizedRect);
            EXPECT_FALSE(payload->transformation);
        }
    }
    EXPECT_EQ(vm->currentCrop().transformation, turned); // nothing was applied
    EXPECT_EQ(vm->renderController().filtersHistory().size(), history);
}

TEST_F(VideoControllerViewModelTest, RunSmartCropOnAVideoOpensTheCurrentCrop) {
    auto vm = make({videoMedium(test::writeClip(dir / "smart-run.mp4", 64, 64, 2), "v")});
    vm->selectInput(0, true);
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return vm->ready(); }));
    std::optional<CropPayload> payload;
    bool answered = false;
    // On a video, smartCrop answers with nothing, but this call falls back to the current crop.
    // The payload brings a picture to crop on and no rectangle, because none has been set.
    vm->runSmartCrop(true, [&](std::optional<CropPayload> p) {
        payload = std::move(p);
        answered = true;
    });
    ASSERT_TRUE(pumpUntil(dispatcher, [&] { return answered; }));
    ASSERT_TRUE(payload);
    ASSERT_TRUE(payload->image);
    EXPECT_FALSE(payload->normalizedRect);
}

} // namespace
} // namespace velisto
