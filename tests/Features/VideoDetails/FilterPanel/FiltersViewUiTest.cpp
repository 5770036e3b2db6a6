/*
 * Drives the filter panel with simulated clicks and drags and checks both what the items show and
 * what reaches the editor's filters. The fixture loads one photo into an editor and builds the
 * objects the panel's model points at; a test then loads a host page, acts on items by object name
 * and reads back through filters(), steps() or item properties. Much of the work finishes later
 * than the click that starts it, so tests wait for a condition before the next action or check.
 * Checks of animations do the opposite: they sample right after the first change, before things
 * come to rest.
 */
#include "CoreFolder/Editor/VideoControllerViewModel.h"
#include "CoreFolder/Preview/Views/EditorPreviewPlayer.h"
#include "Features/VideoDetails/FilterPanel/FiltersViewModel.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Services/Luts/Views/LutGalleryViewModel.h"
#include "Services/Luts/Views/LutViewsTestSupport.h"
#include "Services/Luts/Views/VelistoStoreObject.h"
#include "Views/ClassicLuts/LUTTutorial.h"
#include "Views/LUTGalleryView/LUTGalleryFullModel.h"

#include <QQuickItem>

namespace velisto::test {
namespace {

// The classic panel on a host page, over a real editor with a loaded photo,
// the app store over a library of fixture LUTs and a fixture linked folder,
// the screen's gallery model and a tips store.
class FiltersViewUi : public LutViewsTest {
protected:
    // Builds from the bottom up: the photo file, the editor that opens it, then the objects the
    // panel's model takes as raw pointers, and the panel last. A failed ASSERT here makes
    // GoogleTest skip the test body but still run TearDown, which copes with members that are
    // still null.
    void SetUp() override {
        LutViewsTest::SetUp();
        const auto photo = makeTempDir("photo") / "photo.png";
        ImageWriteOptions options;
        options.format = ImageFileFormat::PNG;
        // The medium below names the photo by path, so the file has to be on disk before the
        // editor is created.
        ASSERT_TRUE(writeImage(*samplePhoto(320, 200), photo, options));
        VideoControllerViewModel::Medium medium;
        medium.id = "photo";
        medium.url = photo;
        medium.mediaType = VideoControllerViewModel::Medium::MediaType::photo;
        medium.ext = "png";
        VideoControllerViewModel::Dependencies dependencies;
        dependencies.lutsStore = lutsStore;
        editor = VideoControllerViewModel::create({medium}, 0, dependencies);
        editor->selectInput(0, true);
        // The input loads in the background. The player and the panel are built over an editor
        // that is ready, so no test has to wait for the photo itself.
        ASSERT_TRUE(waitFor([&] { return editor->ready(); }, 20000));
        player = std::make_unique<EditorPreviewPlayer>(editor, MaskLayerViewModel::Surface::declarative);
        storeObject = std::make_unique<VelistoStoreObject>(*store);
        gallery =
            std::make_unique<LutGalleryViewModel>(*store, caches.previews.get(), samplePhoto(), defaults);
        tips = std::make_unique<TipsStore>(documents() / "tips.json");
        // The panel gets plain pointers to the player, store object, gallery and tips. The fixture
        // keeps ownership, so these four must outlive the panel.
        panel = std::make_unique<FiltersViewModel>(player.get(), storeObject.get(), gallery.get(), tips.get(),
                                                   defaults, mainDispatcher());
    }
    // Takes things down from the screen inwards: first the items bound to the panel's model, then
    // the model, then what the model points at, and the base fixture last.
    void TearDown() override {
        delete root();
        // The screen's items go by deferred deletion.
        QCoreApplication::sendPostedEvents();
        // A plain pass can leave deferred deletions queued when no event loop is running, so this
        // second pass asks for that event type by name. Without it, items could outlive the models
        // reset below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Resets run in the reverse of the build order. The panel goes before the four objects it
        // points at, and the editor goes after the player that was made from it.
        panel.reset();
        tips.reset();
        gallery.reset();
        storeObject.reset();
        player.reset();
        editor.reset();
        LutViewsTest::TearDown();
    }

