#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Masks/MaskRendererRegistry.h"
#include "Features/VideoDetails/ClassicEditor/ClassicEditorSession.h"
#include "Platform/UI/DeviceTraits.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Platform/UI/ToastCenter.h"
#include "Services/Projects/EditorHost.h"
#include "Services/Projects/ProjectStore.h"
#include "Services/Projects/Views/EditorHostTestSupport.h"
#include "Services/Telemetry/NotificationCenter.h"
#include "TuCommon/AppSettings.h"
#include "Views/CurvesEditor/CurvesEditorPanels.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "Views/GradingPanels/GradingPanels.h"
#include "support/QmlHarness.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = VSModels::PhotoPickerModel;
using Layout = EditorLayoutType;
constexpr int kWait = 20000;

// The classic editor as the app shows it: the editor host page with
// "useCompactUI" off, over real media, driven by objectName.
class ClassicEditorUi : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
        dir = test::makeTempDir("classic-media");
        // The panels the app registers at start-up, once per process.
        [[maybe_unused]] static const bool registered = [] {
            registerCurvesEditorPanels(FilterPanelRegistry::shared());
            registerToolPanels(FilterPanelRegistry::shared());
            registerGradingPanels(FilterPanelRegistry::shared());
            return true;
        }();
    }
    void TearDown() override {
        delete root();
        // The screen's items go by deferred deletion.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::QmlHarness::TearDown();
        hosts.clear();
        QCoreApplication::processEvents();
        MaskRendererRegistry::shared().removeAll();
        setMainDispatcher(nullptr);
    }

    Medium photo(const std::string& name, int width = 640, int height = 480) {
        Medium m;
        m.id = "id-" + name;
        m.url = test::writePhoto(dir / name, test::rampBuffer(width, height));
        m.mediaType = Medium::MediaType::photo;
        m.ext = "png";
        m.photo = Image::constantColor(Color{0.6f, 0.5f, 0.4f, 1})->cropped(Rect{0, 0, 120, 90});
        return m;
    }
    Medium clip(int frames) { return test::clipMedium(dir, 320, 192, frames); }

    // Opens the host with "useCompactUI" off and loads its page; the classic
    // screen's session once it is shown.
    ClassicEditorSession* open(std::vector<Medium> items) {
        auto host = test::makeEditorHost(std::move(items), notifications, false);
        EXPECT_TRUE(host);
        if (!host)
            return nullptr;
        hosts.push_back(std::move(*host));
        // A window that presents, as the app's is.
        if (!load("import QtQuick\nimport Velisto.UI\nimport Velisto.Projects\n"
                  "AppWindow { visible: true; width: 390; height: 844; required property var h\n"
                  " EditorHostPage { host: h } }",
                  {{"h", QVariant::fromValue(hosts.back().get())},
                   {"toastCenter", QVariant::fromValue(&toasts)},
                   {"deviceTraits", QVariant::fromValue(&traits)}}))
            return nullptr;
        QQuickItem* screen = nullptr;
        if (!waitFor([&] { return (screen = findItem("classicEditorScreen", false)) != nullptr; }, kWait))
            return nullptr;
        auto* session = screen->property("session").value<ClassicEditorSession*>();
        if (!session || !waitFor([&] { return findItem("classicToolArea", false) != nullptr; }, kWait))
            return nullptr;
        return session;
    }
    EditorHost& host() { return *hosts.back(); }
    VideoControllerViewModel& editor() { return *host().videoPlayer(); }
    bool waitReady() {
        return waitFor([&] { return editor().ready() && session()->screen()->ready(); }, kWait);
    }
    ClassicEditorSession* session() {
        QQuickItem* screen = findItem("classicEditorScreen", false);
        return screen ? screen->property("session").value<ClassicEditorSession*>() : nullptr;
    }
    double toolAreaHeight() { return findItem("classicToolArea")->height(); }
    // A photo's editor, ready, with its tool area at the height its layout
    // gives; null (and a failure) otherwise.
    ClassicEditorModel* openWithToolAreaAtRest() {
        ClassicEditorSession* opened = open({photo("IMG_0001.png")});
        if (!opened || !waitReady()) {
            ADD_FAILURE() << "the editor did not open";
            return nullptr;
        }
        ClassicEditorModel* screen = opened->screen();
        const bool atRest = waitFor(
            [&] { return screen->screenHeight() > 0 && std::abs(toolAreaHeight() - screen->toolAreaHeight()) < 1; },
            kWait);
        EXPECT_TRUE(atRest) << "the tool area did not take its height";
        return atRest ? screen : nullptr;
    }

    fs::path dir;
    NotificationCenter notifications;
    ToastCenter toasts;
    DeviceTraits traits{DeviceTraits::Idiom::Phone, false};
    std::vector<std::unique_ptr<EditorHost>> hosts;
};

