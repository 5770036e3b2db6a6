#include "GradingTools/Store/ScrollRequests.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/DefaultsStore.h"
#include "Views/CompactEditor/Editor/ButtonsBottomController.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/GroupedFilterSliderViewModel.h"
#include "Views/FilterSliders/FilterSliderPanels.h"
#include "Views/FilterSliders/ToolPanels.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>

namespace velisto {
namespace {

// How a property travels from its first change until it rests on `target`:
// the milliseconds it took and whether it passed through values between.
struct Travel {
    qint64 ms = 0;
    bool passedBetween = false;
};
// The bar on a host page the size of the editor, over a real store, with the
// panels registered as the app registers them and the app's dispatcher (the
// staged transitions and delayed scrolls run on the event loop's clock).
class ButtonsBottomUi : public test::QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
        registerFilterControlsPanels(registry);
        registerToolPanels(registry);
        registerFilterSliderPanels(registry, &tips);
        ButtonsBottomController::Dependencies dependencies;
        dependencies.filterGroupState = Binding<FilterGroupState>{
            [this] { return groupState; }, [this](const FilterGroupState& state) { groupState = state; }};
        dependencies.groupStateService.emplace(defaults);
        dependencies.telemetry = &telemetry;
        dependencies.registry = &registry;
        dependencies.tips = &tips;
        bar = std::make_unique<ButtonsBottomController>(dependencies);
        bar->setStore(store);
        ButtonsBottomCallbacks callbacks;
        callbacks.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update); };
        callbacks.onCrop = [this] { ++crops; };
        callbacks.onSmartCrop = [this] { ++smartCrops; };
        callbacks.onExportLUT = [] {};
        bar->setCallbacks(callbacks);
        ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.CompactEditor
Rectangle {
    id: host
    required property var bar
    color: "#15171a"
    // A stand-in for the preview above the bar.
    Rectangle {
        x: 40; y: 90; width: parent.width - 80; height: 380; radius: 6
        gradient: Gradient {
            GradientStop { position: 0; color: "#6d8fb3" }
            GradientStop { position: 1; color: "#c79a6a" }
        }
    }
    ButtonsBottomView {
        objectName: "bottomBar"
        anchors.fill: parent
        anchors.bottomMargin: 24
        bar: host.bar
        presetsContent: Rectangle { color: "#2a2f36"; Text { anchors.centerIn: parent; text: "Presets"; color: "white" } }
        maskOverlay: Rectangle { objectName: "testMaskOverlay"; width: 44; height: 120; radius: 12; color: "#3a4350" }
    }
}
)",
                         {{"bar", QVariant::fromValue(static_cast<QObject*>(bar.get()))}}));
    }
    void TearDown() override {
        QmlHarness::TearDown();
        bar.reset();
        setMainDispatcher(nullptr);
    }

    ButtonsBottomViewModel& model() { return *bar->viewModel(); }

    Travel follow(QObject* object, const char* name, double target) {
        const double start = object->property(name).toDouble();
        QElapsedTimer clock;
        Travel travel;
        const bool rested = waitFor([&] {
            const double value = object->property(name).toDouble();
            if (!clock.isValid() && value != start)
                clock.start();
            if (value != start && value != target)
                travel.passedBetween = true;
            return value == target;
        });
        EXPECT_TRUE(rested);
        travel.ms = clock.isValid() ? clock.elapsed() : 0;
        return travel;
    }

    FilterPanelRegistry registry;
    DefaultsStore defaults{std::filesystem::path(std::getenv("VELISTO_HOME")) / "bar-ui-defaults.json"};
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {}, {}};
    TipsStore tips{std::filesystem::path(std::getenv("VELISTO_HOME")) / "bar-ui-tips.json"};
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    FilterGroupState groupState;
    std::vector<SliderConfigUpdate> edits;
    int crops = 0;
    int smartCrops = 0;
    std::unique_ptr<ButtonsBottomController> bar;
};