    // Shows the panel in a window 390 wide, under a coloured strip of 120. The panel gets the rest
    // of the height: 2080 by default, or 440 when a test asks for 560. A failed ASSERT in this or
    // the other helpers returns from the helper alone; the test body carries on, already marked as
    // failed.
    void loadHost(int height = 2200) {
        ASSERT_TRUE(load(R"(
import QtQuick
import Velisto.FilterPanel
Rectangle {
    id: host
    color: "#101012"
    required property FiltersViewModel panel
    Rectangle { width: parent.width; height: 120; color: "#3a5a7a" }
    FiltersView { objectName: "panel"; y: 120; width: parent.width; height: parent.height - 120
                  model: host.panel; backdropSource: host }
})",
                         {{"panel", QVariant::fromValue(panel.get())}}, QSize(390, height)));
        // Lets the first layout and any opening animation finish, so that positions used by the
        // first click are final.
        waitForStill();
    }
    // The item named `name` inside `parent` (the harness finds by name in
    // the whole tree; rows share their inner names).
    static QQuickItem* inside(QQuickItem* parent, const QString& name) {
        // Accepting null lets a caller nest this around a lookup that may have failed and check
        // just the final result.
        if (!parent)
            return nullptr;
        // Searches depth first and returns the first match, looking at a child before its
        // descendants and at an earlier sibling's subtree before the next sibling. It follows the
        // visual tree, so it also reaches items whose QObject parent lies elsewhere.
        for (QQuickItem* child : parent->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = inside(child, name))
                return found;
        }
        return nullptr;
    }
    // Drags the thumb of the named slider row to a fraction of its track, from 0 at the left to 1
    // at the right. On a track 300 wide with the thumb at 0.5, a fraction of 0.8 drags from x =
    // 150 to x = 240.
    void dragSlider(const QString& row, double fraction) {
        QQuickItem* slider = findItem(row);
        QQuickItem* track = inside(slider, "sliderTrack");
        ASSERT_TRUE(slider && track) << row.toStdString();
        auto* model = slider->property("model").value<QObject*>();
        ASSERT_TRUE(model) << row.toStdString();
        // The drag starts on the thumb, a little inside the panel's clip at
        // either end.
        const double thumb = model->property("thumbFraction").toDouble() * track->width();
        // Keeps the start 6 away from both ends: on a track 300 wide, a thumb at 0 is grabbed at 6
        // and one at 1 at 294. The track has to be at least 12 wide, or the lower bound of the
        // clamp would exceed the upper.
        const QPointF from(std::clamp(thumb, 6.0, track->width() - 6), track->height() / 2);
        drag(track, from, QPointF(track->width() * fraction, from.y()), 16);
        waitForFrame();
    }
    void openMenu() {
        click("filterPanelMenu");
        // Waits for the popup to report itself opened, not just to exist, so that the caller's
        // next click lands on an entry. The null check covers polls made before the popup can be
        // found.
        ASSERT_TRUE(waitFor([&] {
            auto* popup = findObject("filterPanelMenuPopup", false);
            return popup && popup->property("opened").toBool();
        }));
    }
    // Number of entries in the editor's filter history. Tests compare it with a count taken
    // earlier instead of a fixed number, so what the history holds after loading does not matter.
    std::size_t steps() const { return editor->renderController().filtersHistory().size(); }
    // Read it again for each check: the waits poll it until an edit has arrived.
    const Filters& filters() const { return editor->renderController().filtersV1(); }

    // Declared in build order. Members are destroyed in reverse, so the panel would go before what
    // it points at even without the resets in TearDown.
    std::shared_ptr<VideoControllerViewModel> editor;
    std::unique_ptr<EditorPreviewPlayer> player;
    std::unique_ptr<VelistoStoreObject> storeObject;
    std::unique_ptr<LutGalleryViewModel> gallery;
    std::unique_ptr<TipsStore> tips;
    std::unique_ptr<FiltersViewModel> panel;
};