TEST_F(ClassicEditorUi, APhotoInEachLayout) {
    ClassicEditorSession* session = open({photo("IMG_0001.png")});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    EXPECT_FALSE(findItem("classicEditorPlaceholder", false)) << "the classic slot is filled";
    ClassicEditorModel& screen = *session->screen();
    ASSERT_TRUE(waitFor([&] { return screen.screenHeight() > 0; }, kWait));
    EXPECT_FALSE(findItem("classicVideoControlsRow")->isVisible()) << "a photo has no video controls";
    EXPECT_TRUE(findItem("maskChip")->isVisible());
    EXPECT_EQ(findItem("maskChipLabel")->property("text").toString(), "Original Image");
    EXPECT_FALSE(findItem("classicMediaStrip")->isVisible());
    ASSERT_TRUE(waitFor([&] { return std::abs(toolAreaHeight() - 0.4 * screen.screenHeight()) < 1; }, kWait));
    waitForStill();
    screenshot("classic-editor-photo-regular");

    const struct {
        Layout layout;
        const char* name;
    } layouts[] = {
        {Layout::filters, "filters"}, {Layout::masks, "masks"}, {Layout::fullscreen, "fullscreen"}};
    for (const auto& l : layouts) {
        screen.setLayout(int(l.layout));
        ASSERT_TRUE(waitFor([&] { return std::abs(toolAreaHeight() - screen.toolAreaHeight()) < 1; }, kWait))
            << l.name;
        waitForStill();
        screenshot(std::string("classic-editor-photo-") + l.name);
    }
    EXPECT_EQ(screen.toolAreaHeight(), 0);
    EXPECT_EQ(findItem("classicDragHandle")->opacity(), 0) << "no handle in fullscreen";

    // The chip: filters -> masks -> regular.
    screen.setLayout(int(Layout::filters));
    ASSERT_TRUE(waitFor([&] { return findItem("presetsSectionTitle", false) != nullptr; }, kWait))
        << "the shared presets section in filters";
    click(findItem("maskChip"));
    EXPECT_EQ(editor().layoutState(), Layout::masks);
    ASSERT_TRUE(waitFor([&] { return findItem("classicMaskMenu", false) != nullptr; }, kWait));
    click(findItem("maskChip"));
    EXPECT_EQ(editor().layoutState(), Layout::regular);
}

// A layout change resizes the tool area over a short while; with reduced
// motion it takes its new height at once and fades in.
TEST_F(ClassicEditorUi, TheToolAreaResizesOrFadesWithReducedMotion) {
    ClassicEditorModel* opened = openWithToolAreaAtRest();
    ASSERT_TRUE(opened);
    ClassicEditorModel& screen = *opened;
    QQuickItem* area = findItem("classicToolArea");
    waitForStill();
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        area->setProperty("reduceMotion", reduceMotion);
        const double from = toolAreaHeight();
        screen.setLayout(int(Layout::filters));
        const double to = screen.toolAreaHeight();
        ASSERT_GT(from - to, 20);
        waitForFrame();
        if (reduceMotion) {
            EXPECT_EQ(toolAreaHeight(), to);
            EXPECT_LT(area->opacity(), 1);
        } else {
            ASSERT_TRUE(waitFor([&] { return toolAreaHeight() < from; }));
            EXPECT_GT(toolAreaHeight(), to);
            EXPECT_EQ(area->opacity(), 1);
        }
        EXPECT_TRUE(waitFor([&] { return toolAreaHeight() == to && area->opacity() == 1; }));
        screen.setLayout(int(Layout::regular));
        ASSERT_TRUE(waitFor([&] { return std::abs(toolAreaHeight() - screen.toolAreaHeight()) < 1; }, kWait));
        waitForStill();
    }
}