// Filters shows its row of groups; Color Grade opens its compact panel
// behind the bar; a tap on the open group's button closes it again.
TEST_F(ButtonsBottomUi, TheFiltersRowThenColorGradeOpen) {
    waitForFrame();
    screenshot("bottom-bar-collapsed");
    click("bottomTabFilters");
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* row = findItem("bottomBarGroupRow", false);
        return model().showFilterGroups() && row && row->height() > 40;
    }));
    waitForFrame();
    screenshot("bottom-bar-filters-row");
    // The bar's radius-24 background grows with the bar.
    QQuickItem* toolBar = findItem("bottomToolBar");
    QQuickItem* background = findItem("bottomToolBarBackground");
    EXPECT_EQ(background->size(), toolBar->size());
    EXPECT_EQ(background->property("radius").toDouble(), 24);

    QQuickItem* colorGrade = findItem("groupButton_Color Grade");
    ASSERT_TRUE(colorGrade);
    // Bring the button into view the way a user would: scroll the row.
    QQuickItem* scroll = findItem("bottomBarGroupScroll");
    scroll->setProperty("contentX", colorGrade->x() - 40);
    waitForStill();
    click(colorGrade);
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* body = findItem("sliderGroupPanelBody", false);
        return model().selectedSliderGroup() == SliderGroup::colorGrade && body && body->isVisible() &&
               body->height() > 150;
    }));
    ASSERT_TRUE(waitFor([&] { return findItem("Color Grade", false) != nullptr; }));
    waitForFrame();
    screenshot("bottom-bar-color-grade-open");
    EXPECT_GT(model().overlayContentHeight(), model().contentSize().height);

    // Focus mode: the row, the bar and the overlay stay, at 0.01.
    bar->setSliderFocusActive(true);
    QQuickItem* row = findItem("bottomBarGroupRow");
    ASSERT_TRUE(waitFor([&] { return row->opacity() < 0.02; }));
    EXPECT_GT(row->height(), 40);
    EXPECT_LT(findItem("bottomBarMaskOverlay")->opacity(), 0.02);
    waitForFrame();
    screenshot("bottom-bar-focus-dimmed");
    bar->setSliderFocusActive(false);

    click(findItem("groupButton_Color Grade"));
    ASSERT_TRUE(waitFor([&] { return !model().showContent() && !model().selectedSliderGroup(); }));
}

// An opening group's panel rises 100 points as it fades in; with reduced
// motion it only fades in, in place.
TEST_F(ButtonsBottomUi, TheSliderPanelRisesOrOnlyFadesWithReducedMotion) {
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
        findItem("sliderGroupPanel")->setProperty("reduceMotion", reduceMotion);
        click("bottomTabFilters");
        ASSERT_TRUE(waitFor([&] { return findItem("groupButton_Color Grade", false) != nullptr; }));
        QQuickItem* scroll = findItem("bottomBarGroupScroll");
        scroll->setProperty("contentX", findItem("groupButton_Color Grade")->x() - 40);
        waitForStill();
        click("groupButton_Color Grade");
        QQuickItem* body = findItem("sliderGroupPanelBody");
        ASSERT_TRUE(waitFor([&] { return body->isVisible(); }));
        QObject* rise = findObject("sliderGroupPanelRise");
        ASSERT_TRUE(waitFor([&] { return body->opacity() > 0; }));
        EXPECT_LT(body->opacity(), 1);
        if (reduceMotion)
            EXPECT_EQ(rise->property("y").toDouble(), 0);
        else
            EXPECT_GT(rise->property("y").toDouble(), 0);
        EXPECT_TRUE(waitFor([&] { return body->opacity() == 1 && rise->property("y").toDouble() == 0; }));

        click("groupButton_Color Grade");
        ASSERT_TRUE(waitFor([&] { return !model().showContent() && !model().selectedSliderGroup(); }));
        click("bottomTabFilters");
        waitForStill();
    }
}