// Walks from the first launch through five edits, each of which must add exactly one history
// entry. It relies on Balance starting open and Color Grade starting closed.
TEST_F(FiltersViewUi, SectionsSlidersHalationAndGrain) {
    loadHost();
    screenshot("panel-first-launch");
    EXPECT_TRUE(findItem("primariesTip")->isVisible()) << "the slider tip over Primaries";

    // A closed card shows only its title; its header offers Show.
    auto* colorGrade = findItem("section_colorGradeContent");
    // The content item of a closed card can still be found, so its active property is what tells
    // closed from open.
    EXPECT_FALSE(colorGrade->property("active").toBool());
    EXPECT_EQ(findObject("sectionToggle_colorGrade")->property("text").toString(), "Show");
    EXPECT_EQ(findObject("sectionToggle_balance")->property("text").toString(), "Hide");
    click("sectionMenu_balance");
    waitForStill();
    screenshot("section-menu-hide");
    click("sectionToggle_balance");
    ASSERT_TRUE(waitFor([&] { return !panel->isOpen("balance"); }));
    EXPECT_EQ(findObject("sectionToggle_balance")->property("text").toString(), "Show");
    // These go through the model because the menu's own path was tested just above. A toggle flips
    // the state, so this opens a section only if it started closed.
    for (const char* section : {"halation", "colorGrade", "hsv"})
        panel->toggle(section);
    waitForStill();
    EXPECT_TRUE(findItem("section_halationContent")->property("active").toBool());

    // Counted after the sections were opened, so the expected totals cover edits alone: exposure
    // 1, contrast 2, halation switch 3, glow 4, grain 5.
    const auto start = steps();
    dragSlider("slider_exposure", 0.8);
    // The bounds on dragged values are loose on purpose of direction: they show that the drag
    // moved the value the right way without fixing the slider's exact scale.
    EXPECT_GT(filters().exposure.value, 0.2);
    EXPECT_EQ(steps(), start + 1) << "one step for the drag";
    dragSlider("slider_contrast", 0.25);
    EXPECT_LT(filters().contrast.value, 0.8);
    EXPECT_EQ(steps(), start + 2);

    click("halationSwitch");
    ASSERT_TRUE(waitFor([&] { return filters().halation.isEnabled; }));
    EXPECT_EQ(steps(), start + 3) << "the halation switch";
    dragSlider("slider_halation.glow", 0.6);
    EXPECT_EQ(steps(), start + 4);

    QQuickItem* grainStrip = findItem("grainFilters");
    const QStringList cards = panel->grain()->cards();
    // Taking the front of an empty list is undefined, so the test has to stop here if there are no
    // cards.
    ASSERT_FALSE(cards.isEmpty());
    // The card is looked up within the grain strip, so a card of the same name elsewhere in the
    // panel cannot be clicked by mistake.
    click(inside(grainStrip, "card_" + cards.front()));
    ASSERT_TRUE(waitFor([&] { return filters().filmGrainFilter.selected.has_value(); }));
    EXPECT_EQ(steps(), start + 5) << "the grain pick";
    waitForStill();
    screenshot("panel-edited");
}

// The section menu draws its eye (Hide) or crossed-out eye (Show), and a
// section shown from it springs open rather than jumping to its height.
TEST_F(FiltersViewUi, SectionMenuDrawsItsEyeAndTheCardSpringsOpen) {
    loadHost();
    for (const auto& [section, symbol] :
         {std::pair{"balance", "eye"}, std::pair{"colorGrade", "eye.slash"}}) {
        SCOPED_TRACE(section);
        auto* drawn = findItem(QString("sectionToggle_%1Symbol").arg(section), false);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->property("name").toString(), symbol);
        EXPECT_FALSE(drawn->property("text").toString().isEmpty()) << "a glyph of the icon font";
    }

    QQuickItem* card = findItem("section_colorGrade");
    const double closed = card->height();
    click("sectionMenu_colorGrade");
    ASSERT_TRUE(
        waitFor([&] { return findObject("sectionMenuPopup_colorGrade")->property("opened").toBool(); }));
    screenshot("section-menu-show");
    click("sectionToggle_colorGrade");
    ASSERT_TRUE(waitFor([&] { return panel->isOpen("colorGrade"); }));
    // The implicit height is where the card is heading, while its height is what the animation has
    // reached so far. Comparing the two shows whether the card is still moving.
    const double open = card->implicitHeight();
    // Demands a clear distance between closed and open; with almost none, the check for a card in
    // motion would mean nothing.
    ASSERT_GT(open, closed + 50);
    // Has to be read straight after the section opens. Waiting for stillness first would let the
    // spring finish and the check fail.
    EXPECT_LT(card->height(), open - 1) << "the card is still on its way";
    screenshot("section-springing-open");
    ASSERT_TRUE(waitFor([&] { return std::abs(card->height() - open) < 0.5; }));
    EXPECT_EQ(findItem("sectionToggle_colorGradeSymbol")->property("name").toString(), "eye");

    // With reduce motion the card takes its height at once.
    card->setProperty("reduceMotion", true);
    panel->toggle("colorGrade");
    // Stops at the first sign of shrinking. The next check then expects the closed height already,
    // whereas a spring would be caught somewhere in between.
    ASSERT_TRUE(waitFor([&] { return card->height() < open - 1; }));
    EXPECT_LT(std::abs(card->height() - closed), 0.5) << "no spring";
}