// The mask menu comes in from the bottom edge when the masks state opens;
// with reduced motion it fades in in place.
TEST_F(ClassicEditorUi, TheMaskMenuComesUpOrFadesWithReducedMotion) {
    ClassicEditorModel* opened = openWithToolAreaAtRest();
    ASSERT_TRUE(opened);
    ClassicEditorModel& screen = *opened;
    QQuickItem* area = findItem("classicToolArea");
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        area->setProperty("reduceMotion", reduceMotion);
        screen.setLayout(int(Layout::masks));
        QObject* rise = nullptr;
        ASSERT_TRUE(
            waitFor([&] { return (rise = findObject("classicMasksRise", false)) != nullptr; }, kWait));
        QQuickItem* overlay = findItem("classicMasksContent");
        if (reduceMotion) {
            EXPECT_EQ(rise->property("y").toDouble(), 0);
            EXPECT_LT(overlay->opacity(), 1);
        } else {
            EXPECT_GT(rise->property("y").toDouble(), 0);
        }
        EXPECT_TRUE(waitFor([&] { return rise->property("y").toDouble() == 0 && overlay->opacity() == 1; }));
        screen.setLayout(int(Layout::regular));
        ASSERT_TRUE(waitFor([&] { return findObject("classicMasksRise", false) == nullptr; }, kWait));
    }
}

TEST_F(ClassicEditorUi, TheColorShiftStripShowsOnceThePhotoIsLoaded) {
    open({photo("IMG_0005.png")});
    ASSERT_TRUE(waitReady());
    // No edit and no drag: the photo's histogram alone gives the strip its place.
    QQuickItem* strip = nullptr;
    EXPECT_TRUE(waitFor(
        [&] {
            strip = findItem("colorShiftStrip", false);
            return strip && strip->height() == 70;
        },
        kWait));
    ASSERT_TRUE(strip);
    for (QQuickItem* up = strip->parentItem(); up; up = up->parentItem())
        if (up->objectName() == "longFilterList") {
            auto* content = up->property("contentItem").value<QQuickItem*>();
            up->setProperty("contentY", strip->mapToItem(content, QPointF(0, 0)).y() - 60);
        }
    settle(300);
    screenshot("classic-editor-color-shift-strip");
}

// Scrolling the long list draws nothing outside it: what lies above the
// list (the preview, the bar) looks the same at every turn of the wheel,
// also while rows with glowing colour marks pass out of sight.
TEST_F(ClassicEditorUi, TheWheelScrollsTheLongListWithNothingLeftAboveIt) {
    ASSERT_TRUE(open({photo("IMG_0001.png")}));
    ASSERT_TRUE(waitReady());
    QQuickItem* list = findItem("longFilterList");
    waitForStill();
    const QRect above(0, 0, int(window()->width()), int(list->mapToScene(QPointF(0, 0)).y()));
    const QImage before = window()->grabWindow().copy(above);
    screenshot("classic-list-before-wheel");
    // To the end of the list (on a phone-sized window, about 40 turns).
    for (int turn = 0; turn < 60; ++turn) {
        wheel(list, QPoint(0, -120));
        QTest::qWait(16);
        if (window()->grabWindow().copy(above) != before) {
            screenshot("classic-list-drawn-above");
            FAIL() << "drawn above the list at turn " << turn << ", contentY "
                   << list->property("contentY").toDouble();
        }
    }
    EXPECT_GT(list->property("contentY").toDouble(), 0);
    waitForStill();
    screenshot("classic-list-after-wheel");
}