// The presets and masks contents rise from the bottom as they fade in; with
// reduced motion they only fade in, in place.
TEST_F(ButtonsBottomUi, TheTabContentsRiseOrOnlyFadeWithReducedMotion) {
    const struct {
        const char* tab;
        const char* content;
        bool reduceMotion;
    } cases[] = {
        {"editor_presets", "bottomBarPresets", false},
        {"bottomTabMasks", "bottomBarMasks", false},
        {"editor_presets", "bottomBarPresets", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.content) + (c.reduceMotion ? ", reduced motion" : ""));
        findItem("bottomBar")->setProperty("reduceMotion", c.reduceMotion);
        click(c.tab);
        QQuickItem* content = findItem(c.content);
        ASSERT_TRUE(waitFor([&] { return content->isVisible(); }));
        QObject* rise = findObject(QString(c.content) + "Rise");
        EXPECT_LT(content->opacity(), 1);
        if (c.reduceMotion)
            EXPECT_EQ(rise->property("y").toDouble(), 0);
        else
            EXPECT_GT(rise->property("y").toDouble(), 0);
        EXPECT_TRUE(waitFor([&] { return content->opacity() == 1 && rise->property("y").toDouble() == 0; }));
        click(c.tab);
        ASSERT_TRUE(waitFor([&] { return !content->isVisible(); }));
    }
}