TEST_F(FiltersViewUi, ColorGradeWheelsFoldTintResetAndBlend) {
    loadHost();
    panel->toggle("balance");
    panel->toggle("light");
    panel->toggle("colorGrade");
    QQuickItem* wheels = nullptr;
    // The wheels appear some time after the section is toggled, so the lookup is repeated until it
    // succeeds and the pointer is kept from inside the condition.
    ASSERT_TRUE(waitFor([&] { return (wheels = findItem("colorGradeSlider", false)) != nullptr; }));
    waitForStill();
    // Scroll the wheels to the top of the panel.
    QQuickItem* flick = findItem("filtersScroll");
    QQuickItem* content = flick->property("contentItem").value<QQuickItem*>();
    // The position is measured in the scrolled content, so it does not depend on the current
    // scroll. Wheels at 500 give a scroll of 460, leaving 40 above them; wheels at 30 give 0
    // instead of a negative scroll.
    flick->setProperty("contentY", std::max(0.0, wheels->mapToItem(content, QPointF(0, 0)).y() - 40));
    waitForStill();
    // The neutral record is stored as not showing: every section folded.
    EXPECT_TRUE(panel->colorGrade()->sections()[0].toMap()["folded"].toBool());
    screenshot("color-grade-folded");

    // Open the shadows and tint them with a drag across the wheel.
    click("colorGradeHeader-1");
    ASSERT_TRUE(waitFor([&] { return filters().colorGrade.shadows.isShowing == true; }));
    waitForStill();
    QQuickItem* touch = inside(findItem("colorGradeSection-1"), "wheelTouch");
    ASSERT_TRUE(touch);
    // Counted after unfolding, which itself changes isShowing in the filters. From here the tint
    // drag, the blending drag and the reset bring the total to 1, 2 and 3.
    const auto start = steps();
    drag(touch, {100, 100}, {160, 100}, 16);
    // White, with all three channels at 1, is the untinted state, so any other colour shows that
    // the drag reached the filters. The reset below must bring back exactly this value.
    ASSERT_TRUE(waitFor([&] { return !(filters().colorGrade.shadows.color == RGB{1, 1, 1}); }));
    EXPECT_EQ(steps(), start + 1) << "one step for the wheel's drag";
    waitForStill();
    screenshot("color-grade-shadows-tinted");

    // The blending row, then the reset: one step each; the reset keeps the blending.
    dragSlider("colorGradeBlending-1", 0.9);
    EXPECT_GT(filters().colorGrade.shadows.opacity, 0.7);
    EXPECT_EQ(steps(), start + 2);
    click("colorGradeReset-1");
    ASSERT_TRUE(waitFor([&] { return filters().colorGrade.shadows.color == RGB{1, 1, 1}; }));
    EXPECT_GT(filters().colorGrade.shadows.opacity, 0.7);
    EXPECT_EQ(steps(), start + 3);
    waitForStill();
    screenshot("color-grade-reset");
}

