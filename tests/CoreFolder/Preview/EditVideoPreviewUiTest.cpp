// The editor's video preview and its controls row in a host page, over a
// real editor media view model playing generated clips.
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "CoreFolder/Preview/Views/PreviewSizingModels.h"
#include "CoreFolder/Preview/Views/VideoPlayerControlsModel.h"
#include "CoreFolder/Preview/Views/VideoSurfaceModel.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/ToastCenter.h"
#include "PreviewUiSupport.h"
#include "support/TestHome.h"

#include <QQuickWindow>
#include <gtest/gtest.h>

#include <cmath>

namespace velisto {
namespace {

using Medium = VideoControllerViewModel::Medium;

// Encodes the same test card into each frame, so only the player's clock tells one moment of the
// clip from another. The length is frames divided by 30: 30 frames last one second, the 6 frames
// of the HDR clip 0.2 seconds. The size is in pixels and becomes the clip's own size, which later
// checks compare with.
std::filesystem::path writeCardClip(const std::filesystem::path& path, int width, int height, int frames,
                                    bool hdr = false) {
    VideoWriterSettings settings;
    // The HDR form is three settings together: HEVC, 10 bits and Rec. 2020 HLG colour tags. The
    // SDR form leaves the depth and the tags at their defaults.
    settings.codec = hdr ? VideoCodec::HEVC : VideoCodec::H264;
    if (hdr) {
        settings.bitDepth = 10;
        settings.colorTags = rec2020HlgColorTags();
    }
    settings.width = width;
    settings.height = height;
    settings.frameRateNumerator = 30;
    settings.encoderPreset = "ultrafast";
    auto writer = VideoWriter::create(path, settings);
    EXPECT_TRUE(writer);
    const PixelBuffer card = test::testCardBuffer(width, height);
    for (int i = 0; i < frames; ++i)
        EXPECT_TRUE(writer->appendFrame(card));
    // The file is finished before its path goes back, so a caller can open it at once.
    EXPECT_TRUE(writer->finish());
    return path;
}

// The id is the bare file name, so clips that go into one editor need different names, as
// "wide.mp4" and "tall.mp4" have.
Medium videoMedium(const std::filesystem::path& path) {
    Medium medium;
    medium.id = path.filename().string();
    medium.url = path;
    medium.mediaType = Medium::MediaType::video;
    medium.ext = "mp4";
    return medium;
}

// Gives each test its own editor over two clips, the wide one at index 0 and the tall one at index
// 1, and a player built on that editor. The QML page sees only the player; the tests act on the
// editor directly and then read the models which the QML items expose.
class EditVideoPreviewUi : public test::PreviewUi {
protected:
    void SetUp() override {
        PreviewUi::SetUp();
        const auto dir = test::makeTempDir("video-preview");
        wide = writeCardClip(dir / "wide.mp4", 320, 180, 30);
        tall = writeCardClip(dir / "tall.mp4", 180, 320, 30);
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.dispatcher = &dispatcher;
        editor = VideoControllerViewModel::create({videoMedium(wide), videoMedium(tall)}, 0, dependencies);
        player = std::make_unique<EditorPreviewPlayer>(editor, MaskLayerViewModel::Surface::declarative);
    }
    // Takes things down from the outside in. The page goes first because it was handed a raw
    // pointer to the player, then the player built on the editor, then the editor, and the base
    // fixture last.
    void TearDown() override {
        unload();
        player.reset();
        editor.reset();
        PreviewUi::TearDown();
    }
    // Puts the preview, the controls row and the HDR button on one page, all bound to the same
    // player. The object names are the keys that findItem uses in the tests. The preview's height
    // is fixed at 600 while its width follows the window, and the expected picture sizes below
    // rest on both.
    QObject* loadHost() {
        return load(R"(
import QtQuick
import Velisto.Preview
Rectangle {
    id: host
    required property EditorPreviewPlayer player
    color: "black"
    EditVideoPreview {
        objectName: "preview"
        width: parent.width
        height: 600
        player: host.player
    }
    InlineVideoPlayerControlsView {
        objectName: "controls"
        x: 8; y: 610
        width: parent.width - 16
        height: 30
        player: host.player
    }
    HDRToggleButton { x: 350; y: 650; player: host.player }
})",
                    {{"player", QVariant::fromValue(player.get())}});
    }
    // This accessor and the two after it read the model from the live QML item, so a test checks
    // the instance the view really uses. They need a loaded host page.
    EditImagePreviewModel* sizing() {
        return findItem("preview")->property("sizing").value<EditImagePreviewModel*>();
    }
    VideoPlayerControlsModel* controls() {
        return findItem("controls")->property("viewModel").value<VideoPlayerControlsModel*>();
    }
    VideoSurfaceModel* surface() {
        return findItem("videoSurface")->property("model").value<VideoSurfaceModel*>();
    }