// A closing group's panel and the presets and masks contents leave as they
// came: sinking as they fade out, or only fading with reduced motion. The
// panel keeps the closed group's controls while it leaves.
TEST_F(ButtonsBottomUi, TheSliderPanelAndTheTabContentsLeaveOrOnlyFade) {
    const auto openColorGrade = [&] {
        click("bottomTabFilters");
        ASSERT_TRUE(waitFor([&] { return findItem("groupButton_Color Grade", false) != nullptr; }));
        findItem("bottomBarGroupScroll")->setProperty("contentX", findItem("groupButton_Color Grade")->x() - 40);
        waitForStill();
        click("groupButton_Color Grade");
        ASSERT_TRUE(waitFor([&] { return findItem("sliderGroupPanelBody")->opacity() == 1; }));
    };
    const struct {
        const char* what;
        const char* item;
        const char* rise;
        std::function<void()> open;
        std::function<void()> close;
        bool reduceMotion;
    } cases[] = {
        {"slider panel", "sliderGroupPanelBody", "sliderGroupPanelRise", openColorGrade,
         [&] { bar->tapGroup("Color Grade"); }, false},
        {"slider panel", "sliderGroupPanelBody", "sliderGroupPanelRise", openColorGrade,
         [&] { bar->tapGroup("Color Grade"); }, true},
        {"presets", "bottomBarPresets", "bottomBarPresetsRise", [&] { click("editor_presets"); },
         [&] { click("editor_presets"); }, false},
        {"masks", "bottomBarMasks", "bottomBarMasksRise", [&] { click("bottomTabMasks"); },
         [&] { click("bottomTabMasks"); }, false},
        {"masks", "bottomBarMasks", "bottomBarMasksRise", [&] { click("bottomTabMasks"); },
         [&] { click("bottomTabMasks"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.reduceMotion ? ", reduced motion" : ""));
        findItem("bottomBar")->setProperty("reduceMotion", c.reduceMotion);
        findItem("sliderGroupPanel")->setProperty("reduceMotion", c.reduceMotion);
        c.open();
        QQuickItem* item = findItem(c.item);
        ASSERT_TRUE(waitFor([&] { return item->isVisible() && item->opacity() == 1; }));
        c.close();
        // Caught while it leaves: still there, part faded.
        ASSERT_TRUE(waitFor([&] { return item->opacity() < 1; }));
        EXPECT_TRUE(item->isVisible());
        EXPECT_GT(item->opacity(), 0);
        const double rise = findObject(c.rise)->property("y").toDouble();
        if (c.reduceMotion)
            EXPECT_EQ(rise, 0);
        else
            EXPECT_GT(rise, 0);
        if (!c.reduceMotion)
            screenshot(std::string("bottom-bar-leaving-") + c.item);
        if (std::string(c.item) == "sliderGroupPanelBody") {
            EXPECT_GT(item->height(), 100);
            EXPECT_TRUE(findItem("Color Grade", false)) << "the closed group's controls leave with the body";
        }
        EXPECT_TRUE(waitFor([&] { return !item->isVisible(); }));
        if (model().visiblePrimary())
            model().closePanel();
        ASSERT_TRUE(waitFor([&] { return !model().visiblePrimary(); }));
        waitForStill();
    }
}

// The overlay waits for the tab row; the Export LUT tip points at its
// button, and its dismissal marks it shown.
TEST_F(ButtonsBottomUi, TheMaskOverlayAndTheExportLUTTip) {
    ASSERT_TRUE(waitFor([&] { return findItem("testMaskOverlay", false) != nullptr; }));
    tips.donate(tipkey::exportAsLUTTip);
    ASSERT_TRUE(waitFor([&] { return tips.displayCount(TipId::exportAsLUT) >= 1; }));
    waitForFrame();
    screenshot("bottom-bar-export-lut-tip");
    // A tap outside dismisses it.
    click(qobject_cast<QQuickItem*>(root()), QPointF(195, 200));
    ASSERT_TRUE(waitFor([&] { return tips.parameter(TipId::exportAsLUT, tipkey::hasBeenShown); }));
}

// The Film and Export LUT tabs show their pictures, not symbols.
TEST_F(ButtonsBottomUi, TheFilmAndExportLUTTabsShowTheirPictures) {
    model().setFilmPanelEnabled(true);
    for (const char* name : {"bottomTabFilm", "bottomTabExportLUT"}) {
        SCOPED_TRACE(name);
        QQuickItem* tab = nullptr;
        ASSERT_TRUE(waitFor([&] { return (tab = findItem(name, false)) != nullptr; }));
        EXPECT_EQ(tab->property("icon").toString(), "");
        const QUrl picture = tab->property("image").toUrl();
        ASSERT_TRUE(picture.isLocalFile());
        EXPECT_TRUE(std::filesystem::is_regular_file(picture.toLocalFile().toStdString()));
    }
    waitForFrame();
    screenshot("bottom-bar-tab-pictures");
}

// The focus dimming fades rather than jumps, and the open panel grows or
// shrinks to another group's content rather than jumping to it.
TEST_F(ButtonsBottomUi, TheDimmingFadesAndThePanelFollowsItsGroup) {
    waitForStill();
    model().openSliderGroup(SliderGroup::primaries);
    QQuickItem* panel = findItem("sliderGroupPanel");
    // The height the panel's content asks for, which its height follows.
    const auto target = [&] { return panel->property("bodyHeight").toDouble(); };
    ASSERT_TRUE(
        waitFor([&] { return model().showContent() && target() > 200 && panel->height() == target(); }));
    const double light = panel->height();

    QQuickItem* background = findItem("bottomToolBarBackground");
    bar->setSliderFocusActive(true);
    EXPECT_GT(background->opacity(), 0.5);
    ASSERT_TRUE(waitFor([&] { return background->opacity() < 0.02; }));
    bar->setSliderFocusActive(false);
    ASSERT_TRUE(waitFor([&] { return background->opacity() == 1; }));

    model().openSliderGroup(SliderGroup::bloom);
    bool lagged = false;
    ASSERT_TRUE(waitFor([&] {
        lagged = lagged || panel->height() != target();
        return target() != light && panel->height() == target();
    }));
    EXPECT_TRUE(lagged) << "from " << light << " to " << panel->height();
    screenshot("bottom-bar-bloom-after-light");
}

// A scroll request for a slider below the fold scrolls the panel to it.
TEST_F(ButtonsBottomUi, AScrollRequestScrollsThePanelToItsSlider) {
    waitForStill();
    model().openSliderGroup(SliderGroup::primaries);
    QQuickItem* scroll = nullptr;
    ASSERT_TRUE(waitFor([&] {
        scroll = findItem("sliderGroupPanelScroll", false);
        return scroll && scroll->property("contentHeight").toDouble() > scroll->height() + 100;
    }));
    waitForStill();
    EXPECT_DOUBLE_EQ(scroll->property("contentY").toDouble(), 0);
    scrollToFilterSubject().send(std::string(rawValue(AdjustmentType::vibrance)));
    ASSERT_TRUE(waitFor([&] { return scroll->property("contentY").toDouble() > 100; }));
    waitForFrame();
    screenshot("bottom-bar-light-scrolled");
}

// With smart crop the Crop button asks first; "Auto Crop" runs the smart crop.
TEST_F(ButtonsBottomUi, TheCropButtonShowsTheModeDialog) {
    waitForStill();
    click("bottomTabCrop");
    ASSERT_TRUE(waitFor([&] { return bar->showCropModeDialog(); }));
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* action = findItem("confirmationAction1", false);
        return action && action->isVisible();
    }));
    waitForFrame();
    screenshot("bottom-bar-crop-dialog");
    click("confirmationAction1");
    ASSERT_TRUE(waitFor([&] { return smartCrops == 1; }));
    EXPECT_EQ(crops, 0);
}