// The "Selected LUTs" section springs open as the first LUT is applied, its
// strip coming down from the top edge, and fades and closes as the last one
// goes; with reduce motion it only fades.
TEST_F(FiltersViewUi, TheAppliedSectionComesAndGoesOrWithReduceMotionOnlyFades) {
    addLut("Warm");
    // The store has to list the new LUT before the page is loaded and its folder is chosen from
    // the menu.
    ASSERT_TRUE(reloadStore());
    loadHost();
    openMenu();
    const std::string userID = store->userLUTs().value()->id;
    click(QString::fromStdString("panelMenu_folder_" + userID));
    ASSERT_TRUE(waitFor([&] { return findItem("folderLut_0", false) != nullptr; }));
    // Three nested parts are watched separately: the slot's height makes room, the section's
    // opacity fades, and the strip's offset slides it down. The pointers are used through both
    // rounds, while the section is hidden and shown again.
    QQuickItem* slot = findItem("appliedSlot");
    QQuickItem* section = findItem("appliedSection");
    QQuickItem* strip = findItem("appliedStrip");
    EXPECT_FALSE(slot->isVisible());
    // Both rounds start alike, since each one ends with no LUT applied and the slot hidden.
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        slot->parentItem()->setProperty("reduceMotion", reduceMotion);
        waitForStill();
        click("folderLut_0");
        // The limit is generous because the LUT may have to load first. The checks that follow
        // sample the first moments of the animation, so nothing may wait in between.
        ASSERT_TRUE(waitFor([&] { return slot->isVisible(); }, 10000));
        EXPECT_LT(section->opacity(), 1) << "fading in";
        if (reduceMotion) {
            EXPECT_EQ(strip->property("moveOffset").toDouble(), 0);
            EXPECT_EQ(slot->height(), section->implicitHeight()) << "the slot at its height at once";
        } else {
            EXPECT_LT(strip->property("moveOffset").toDouble(), 0) << "the strip comes down from the top";
            EXPECT_LT(slot->height(), section->implicitHeight()) << "the slot opens";
        }
        ASSERT_TRUE(waitFor([&] { return filters().luts.size() == 1 && section->opacity() == 1; }, 10000));
        waitForStill();

        click("appliedRow_0");
        waitForStill();
        click("removeLut_0");
        ASSERT_TRUE(waitFor([&] { return filters().luts.empty(); }, 10000));
        // The second half of the condition catches a section that vanishes without fading: the
        // wait then ends at once and the next check reports it, instead of running into a timeout.
        ASSERT_TRUE(waitFor([&] { return section->opacity() < 1 || !slot->isVisible(); }));
        EXPECT_TRUE(slot->isVisible()) << "the section fades out instead of vanishing";
        ASSERT_TRUE(waitFor([&] { return !slot->isVisible(); }));
    }
}

// A newly applied LUT's row is scrolled into view along the strip; with
// reduce motion the strip is there at once and fades in.
TEST_F(FiltersViewUi, TheStripScrollsToTheNewestLutOrWithReduceMotionJumpsThere) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    loadHost();
    openMenu();
    click(QString::fromStdString("panelMenu_folder_" + store->userLUTs().value()->id));
    ASSERT_TRUE(waitFor([&] { return findItem("folderLut_0", false) != nullptr; }));
    QQuickItem* strip = findItem("appliedStrip");
    // Applies the same LUT once more and waits for the list to grow by one, say from 2 to 3, so
    // repeats count as separate entries. It also waits until no LUT is loading, which keeps the
    // next click from overlapping this one. The result is returned for the caller to assert.
    const auto apply = [&] {
        const std::size_t count = filters().luts.size();
        click("folderLut_0");
        return waitFor([&] { return filters().luts.size() == count + 1 && !editor->loadingLUTID(); }, 10000);
    };
    // Enough rows to overflow the strip.
    while (strip->property("contentWidth").toDouble() <= strip->width() + 80) {
        // Rows are added until the content is more than 80 wider than the strip: for a strip of
        // 350, past 430. The assertion also ends the loop if a click adds nothing.
        ASSERT_TRUE(apply());
        waitForStill();
    }
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        findItem("appliedSlot")->parentItem()->setProperty("reduceMotion", reduceMotion);
        // Back to the start, so that the newest row is out of sight again and there is a distance
        // to scroll.
        strip->setProperty("contentX", 0);
        waitForStill();
        ASSERT_TRUE(apply());
        ASSERT_TRUE(waitFor([&] { return strip->property("contentX").toDouble() != 0; }));
        // The first position seen after leaving 0 is compared with the resting one. An animated
        // scroll is caught short of the end, while a jump is already there.
        const double first = strip->property("contentX").toDouble();
        const double firstOpacity = strip->opacity();
        waitForStill();
        const double end = strip->property("contentX").toDouble();
        EXPECT_GT(end, 0);
        if (reduceMotion) {
            EXPECT_EQ(first, end) << "there at once";
            EXPECT_LT(firstOpacity, 1) << "fading in";
        } else {
            EXPECT_LT(first, end) << "scrolling";
        }
        // The fade has to be over before the next round, or its opacity would be mistaken for that
        // of the new row.
        ASSERT_TRUE(waitFor([&] { return strip->opacity() == 1; }));
    }
}