    std::filesystem::path wide, tall;
    // The editor gets a raw pointer to this dispatcher. It is declared before the editor and the
    // player, so it is destroyed after them.
    QtMainDispatcher dispatcher{&test::uiApplication()};
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<EditorPreviewPlayer> player;
};

// One long session in which each stage starts from the state the last one left: loading, playing,
// paused, scrubbed, ended, replayed, then muted. Moving a stage changes what the later ones start
// from.
TEST_F(EditVideoPreviewUi, PlaysPausesScrubsReplaysAndMutes) {
    ASSERT_TRUE(loadHost());
    EXPECT_TRUE(findItem("previewLoading")->isVisible()) << "loading before the video is ready";
    EXPECT_FALSE(findItem("controls")->isEnabled()) << "disabled without a player";
    screenshot("video-loading");
    // The loading state checked above lasts until this call, although index 0 was already given
    // when the editor was created.
    editor->selectInput(0, true);
    ASSERT_TRUE(waitFor([&] { return editor->ready(); }, 10000));
    // A ready editor and a first frame on the surface are two events, so they are awaited one
    // after the other. The loading view is checked only once there is a picture to show in its
    // place.
    ASSERT_TRUE(waitFor([&] { return !surface()->frame().isNull(); }, 20000));
    EXPECT_FALSE(findItem("previewLoading")->isVisible());
    EXPECT_TRUE(findItem("controls")->isEnabled());
    // The width limits the fit of 320 x 180 into 390 x 600: the scale is 390 / 320 = 1.21875, and
    // 180 * 1.21875 = 219.375. The mask overlay has to get the very same size, or masks would not
    // line up with the picture.
    EXPECT_EQ(sizing()->convertedSize(), QSizeF(390, 219.375));
    EXPECT_EQ(findItem("previewMaskOverlay")->size(), QSizeF(390, 219.375));
    // The area bounds the composition, which never enlarges the 320 x 180 clip.
    const double ratio = findItem("preview")->window()->devicePixelRatio();
    // The display size is in device pixels, rounded up. At a ratio of 2 it is 780 x 1200; at 1.25
    // the width of 487.5 becomes 488.
    const PixelSize display{static_cast<int>(std::ceil(390 * ratio)),
                            static_cast<int>(std::ceil(600 * ratio))};
    ASSERT_TRUE(waitFor([&] { return editor->previewDisplaySize() == display; }));
    EXPECT_EQ(editor->videoComposition()->outputSize(), (PixelSize{320, 180}));
    EXPECT_FALSE(findItem("hdrToggleButton")->isVisible()) << "no HDR button for SDR";
    EXPECT_EQ(findItem("durationLabel")->property("text").toString(), "00:01");
    auto videoPlayer = editor->videoPlayer();

    click("playButton");
    EXPECT_EQ(controls()->playbackState(), "playing");
    QObject* replace = findObject("playReplace", false);
    ASSERT_TRUE(replace);
    EXPECT_TRUE(replace->property("running").toBool()) << "pause replaces play with an effect";
    // The clip lasts one second, so stopping soon after 0.2 leaves enough of it for the pause to
    // come before the end.
    ASSERT_TRUE(waitFor([&] { return controls()->currentTime() > 0.2; }));
    screenshot("video-playing");
    click("playButton");
    EXPECT_EQ(controls()->playbackState(), "paused");
    // Asks the player itself too, since the controls' state alone would not prove that playback
    // stopped.
    EXPECT_EQ(videoPlayer->rate(), 0);

    // Scrub to 40 % of the slider's track.
    QQuickItem* slider = findItem("progressSlider");
    // The handle travels only between the paddings. With a width of 220 and paddings of 10 the
    // track is 200 long, and 40 % lies at x = 10 + 80 = 90.
    const double left = slider->property("leftPadding").toDouble();
    const double track = slider->width() - left - slider->property("rightPadding").toDouble();
    const double y = slider->height() / 2;
    // The drag starts where the handle stands now, which depends on how far the clip had played
    // before the pause.
    drag(slider, {left + slider->property("visualPosition").toDouble() * track, y}, {left + 0.4 * track, y});
    // The progress can pass 0.4 while the finger is still down, so the end of the scrub is part of
    // the condition. The player's own time is awaited separately: about 0.4 seconds here, to
    // within one and a half frames.
    ASSERT_TRUE(waitFor(
        [&] { return !editor->isScrubbing() && std::abs(controls()->progressValue() - 0.4) < 0.03; }));
    ASSERT_TRUE(
        waitFor([&] { return std::abs(videoPlayer->currentTime() - 0.4 * editor->duration()) < 0.05; }));
    EXPECT_EQ(controls()->playbackState(), "paused") << "paused before the drag: stays paused";
    screenshot("video-scrubbed");

    click("playButton");
    ASSERT_TRUE(waitFor([&] { return controls()->playbackState() == "ended"; }, 20000));
    // The icon is the button's content item, and its name tells which symbol shows: at the end,
    // replay takes the place of play.
    EXPECT_EQ(
        findItem("playButton")->property("contentItem").value<QQuickItem*>()->property("name").toString(),
        "gobackward");
    screenshot("video-ended");
    click("playButton"); // replay rewinds and plays
    EXPECT_EQ(controls()->playbackState(), "playing");
    // The clip ended near one second, so a time below 0.9 with a rate of 1 proves both the rewind
    // and the restart.
    ASSERT_TRUE(waitFor([&] { return videoPlayer->rate() == 1 && videoPlayer->currentTime() < 0.9; }));
    click("playButton");

    // Looked up before the first click, to show that the effect waits for a change and does not
    // run when the page appears.
    QObject* bounce = findObject("muteBounce", false);
    ASSERT_TRUE(bounce);
    EXPECT_FALSE(bounce->property("running").toBool()) << "no bounce before a change";
    click("muteButton");
    EXPECT_TRUE(videoPlayer->isMuted());
    // Muting also takes the volume to 0, and unmuting has to bring it back to 1, so both values
    // are checked each time.
    EXPECT_EQ(videoPlayer->volume(), 0.0f);
    EXPECT_TRUE(bounce->property("running").toBool()) << "the symbol bounces when muted";
    ASSERT_TRUE(waitFor([&] { return !bounce->property("running").toBool(); }));
    // A bounce that ended part of the way would leave the symbol enlarged or shrunk for good.
    EXPECT_DOUBLE_EQ(findItem("muteButton")->property("contentItem").value<QQuickItem*>()->scale(), 1.0);
    click("muteButton");
    EXPECT_FALSE(videoPlayer->isMuted());
    EXPECT_EQ(videoPlayer->volume(), 1.0f);
}

TEST_F(EditVideoPreviewUi, AClipOfAnotherAspectRefitsTheOverlayFrame) {
    ASSERT_TRUE(loadHost());
    editor->selectInput(0, true);
    ASSERT_TRUE(waitFor([&] { return editor->ready(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return sizing()->convertedSize() == QSizeF(390, 219.375); }));
    // Kept for comparison: ready() may still be true from the first clip, so only a different
    // player shows that the second one has arrived.
    auto first = editor->videoPlayer();
    editor->selectInput(1);
    ASSERT_TRUE(waitFor([&] { return editor->ready() && editor->videoPlayer() != first; }, 10000));
    // Now the height limits the fit: 600 / 320 = 1.875, and 180 * 1.875 = 337.5.
    ASSERT_TRUE(waitFor([&] { return sizing()->convertedSize() == QSizeF(337.5, 600); }));
    EXPECT_EQ(findItem("previewMaskOverlay")->size(), QSizeF(337.5, 600));
    ASSERT_TRUE(waitFor([&] { return surface()->shownPlayer() == editor->videoPlayer(); }));
    // The frame size is in the clip's own pixels, so 180 x 320 can only be the tall clip and not a
    // frame left from the wide one.
    ASSERT_TRUE(waitFor([&] { return surface()->frameSize() == QSize(180, 320); }, 20000));
    screenshot("video-tall");
}

TEST_F(EditVideoPreviewUi, TheSplitSurfaceHidesTheControlsOnceAndTapsToggleThem) {
    ASSERT_TRUE(loadHost());
    editor->selectInput(0, true);
    ASSERT_TRUE(waitFor([&] { return editor->ready(); }, 10000));
    EXPECT_TRUE(editor->isShowingControls());
    // A tap outside the picture counts as well, because the whole preview area toggles the
    // controls.
    click(findItem("preview"), QPointF(195, 500)); // below the picture
    EXPECT_FALSE(editor->isShowingControls());
    click(findItem("preview"), QPointF(195, 500));
    EXPECT_TRUE(editor->isShowingControls());

    player->splitMaskConfig()->setEnabled(true);
    // The split view does not exist until the split is enabled, so the lookup must accept a
    // missing item while it waits.
    ASSERT_TRUE(waitFor([&] { return findItem("previewSplit", false) != nullptr; }));
    EXPECT_EQ(findItem("previewSplit")->size(), QSizeF(390, 219.375));
    ASSERT_TRUE(waitFor([&] { return !editor->isShowingControls(); })) << "hidden when the split first shows";
    // Shows the controls again by hand while the split stays on. A rule tied to the split being
    // on, and not to its first showing, would hide them again.
    editor->setIsShowingControls(true);
    // The controls are not to hide again, and no signal marks an absence: a fixed window.
    settle(200);
    EXPECT_TRUE(editor->isShowingControls()) << "only once";
    screenshot("video-split");
}

TEST_F(EditVideoPreviewUi, TheHDRButtonSwitchesAnHDRVideosPreview) {
    const auto hlg = writeCardClip(test::makeTempDir("video-hdr") / "hlg.mp4", 160, 90, 6, true);
    // Replaces the fixture's SDR editor and player. This has to come before loadHost, which hands
    // the page a raw pointer to the player; a later swap would leave the page with a destroyed
    // one.
    editor = VideoControllerViewModel::create({videoMedium(hlg)}, 0, {.dispatcher = &dispatcher});
    player = std::make_unique<EditorPreviewPlayer>(editor, MaskLayerViewModel::Surface::declarative);
    ASSERT_TRUE(loadHost());
    editor->selectInput(0, true);
    ASSERT_TRUE(waitFor([&] { return editor->ready(); }, 10000));
    QQuickItem* button = findItem("hdrToggleButton");
    ASSERT_TRUE(waitFor([&] { return button->isVisible(); }));
    // Reads the name afresh at each call, because the symbol changes with the HDR state.
    auto icon = [&] {
        return button->property("contentItem").value<QQuickItem*>()->property("name").toString();
    };
    EXPECT_EQ(icon(), "tv");
    click(button);
    EXPECT_TRUE(editor->useHDR());
    EXPECT_EQ(icon(), "sparkles.tv");
    QObject* bounce = findObject("hdrBounce", false);
    ASSERT_TRUE(bounce);
    EXPECT_TRUE(bounce->property("running").toBool()) << "the symbol bounces on a switch";
    screenshot("video-hdr-on");
    click(button);
    EXPECT_FALSE(editor->useHDR());
}

// With reduced motion a symbol's change fades it in instead of moving it.
TEST_F(EditVideoPreviewUi, WithReducedMotionASymbolFadesInsteadOfMoving) {
    ToastCenter toasts;
    // The run without reduced motion is the counterpart: it shows that the same effect does scale
    // the symbol and leaves its opacity alone.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        DeviceTraits traits(DeviceTraits::Idiom::Phone, reduced);
        ASSERT_TRUE(load(
            R"(
import QtQuick
import Velisto.UI
import Velisto.Preview
AppWindow {
    visible: true
    Icon { id: symbol; objectName: "symbol"; name: "tv" }
    SymbolEffect { objectName: "effect"; target: symbol }
})",
            {{"toastCenter", QVariant::fromValue(&toasts)}, {"deviceTraits", QVariant::fromValue(&traits)}}));
        QObject* effect = findObject("effect");
        QQuickItem* symbol = findItem("symbol");
        // The effect is a QML object with no C++ type here, so its method is called by name.
        QMetaObject::invokeMethod(effect, "start");
        ASSERT_TRUE(effect->property("running").toBool());
        // Both flags gather over all polls. A single reading could fall on a moment when the scale
        // or the opacity happens to be 1.
        bool moved = false, faded = false;
        ASSERT_TRUE(waitFor([&] {
            moved |= symbol->scale() != 1.0;
            faded |= symbol->opacity() < 1.0;
            return !effect->property("running").toBool();
        }));
        EXPECT_EQ(moved, !reduced);
        EXPECT_EQ(faded, reduced);
        // The window holds a pointer to the traits, which live for one pass of the loop, so it
        // must be gone before the pass ends.
        unload();
    }
}

} // namespace
} // namespace velisto