// The Presets tab shows the screen's presets content above the tabs.
TEST_F(ButtonsBottomUi, ThePresetsTabShowsItsContent) {
    waitForStill();
    click("editor_presets");
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* section = findItem("bottomBarMainSection", false);
        return model().visiblePrimary() == FirstButtonType::presets && section && section->height() >= 189;
    }));
    waitForFrame();
    screenshot("bottom-bar-presets");
}

// Each step of a transition springs in 0.3 s: the main section grows to the
// presets' height and an opening panel rises; with reduced motion the
// section takes its height at once and fades in instead.
TEST_F(ButtonsBottomUi, TransitionStepsSpringInAThirdOfASecondOrWithReducedMotionFade) {
    const struct {
        const char* what;
        const char* object;
        const char* property;
        double target;
        bool reduceMotion;
    } cases[] = {
        {"main section", "bottomBarMainSection", "height", 189, false},
        {"main section", "bottomBarMainSection", "height", 189, true},
        {"panel rise", "sliderGroupPanelRise", "y", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.reduceMotion ? ", reduced motion" : ""));
        findItem("bottomBar")->setProperty("reduceMotion", c.reduceMotion);
        waitForStill();
        QObject* moving = findObject(c.object);
        if (std::string(c.object) == "bottomBarMainSection") {
            click("editor_presets");
        } else {
            click("bottomTabFilters");
            ASSERT_TRUE(waitFor([&] { return findItem("groupButton_Color Grade", false) != nullptr; }));
            findItem("bottomBarGroupScroll")->setProperty("contentX", findItem("groupButton_Color Grade")->x() - 40);
            waitForStill();
            click("groupButton_Color Grade");
        }
        const Travel travel = follow(moving, c.property, c.target);
        if (c.reduceMotion) {
            EXPECT_FALSE(travel.passedBetween);
            QQuickItem* section = findItem(c.object);
            EXPECT_LT(section->opacity(), 1);
            EXPECT_TRUE(waitFor([&] { return section->opacity() == 1; }));
        } else {
            EXPECT_TRUE(travel.passedBetween);
            EXPECT_GE(travel.ms, 265);
        }
        waitForStill();
        // Back to the collapsed bar for the next case.
        if (model().selectedSliderGroup())
            click("groupButton_Color Grade");
        click(std::string(c.object) == "bottomBarMainSection" ? "editor_presets" : "bottomTabFilters");
        ASSERT_TRUE(waitFor([&] { return !model().showExpandedBase(); }));
        waitForStill();
    }
}

} // namespace
} // namespace velisto