// Editing a LUT scrolls the panel by the least that shows its whole
// intensity slider: not at all when it is in sight already, else its bottom
// at the panel's bottom or its top at the panel's top.
TEST_F(FiltersViewUi, EditingALutScrollsItsSliderJustIntoSight) {
    addLut("Warm", true);
    ASSERT_TRUE(reloadStore());
    loadHost(560);
    openMenu();
    const std::string userID = store->userLUTs().value()->id;
    click(QString::fromStdString("panelMenu_folder_" + userID));
    ASSERT_TRUE(waitFor([&] { return findItem("folderLut_0", false) != nullptr; }));
    waitForStill();
    click("folderLut_0");
    ASSERT_TRUE(waitFor([&] { return filters().luts.size() == 1 && !editor->loadingLUTID(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return findItem("appliedRow_0", false) != nullptr; }));
    waitForStill();
    click("appliedRow_0");
    waitForStill();
    click("editLut_0");
    QQuickItem* slider = findItem("editView");
    ASSERT_TRUE(waitFor([&] { return slider->isVisible(); }));
    waitForStill();

    // A short panel, for the slider to be able to sit below or above it.
    findItem("panel")->setHeight(120);
    QQuickItem* scroll = findItem("filtersScroll");
    auto* content = scroll->property("contentItem").value<QQuickItem*>();
    // Top and bottom are measured within the scrolled content, so they stay valid while the cases
    // below change the scroll position.
    const double top = slider->mapToItem(content, QPointF()).y();
    const double bottom = top + slider->height();
    const double viewport = scroll->height();
    // These two guards make the starting positions reachable: the lowest, bottom - viewport - 40,
    // must be above 0, and the highest, bottom + 60, must be less than the furthest possible
    // scroll.
    ASSERT_GT(bottom, viewport + 40);
    ASSERT_GT(scroll->property("contentHeight").toDouble() - viewport, bottom + 60);

    // Take a slider from 260 to 300 and a viewport of 100. Starting at 220 the view covers 220 to
    // 320 and stays put. Starting at 160 it ends at 260, so it moves to 200 to bring the bottom
    // in. Starting at 360 it is past the slider and moves back to 260, the slider's top.
    const struct {
        const char* name;
        double from;
        double to;
    } cases[] = {
        {"in-sight", bottom - viewport + 20, bottom - viewport + 20},
        {"below", bottom - viewport - 40, bottom - viewport},
        {"above", bottom + 60, top},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setProperty("contentY", c.from);
        // Calls the QML function by name, which returns false if there is no such function. The
        // position is read with no wait after it, so the scroll has to take effect within the
        // call.
        ASSERT_TRUE(QMetaObject::invokeMethod(findItem("panel"), "scrollToEditView"));
        EXPECT_NEAR(scroll->property("contentY").toDouble(), c.to, 0.5);
        waitForStill();
        screenshot(std::string("edit-slider-") + c.name);
    }
}

// One long session in which each stage builds on the state left by the one before: choosing
// folders, applying two LUTs, editing one and removing the other, syncing a linked folder, then
// the tutorials and the full gallery.
TEST_F(FiltersViewUi, LutsAppliedEditedRemovedThenSyncAndTutorial) {
    addLut("Warm", true);
    addLut("Plain");
    const auto linkedFolder = makeTempDir("linked") / "Looks";
    std::filesystem::create_directories(linkedFolder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the folder is linked.
    std::ofstream(linkedFolder / "linked.cube") << cubeText(true);
    ASSERT_TRUE(reloadStore());
    // The outer optional tells whether the callback has run, the inner value whether linking
    // succeeded. The wait checks the first, and the assertion after it the second.
    std::optional<Expected<FolderSyncResult>> linked;
    store->addLinkedLutFolder(linkedFolder, [&](Expected<FolderSyncResult> result) { linked = result; });
    ASSERT_TRUE(
        waitFor([&] { return linked.has_value() && !store->linkedSourceFolders().value().empty(); }, 10000));
    ASSERT_TRUE(*linked) << linked->error().description;
    loadHost();

    EXPECT_FALSE(findItem("lutFolderName")->isVisible()) << "no folder chosen: no title";
    EXPECT_FALSE(findItem("importedLutsPlaceholder")->isVisible()) << "and no placeholder";
    openMenu();
    screenshot("app-menu");
    click(QString::fromStdString("panelMenu_folder_" + store->favoritesFolder().id));
    ASSERT_TRUE(waitFor([&] { return findItem("importedLutsPlaceholder")->isVisible(); }));
    EXPECT_EQ(findItem("importedLutsPlaceholder")->height(), 150);
    waitForFrame();
    screenshot("empty-folder-placeholder");
    openMenu();
    const std::string userID = store->userLUTs().value()->id;
    click(QString::fromStdString("panelMenu_folder_" + userID));
    ASSERT_TRUE(
        waitFor([&] { return editor->selectedLUTFolder() && editor->selectedLUTFolder()->id == userID; }));
    // Rows count from zero, so finding the second one shows that both LUTs are listed.
    ASSERT_TRUE(waitFor([&] { return findItem("folderLut_1", false) != nullptr; }));
    waitForStill();
    screenshot("folder-chosen");

    click("folderLut_0");
    // The second LUT is clicked only once the first has finished loading, which settles their
    // order in the filters for the checks by index below.
    ASSERT_TRUE(waitFor([&] { return filters().luts.size() == 1 && !editor->loadingLUTID(); }, 10000));
    click("folderLut_1");
    ASSERT_TRUE(waitFor([&] { return filters().luts.size() == 2 && !editor->loadingLUTID(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return findItem("appliedRow_1", false) != nullptr; }));
    waitForStill();
    screenshot("two-luts-applied");

    click("appliedRow_0");
    waitForStill();
    screenshot("applied-row-menu");
    EXPECT_EQ(findItem("removeLut_0Symbol")->property("name").toString(), "trash");
    EXPECT_EQ(findItem("editLut_0Symbol")->property("name").toString(),
              "slider.horizontal.below.square.filled.and.square");
    EXPECT_TRUE(findItem("editLut_0Symbol")->isVisible());
    click("editLut_0");
    ASSERT_TRUE(waitFor([&] { return findItem("editView")->isVisible(); }));
    dragSlider("editView", 0.3);
    // Applied rows follow the order of the filters' list: editing row 0 lowers the first intensity
    // from its full value towards 0.3 and must leave the second at 1.0.
    EXPECT_LT(filters().luts[0].intensity, 0.6) << "the edited LUT's intensity";
    EXPECT_EQ(filters().luts[1].intensity, 1.0);
    waitForStill();
    screenshot("intensity-edited");

    click("appliedRow_1");
    waitForStill();
    // Removing index 1 leaves the edited LUT at index 0, so the open slider still refers to the
    // same LUT.
    click("removeLut_1");
    ASSERT_TRUE(waitFor([&] { return filters().luts.size() == 1; }));
    EXPECT_TRUE(findItem("editView")->isVisible()) << "a removal after the edited row keeps the slider";

    // Held as a copy, so its ids stay usable while the sync below changes the store's folders.
    const VSModels::LUTFolder linkedRoot = store->linkedSourceFolders().value()[0];
    // The folder was linked with one file in it. This second file is the single addition the sync
    // must report, and it becomes row 1 of the folder.
    std::ofstream(linkedFolder / "added.cube") << cubeText(false);
    openMenu();
    click(QString::fromStdString("panelMenu_folder_" + linkedRoot.id));
    ASSERT_TRUE(waitFor(
        [&] { return editor->selectedLUTFolder() && editor->selectedLUTFolder()->id == linkedRoot.id; }));
    openMenu();
    click(QString::fromStdString("panelMenu_sync_" + *linkedRoot.sourceID));
    ASSERT_TRUE(waitFor([&] { return !panel->lutSyncMessage().isEmpty(); }, 10000));
    EXPECT_TRUE(panel->lutSyncMessage().startsWith("Added 1")) << panel->lutSyncMessage().toStdString();
    ASSERT_TRUE(waitFor([&] { return findItem("folderLut_1", false) != nullptr; }));
    waitForStill();
    screenshot("linked-folder-synced");

    // The flag is set as if the tutorial had been seen, so its opening below shows that the menu
    // does not consult it. The second tutorial covers the reverse: its flag is unset and must stay
    // so after showing.
    LUTTutorialView::hasShownCineonTutorial(defaults).setValue(true);
    openMenu();
    click("submenu_tutorials");
    waitForStill();
    click("menuItem_cineonTut");
    ASSERT_TRUE(waitFor([&] { return panel->sheetChoice() == "cineonTut"; }));
    ASSERT_TRUE(waitFor([&] { return findItem("cinenonTutorial", false) != nullptr; }));
    waitForStill();
    screenshot("cineon-tutorial");
    EXPECT_TRUE(LUTTutorialView::hasShownCineonTutorial(defaults).value()) << "the menu ignores the flags";
    click("sheetHeaderClose");
    ASSERT_TRUE(waitFor([&] { return panel->sheetChoice().isEmpty(); }));

    // Set on the model directly, which opens the same kind of sheet without going through the
    // menu.
    panel->setSheetChoice("rec709Transform");
    ASSERT_TRUE(waitFor([&] { return findItem("rec709Tutorial", false) != nullptr; }));
    waitForStill();
    screenshot("rec709-tutorial");
    EXPECT_FALSE(LUTTutorialView::hasShownRec709Tutorial(defaults).value()) << "and leaves them as they were";
    click("sheetHeaderClose");
    ASSERT_TRUE(waitFor([&] { return panel->sheetChoice().isEmpty(); }));
    // The choice is cleared before the cover has necessarily gone from the screen. The menu must
    // not be clicked until the cover is out of the way.
    ASSERT_TRUE(waitFor([&] { return !findObject("fullScreenCover")->property("visible").toBool(); }));

    // The Gallery entry opens the full-screen gallery over the library.
    openMenu();
    click("panelMenu_gallery_gallery");
    ASSERT_TRUE(waitFor([&] { return findItem("lutGalleryFull", false) != nullptr; }));
    auto* full = qobject_cast<LUTGalleryFullModel*>(panel->galleryFull());
    ASSERT_TRUE(full) << "the gallery's model is made on first use";
    EXPECT_FALSE(findItem("filterPanelMenu")->isVisible()) << "no menu while a sheet shows";
    ASSERT_FALSE(full->sections().isEmpty());
    // Every preview rendered: none is left running when the test ends.
    ASSERT_TRUE(waitFor(
        [&] {
            // Gathers the LUTs of each section together with those of its direct subfolders, and
            // looks up their cells afresh on each poll.
            for (const auto& section : full->sections()) {
                auto luts = section.toMap()["luts"].toList();
                for (const auto& sub : section.toMap()["subfolders"].toList())
                    luts += sub.toMap()["luts"].toList();
                for (const auto& lut : luts) {
                    auto* cell = full->cell(lut.toMap()["path"].toString());
                    // A cell is finished once it has an image or has failed, so a LUT that cannot
                    // be rendered does not hold up the wait. A cell that is missing counts as
                    // unfinished.
                    if (!cell || (!cell->lutImage() && !cell->loadFailed()))
                        return false;
                }
            }
            return true;
        },
        60000));
    waitForStill();
    screenshot("gallery-full");
    click("galleryFullClose");
    ASSERT_TRUE(waitFor([&] { return panel->sheetChoice().isEmpty(); }));
}

} // namespace
} // namespace velisto::test