TEST_F(ClassicEditorUi, TheHandleDragsTheToolAreaAndADoubleTapResetsIt) {
    AppSettings::lastDragOffset().setValue(0.0);
    ClassicEditorSession* session = open({photo("IMG_0002.png")});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    ClassicEditorModel& screen = *session->screen();
    ASSERT_TRUE(waitFor([&] { return screen.screenHeight() > 0; }, kWait));
    // The area animates to its height; the handle is where it ends.
    ASSERT_TRUE(waitFor([&] { return std::abs(toolAreaHeight() - screen.toolAreaHeight()) < 0.5; }, kWait));
    QQuickItem* handle = findItem("classicDragHandleTouch");
    const double before = screen.toolAreaHeight();
    drag(handle, QPointF(handle->width() / 2, 20), QPointF(handle->width() / 2, 80));
    EXPECT_NEAR(screen.dragOffset(), 60, 2) << "the area follows the finger, before " << before;
    EXPECT_NEAR(screen.toolAreaHeight(), before - screen.dragOffset(), 0.01);
    EXPECT_NEAR(AppSettings::lastDragOffset().value(), screen.dragOffset(), 0.01) << "stored at the end";
    ASSERT_TRUE(waitFor([&] { return std::abs(toolAreaHeight() - screen.toolAreaHeight()) < 0.5; }, kWait));
    drag(handle, QPointF(handle->width() / 2, 20), QPointF(handle->width() / 2, 220));
    EXPECT_EQ(screen.dragOffset(), 150) << "limited";
    waitForStill();
    screenshot("classic-editor-handle-dragged");
    ASSERT_TRUE(waitFor([&] { return std::abs(toolAreaHeight() - screen.toolAreaHeight()) < 0.5; }, kWait));
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier,
                       handle->mapToScene(QPointF(handle->width() / 2, 20)).toPoint());
    ASSERT_TRUE(waitFor([&] { return screen.dragOffset() == 0; }, kWait));
    EXPECT_EQ(AppSettings::lastDragOffset().value(), 0);
}

// The drag handle lies over the mask menu's header: its buttons still take
// clicks, and a drag that starts on one moves the tool area instead.
TEST_F(ClassicEditorUi, TheMaskMenuHeaderButtonsWorkUnderTheHandle) {
    AppSettings::lastDragOffset().setValue(0.0);
    ClassicEditorSession* session = open({photo("IMG_0003.png")});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    ClassicEditorModel& screen = *session->screen();
    click("masksSwitch");
    ASSERT_EQ(editor().layoutState(), Layout::masks);
    QQuickItem* add = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (add = findItem("maskMenuAddButton", false)) && add->isVisible(); }, kWait));
    ASSERT_TRUE(waitFor([&] { return std::abs(toolAreaHeight() - screen.toolAreaHeight()) < 0.5; }, kWait));
    waitForStill();
    QQuickItem* handle = findItem("classicDragHandleTouch");
    ASSERT_TRUE(handle->contains(handle->mapFromItem(add, QPointF(add->width() / 2, add->height() / 2))))
        << "the case needs the button under the handle";

    drag(add, QPointF(add->width() / 2, add->height() / 2),
         QPointF(add->width() / 2, add->height() / 2 + 60));
    EXPECT_NEAR(screen.dragOffset(), 60, 2) << "a drag from the button moves the area";
    ASSERT_TRUE(waitFor([&] { return std::abs(toolAreaHeight() - screen.toolAreaHeight()) < 0.5; }, kWait));
    settle(300); // Fixed: nothing signals that a menu will not open.
    EXPECT_FALSE(findObject("maskMenuAddMenu")->property("visible").toBool()) << "and opens nothing";

    const auto layers = [&] { return editor().renderController().maskLayersRender().maskLayers().size(); };
    const std::size_t before = layers();
    click(add);
    ASSERT_TRUE(waitFor([&] { return findObject("maskMenuAddMenu")->property("opened").toBool(); }, kWait));
    waitForStill();
    screenshot("classic-editor-mask-add-menu");
    click("maskMenuItem-Linear Mask");
    ASSERT_TRUE(waitFor([&] { return layers() == before + 1; }, kWait)) << "the chosen mask is added";
    ASSERT_TRUE(waitFor([&] { return !findObject("maskMenuAddMenu")->property("visible").toBool(); }, kWait));
    waitForStill();

    // The new row's own menu, made when it opens and let go once it closes.
    const auto masks = [&] {
        std::size_t count = 0;
        for (const auto& layer : editor().renderController().maskLayersRender().maskLayers())
            count += layer.masks.size();
        return count;
    };
    const std::size_t inLayer = masks();
    // The row's button is named after its mask.
    QQuickItem* rowMenuButton = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
                if (item->objectName().startsWith("maskRowMenuButton-") && item->isVisible())
                    return item;
                for (QQuickItem* child : item->childItems())
                    if (QQuickItem* found = find(child))
                        return found;
                return nullptr;
            };
            return (rowMenuButton = find(window()->contentItem())) != nullptr;
        },
        kWait));
    click(rowMenuButton);
    ASSERT_TRUE(waitFor(
        [&] {
            QObject* menu = findObject("maskRowMenu", false);
            return menu && menu->property("opened").toBool();
        },
        kWait));
    waitForStill();
    screenshot("classic-editor-mask-row-menu");
    click("maskMenuItem-Duplicate");
    ASSERT_TRUE(waitFor([&] { return masks() == inLayer + 1; }, kWait)) << "the chosen row action runs";
    ASSERT_TRUE(waitFor([&] { return findObject("maskRowMenu", false) == nullptr; }, kWait))
        << "the closed menu goes";

    click("maskMenuDoneButton");
    EXPECT_EQ(editor().layoutState(), Layout::regular) << "Done leaves the masks layout";
}

TEST_F(ClassicEditorUi, ABatchOfTwoShowsTheStripAndNoChip) {
    ClassicEditorSession* session = open({photo("IMG_0003.png"), photo("IMG_0004.png", 480, 640)});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    EXPECT_FALSE(findItem("maskChip")->isVisible()) << "no chip for a batch";
    EXPECT_TRUE(findItem("classicMediaStrip")->isVisible());
    EXPECT_EQ(findItem("mediaCounter")->property("text").toString(), "Media 1 of 2");
    EXPECT_TRUE(session->topMenu()->shouldHideMaskOption());
    click(findItem("mediaThumbnail1"));
    ASSERT_TRUE(waitFor([&] { return editor().currentIndex() == 1; }, kWait));
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(findItem("mediaCounter")->property("text").toString(), "Media 2 of 2");
    waitForStill();
    screenshot("classic-editor-batch");
    session->screen()->setLayout(int(Layout::fullscreen));
    EXPECT_FALSE(findItem("classicMediaStrip")->isVisible()) << "no strip in fullscreen";
}

TEST_F(ClassicEditorUi, AVideoShowsItsControlsAndTheFullScreenPlayer) {
    ClassicEditorSession* session = open({clip(12)});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(findItem("classicVideoControlsRow")->isVisible());
    waitForStill();
    screenshot("classic-editor-video");

    // Export: the video sheet, the player paused when it appears.
    editor().videoPlayer()->play();
    click(findItem("editorExportMedia"));
    const auto sheetShown = [&] {
        QObject* sheet = findObject("exportVideoSheet", false);
        return sheet && sheet->property("opened").toBool();
    };
    ASSERT_TRUE(waitFor(sheetShown, kWait));
    EXPECT_EQ(editor().videoPlayer()->rate(), 0) << "paused on the sheet's appearance";
    waitForStill();
    screenshot("classic-editor-video-export");
    session->screen()->dismissExportSheet();
    ASSERT_TRUE(waitFor([&] { return !sheetShown(); }, kWait));

    session->screen()->handleTopMenuAction(TopFiltersMenuAction::presentFullScreenVideo);
    const auto coverShown = [&] {
        QObject* cover = findObject("classicFullScreenVideo", false);
        return cover && cover->property("opened").toBool();
    };
    ASSERT_TRUE(waitFor(coverShown, kWait));
    waitForStill();
    screenshot("classic-editor-fullscreen-player");
    click(findItem("classicFullScreenVideoClose"));
    ASSERT_TRUE(waitFor([&] { return !coverShown(); }, kWait));
}

// A batch of a photo and a video: moving to the video gives the preview
// and the mask menu their video forms.
TEST_F(ClassicEditorUi, ABatchMovesBetweenAPhotoAndAVideo) {
    ClassicEditorSession* session = open({photo("IMG_0008.png"), clip(12)});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    EXPECT_FALSE(session->screen()->isVideo());
    EXPECT_TRUE(findItem("previewImage", false)) << "the still preview";
    click(findItem("mediaThumbnail1"));
    ASSERT_TRUE(waitFor([&] { return editor().currentIndex() == 1; }, kWait));
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(waitFor([&] { return session->screen()->isVideo(); }, kWait));
    ASSERT_TRUE(waitFor([&] { return findItem("previewImage", false) == nullptr; }, kWait))
        << "the video preview";
    EXPECT_TRUE(findItem("classicVideoControlsRow")->isVisible());
    waitForStill();
    screenshot("classic-editor-batch-video");
    click(findItem("mediaThumbnail0"));
    ASSERT_TRUE(waitFor([&] { return editor().currentIndex() == 0; }, kWait));
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(waitFor([&] { return !session->screen()->isVideo(); }, kWait));
    ASSERT_TRUE(waitFor([&] { return findItem("previewImage", false) != nullptr; }, kWait));
    EXPECT_FALSE(findItem("classicVideoControlsRow")->isVisible());
}

// The preview's mask controls are the editor preview's own: a drag that
// starts away from every handle of a linear mask moves the whole gradient,
// and the mask is written once the drag has settled.
TEST_F(ClassicEditorUi, ALinearMaskIsDraggedOnTheStillPreview) {
    ASSERT_TRUE(open({photo("IMG_0008.png")}));
    ASSERT_TRUE(waitReady());
    RenderController& controller = editor().renderController();
    controller.performMaskAction(MaskMenuActionType::make(MaskMenuActionType::Kind::addNewLinearMask));
    QQuickItem* area = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (area = findItem("linearGestureArea", false)) && area->width() > 0; }, kWait));
    const auto storedCenterX = [&] {
        return controller.maskLayersRender().maskLayers().back().masks.front().value.linear()->center.x;
    };
    const double before = storedCenterX();
    const QPointF from(area->width() * 0.15, area->height() * 0.85);
    drag(area, from, from + QPointF(40, 0));
    ASSERT_TRUE(
        waitFor([&] { return std::abs(storedCenterX() - (before + 40 / area->width())) < 0.01; }, kWait))
        << storedCenterX();
    waitForStill();
    screenshot("classic-editor-linear-mask");
}

TEST_F(ClassicEditorUi, TheLoadingViewCoversAMediumBeingPrepared) {
    Medium missing = photo("IMG_0005.png");
    fs::remove(missing.url);
    ClassicEditorSession* session = open({missing});
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->screen()->ready());
    ASSERT_TRUE(waitFor([&] { return findItem("classicPhotoLoading")->isVisible(); }, kWait));
    EXPECT_FALSE(findItem("classicFilterArea")->isEnabled()) << "the tools ignore touches while loading";
    waitForFrame();
    screenshot("classic-editor-loading");
}

TEST_F(ClassicEditorUi, APhotoOpensTheImageAndLutExportSheets) {
    ClassicEditorSession* session = open({photo("IMG_0007.png")});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    const auto opened = [&](const char* name) {
        QObject* sheet = findObject(name, false);
        return sheet && sheet->property("opened").toBool();
    };
    click(findItem("editorExportMedia"));
    ASSERT_TRUE(waitFor([&] { return opened("exportImageSheet"); }, kWait));
    waitForStill();
    screenshot("classic-editor-image-export");
    session->screen()->dismissExportSheet();
    ASSERT_TRUE(waitFor([&] { return !opened("exportImageSheet"); }, kWait));

    session->screen()->handleTopMenuAction(TopFiltersMenuAction::exportLUT);
    EXPECT_EQ(session->screen()->lutExportSource(), ClassicEditorTarget::LutExportSource::originalImage);
    ASSERT_TRUE(waitFor([&] { return opened("exportLutSheet"); }, kWait));
    waitForStill();
    screenshot("classic-editor-lut-export");
    session->screen()->dismissExportSheet();
    ASSERT_TRUE(waitFor([&] { return !opened("exportLutSheet"); }, kWait));
    ASSERT_TRUE(waitFor([&] { return session->exportLut() == nullptr; }, kWait))
        << "a closed sheet's model goes";
}

TEST_F(ClassicEditorUi, BackAfterAnEditAsksToKeepTheEdits) {
    ClassicEditorSession* session = open({photo("IMG_0006.png")});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    editor().renderController().filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = 0.5;
        record.value = slider;
    });
    editor().renderController().recordHistory();
    ASSERT_GT(editor().renderController().filtersHistory().size(),
              std::size_t(editor().baselineHistoryDepth));
    click(findItem("editorBack"));
    ASSERT_TRUE(waitFor(
        [&] {
            QObject* dialog = findObject("confirmationDialog", false);
            return dialog && dialog->property("opened").toBool();
        },
        kWait));
    waitForStill();
    screenshot("classic-editor-keep-edits-dialog");
    session->screen()->backConfirmation()->trigger(2);
    EXPECT_TRUE(host().presented()) << "Cancel keeps the editor";
    session->screen()->back();
    session->screen()->backConfirmation()->trigger(1);
    EXPECT_FALSE(host().presented()) << "Exit leaves";
}

// The desktop's keys send the top filters menu's intents: undo, redo and
// the before/after split.
TEST_F(ClassicEditorUi, KeysUndoRedoAndSplitAsTheMenuDoes) {
    ClassicEditorSession* session = open({photo("IMG_0007.png")});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    RenderController& controller = editor().renderController();
    const std::size_t before = controller.filtersHistory().size();
    controller.filters()->modify(FilterProperty::exposure, [](FilterSliderConfig& record) {
        SliderConfig slider = record.value.sliderValue();
        slider.currentValue = 0.5;
        record.value = slider;
    });
    controller.recordHistory();
    ASSERT_TRUE(waitFor([&] { return !session->screen()->canUndoDisabled(); }, kWait));

    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return controller.filtersHistory().size() == before; }, kWait)) << "Ctrl+Z";
    ASSERT_TRUE(waitFor([&] { return !session->screen()->canRedoDisabled(); }, kWait));
    pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(waitFor([&] { return controller.filtersHistory().size() == before + 1; }, kWait))
        << "Ctrl+Shift+Z";

    const bool split = controller.splitMaskConfig().enabled;
    pressKey(Qt::Key_Backslash);
    EXPECT_TRUE(waitFor([&] { return controller.splitMaskConfig().enabled != split; }, kWait));
    waitForStill();
    screenshot("classic-editor-split-by-key");
}

// Two edits undone one after the other from the history menu, which stays
// open between them, then redone from it.
TEST_F(ClassicEditorUi, TheHistoryMenuStaysOpenForRepeatedUndo) {
    ClassicEditorSession* session = open({photo("IMG_0007.png")});
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitReady());
    RenderController& controller = editor().renderController();
    const std::size_t before = controller.filtersHistory().size();
    for (double exposure : {0.3, 0.6}) {
        controller.filters()->modify(FilterProperty::exposure, [exposure](FilterSliderConfig& record) {
            SliderConfig slider = record.value.sliderValue();
            slider.currentValue = exposure;
            record.value = slider;
        });
        controller.recordHistory();
    }
    ASSERT_TRUE(waitFor([&] { return controller.filtersHistory().size() == before + 2; }, kWait));
    ASSERT_TRUE(waitFor([&] { return !session->screen()->canUndoDisabled(); }, kWait));

    const auto menuOpen = [&] {
        QObject* menu = findObject("historyMenu", false);
        return menu && menu->property("opened").toBool();
    };
    click("undoMenuButton");
    ASSERT_TRUE(waitFor(menuOpen, kWait));
    click("undoItem");
    ASSERT_TRUE(waitFor([&] { return controller.filtersHistory().size() == before + 1; }, kWait));
    ASSERT_TRUE(menuOpen());
    click("undoItem");
    ASSERT_TRUE(waitFor([&] { return controller.filtersHistory().size() == before; }, kWait));
    ASSERT_TRUE(menuOpen());
    ASSERT_TRUE(waitFor([&] { return !session->screen()->canRedoDisabled(); }, kWait));
    click("redoItem");
    ASSERT_TRUE(waitFor([&] { return controller.filtersHistory().size() == before + 1; }, kWait));
    EXPECT_TRUE(menuOpen());
    waitForStill();
    screenshot("classic-editor-history-menu-open");
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !menuOpen(); }, kWait));
}

} // namespace
} // namespace velisto
