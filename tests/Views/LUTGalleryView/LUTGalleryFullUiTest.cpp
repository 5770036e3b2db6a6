/*
 * Shows the full LUT gallery in a phone-sized window and checks its layout, menus, gestures and
 * animations. LUTs come from the store and from `shipped`, pass through the full view model and
 * reach the QML through the face model; the tests act by clicks and drags or on the face directly.
 * The order is the same throughout: add LUTs, reload the store, make() the models, show() the
 * screen, then wait for the previews or cells. Animation checks depend on timing: some read a
 * value right after a gesture, before it can settle, others wait until the scene is still.
 */
#include "Services/Luts/Views/LutViewsTestSupport.h"

#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Luts/Views/LutGalleryFullViewModel.h"
#include "Services/Luts/Views/ThumbnailPickerModel.h"
#include "Views/LUTGalleryView/LUTGalleryFullModel.h"

#include <QQuickItem>

#include <algorithm>
#include <string>

namespace velisto::test {
namespace {

class GalleryFullUi : public LutViewsTest {
protected:
    void TearDown() override {
        // The screen goes first, since its items are bound to the models. `face` was built from
        // references to `full` and the store, so it is released before `full`; what is still
        // posted runs last.
        LutViewsTest::TearDown();
        face.reset();
        full.reset();
        picker.reset();
        runPosted();
    }
    void make() {
        // The loader reads `shipped` through the fixture when it is called, so a test fills it
        // before make().
        full = std::make_unique<LutGalleryFullViewModel>(
            *store, caches.previews.get(), samplePhoto(400, 300), defaults,
            [this]() -> Expected<std::vector<VSModels::LUTFolder>> { return shipped; });
        face = std::make_unique<LUTGalleryFullModel>(*full, *store);
        picker = std::make_unique<ThumbnailPickerModel>(ThumbnailPickerModel::Dependencies{
            .store = store.get(), .imageCache = nullptr, .library = &PhotoLibrary::shared()});
    }
    bool show(QSize size = {393, 844}) {
        return load(R"(
import QtQuick
import Velisto.LUTGallery
import Velisto.Luts
Rectangle {
    color: "black"
    required property LUTGalleryFullModel galleryModel
    required property ThumbnailPickerModel pickerModel
    LUTGalleryFull { anchors.fill: parent; model: galleryModel; thumbnailPicker: pickerModel }
})",
                    {{"galleryModel", QVariant::fromValue(face.get())},
                     {"pickerModel", QVariant::fromValue(picker.get())}},
                    size) != nullptr;
    }
    // Every listed LUT's preview file is there.
    bool rendered() {
        // A LUT without a cell yet counts as not ready. With nothing listed this holds at once.
        return waitFor([&] {
            for (const auto& section : face->sections())
                for (const auto& lut : section.toMap()["luts"].toList()) {
                    auto* cell = face->cell(lut.toMap()["path"].toString());
                    if (!cell || !cell->lutImage())
                        return false;
                }
            return true;
        });
    }

    std::vector<VSModels::LUTFolder> shipped;
    std::unique_ptr<LutGalleryFullViewModel> full;
    std::unique_ptr<LUTGalleryFullModel> face;
    std::unique_ptr<ThumbnailPickerModel> picker;
};

VSModels::LUTFolder folder(std::string name, std::vector<LUTValue> luts,
                           std::vector<VSModels::LUTFolder> subs = {}) {
    VSModels::LUTFolder value;
    // The id is made before the name is moved from; after the move it would be built from an
    // unspecified string.
    value.id = "f-" + name;
    value.name = std::move(name);
    value.luts = std::move(luts);
    value.folders = std::move(subs);
    return value;
}

TEST_F(GalleryFullUi, TwoColumnsOf172At361PointsThenOnePerRowWithCursors) {
    const auto warm = addLut("Warm");
    const auto cold = addLut("Cold", true);
    const auto teal = addLut("Teal", true);
    ASSERT_TRUE(reloadStore());
    shipped = {folder("Film", {}, {folder("Stock", {LUTValue{.path = cold}}), folder("Empty", {})})};
    make();
    ASSERT_TRUE(show());
    ASSERT_TRUE(rendered());
    EXPECT_DOUBLE_EQ(findItem("galleryFullCell_Warm")->width(), 172);
    screenshot("full-gallery-2x2");

    click("galleryFullCompare");
    EXPECT_TRUE(face->showingCursors());
    face->setLayoutModeRaw("onePerRow");
    // The new width appears only once the scene has laid out again, so it is waited for. One cell
    // then spans 361 of the window's 393 points.
    ASSERT_TRUE(waitFor([&] { return findItem("galleryFullCell_Warm")->width() == 361; }));
    screenshot("full-gallery-1x-cursors");
}

// The cell menu's two items draw their symbols; the favourite's follows it.
TEST_F(GalleryFullUi, TheCellMenuDrawsFavoriteAndExportSymbols) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    make();
    ASSERT_TRUE(show());
    ASSERT_TRUE(rendered());
    click("galleryFullCellMenuButton");
    ASSERT_TRUE(waitFor([&] { return findItem("galleryFullExport")->isVisible(); }));
    EXPECT_EQ(findItem("galleryFullFavoriteSymbol")->property("name").toString(), "star");
    EXPECT_EQ(findItem("galleryFullExportSymbol")->property("name").toString(), "square.and.arrow.up");
    EXPECT_TRUE(findItem("galleryFullExportSymbol")->isVisible());
    waitForStill();
    screenshot("full-gallery-cell-menu");
}

TEST_F(GalleryFullUi, TheHiddenPickerStaysHiddenAtTheNextOpeningAndCompareStartsOff) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    make();
    ASSERT_TRUE(show());
    ASSERT_NE(findItem("thumbnailPicker", false), nullptr);
    click("galleryFullOptions");
    ASSERT_TRUE(waitFor([&] { return findItem("galleryFullPreviewToggle")->isVisible(); }));
    click("galleryFullPreviewToggle");
    ASSERT_TRUE(waitFor([&] { return findItem("thumbnailPicker", false) == nullptr; }));
    // Switched on so that finding it off in the second opening shows that it is not carried over.
    face->setShowingCursors(true);

    // A second opening; the first one's models go once its screen has.
    auto firstFace = std::move(face);
    // The first screen is still bound to these models until show() has loaded the second, so they
    // are moved aside instead of being destroyed by make().
    auto firstFull = std::move(full);
    auto firstPicker = std::move(picker);
    make();
    ASSERT_TRUE(show());
    waitForFrame();
    firstFace.reset();
    firstFull.reset();
    firstPicker.reset();
    // What the first screen's view models leave behind has run and drawn.
    waitForStill();
    EXPECT_EQ(findItem("thumbnailPicker", false), nullptr);
    EXPECT_FALSE(face->showingCursors());
    ASSERT_TRUE(rendered());
    waitForStill();
    screenshot("full-gallery-picker-hidden");
}

TEST_F(GalleryFullUi, AnEnlargedLutSpringsBackAt80AndClosesAt120) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    make();
    ASSERT_TRUE(show());
    ASSERT_TRUE(rendered());
    face->select(QString::fromStdString(
        face->sections()[0].toMap()["luts"].toList()[0].toMap()["path"].toString().toStdString()));
    ASSERT_TRUE(waitFor([&] { return findItem("galleryFullEnlarged", false) != nullptr; }));
    waitForStill();
    screenshot("full-gallery-enlarged");

    auto* swipe = findItem("galleryFullSwipe");
    // Straight down by 380 - 300 = 80 points, which is not enough to close; the later drag covers
    // 420 - 300 = 120 and is.
    drag(swipe, {195, 300}, {195, 380});
    waitForStill(); // the spring back has ended
    EXPECT_TRUE(face->showingFullScreen()) << "80 points springs back";
    drag(swipe, {195, 300}, {195, 420});
    ASSERT_TRUE(waitFor([&] { return !face->showingFullScreen(); }));
}

// A swipe too short to close springs the enlarged LUT back; with reduce
// motion it is back in place at once.
TEST_F(GalleryFullUi, AShortSwipeSpringsBackOrWithReduceMotionIsBackAtOnce) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    make();
    ASSERT_TRUE(show());
    ASSERT_TRUE(rendered());
    face->select(face->sections()[0].toMap()["luts"].toList()[0].toMap()["path"].toString());
    ASSERT_TRUE(waitFor([&] { return findItem("galleryFullPicture", false) != nullptr; }));
    waitForStill();
    QQuickItem* picture = findItem("galleryFullPicture");
    // Read once the scene is still, so it is the resting place that the later checks compare with.
    const double rest = picture->y();
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        findItem("lutGalleryFull")->setProperty("reduceMotion", reduceMotion);
        drag(findItem("galleryFullSwipe"), {195, 300}, {195, 380});
        // Read directly after the drag with no wait in between: without motion the picture must
        // already be in place, with motion the same reading must catch it on its way.
        if (reduceMotion) {
            EXPECT_EQ(picture->y(), rest);
        } else {
            EXPECT_NE(picture->y(), rest) << "still on its way back";
            screenshot("full-gallery-springing-back");
        }
        // Ends the spring before the next pass, whose drag has to start from rest.
        waitForStill();
        EXPECT_EQ(picture->y(), rest);
        EXPECT_TRUE(face->showingFullScreen());
    }
}

// An enlarged LUT grows in as it fades in and shrinks out as it fades out;
// with reduce motion it only fades.
TEST_F(GalleryFullUi, AnEnlargedLutGrowsInAndShrinksOutOrWithReduceMotionOnlyFades) {
    addLut("Warm");
    ASSERT_TRUE(reloadStore());
    make();
    ASSERT_TRUE(show());
    ASSERT_TRUE(rendered());
    const QString path = face->sections()[0].toMap()["luts"].toList()[0].toMap()["path"].toString();
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        findItem("lutGalleryFull")->setProperty("reduceMotion", reduceMotion);
        face->select(path);
        // Looked up anew in each pass, because the item is gone after closing.
        QQuickItem* enlarged = nullptr;
        // Waiting for an opacity above 0 catches the fade just after it began, so the checks below
        // still see it under 1.
        ASSERT_TRUE(waitFor(
            [&] { return (enlarged = findItem("galleryFullEnlarged", false)) && enlarged->opacity() > 0; }));
        EXPECT_LT(enlarged->opacity(), 1) << "fading in";
        if (reduceMotion) {
            EXPECT_EQ(enlarged->scale(), 1);
        } else {
            EXPECT_LT(enlarged->scale(), 1) << "growing";
        }
        ASSERT_TRUE(waitFor([&] { return enlarged->opacity() == 1; }));
        waitForStill();

        face->closeSelection();
        // The pointer stays usable here because the item lives until it has faded out.
        ASSERT_TRUE(waitFor([&] { return enlarged->opacity() < 1; }));
        EXPECT_TRUE(findItem("galleryFullEnlarged", false)) << "still there while it goes";
        if (reduceMotion) {
            EXPECT_EQ(enlarged->scale(), 1);
        } else {
            EXPECT_LT(enlarged->scale(), 1) << "shrinking";
        }
        // Until the item is gone, the next pass could find the old one instead of a new one.
        ASSERT_TRUE(waitFor([&] { return findItem("galleryFullEnlarged", false) == nullptr; }));
    }
}

// A cell partly beyond the scroll view's edge fades and shrinks as far as it
// is beyond; with reduce motion it only fades.
TEST_F(GalleryFullUi, CellsAtTheScrollEdgesFadeAndShrink) {
    std::vector<LUTValue> luts;
    for (int i = 0; i < 10; ++i)
        luts.push_back(LUTValue{.path = addLut("Look " + std::to_string(i))});
    ASSERT_TRUE(reloadStore());
    shipped = {folder("Film", luts)};
    make();
    ASSERT_TRUE(show());
    auto* scroll = findItem("galleryFullScroll");
    const auto cells = [&] {
        std::vector<QQuickItem*> found;
        for (int i = 0; i < 10; ++i)
            if (auto* cell = findItem(QString("galleryFullCell_Look %1").arg(i), false))
                found.push_back(cell);
        return found;
    };
    ASSERT_TRUE(waitFor([&] { return cells().size() == 10; }));
    waitForFrame();
    struct Case {
        bool reduceMotion;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.reduceMotion ? "reduce motion" : "motion");
        // The flag sits on the item two levels above the cell, so it is set there for each one.
        for (QQuickItem* cell : cells())
            cell->parentItem()->parentItem()->setProperty("reduceMotion", c.reduceMotion);
        // The first pass leaves the view scrolled to its end.
        scroll->setProperty("contentY", 0);
        waitForFrame();
        int inside = 0, straddling = 0;
        for (QQuickItem* cell : cells()) {
            // Uses the cell's y in its parent's coordinates, since mapping the cell's own corner
            // would include its scale and shift the result.
            const double top = cell->parentItem()->mapToItem(scroll, QPointF(0, cell->y())).y();
            // The overhang is the larger of what sticks out above and below, or 0 inside. A cell
            // 200 high with its top at 744 in an 844 high view hangs out by 744 + 200 - 844 = 100,
            // so its phase is 0.5: opacity 0.5 and, with motion, scale 0.975. A cell wholly
            // outside stops at phase 1, with opacity 0 and scale 0.95.
            const double beyond = std::max({-top, top + cell->height() - scroll->height(), 0.0});
            const double phase = std::min(1.0, beyond / cell->height());
            EXPECT_NEAR(cell->opacity(), 1 - phase, 1e-6) << cell->objectName().toStdString();
            EXPECT_NEAR(cell->scale(), c.reduceMotion ? 1 : 1 - 0.05 * phase, 1e-6);
            inside += phase == 0;
            straddling += phase > 0 && phase < 1;
        }
        // Both kinds of cell must have occurred, or the loop would not have tried the formula both
        // at rest and part of the way.
        EXPECT_GT(inside, 0);
        EXPECT_GT(straddling, 0) << "a cell lies across the bottom edge";
        if (!c.reduceMotion) {
            screenshot("full-gallery-scroll-edge");
        }
        // Scrolled to the end, the first cell lies beyond the top edge.
        scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
        waitForFrame();
        EXPECT_LT(cells().front()->opacity(), 1) << "the first cell fades as it leaves at the top";
    }
}

} // namespace
} // namespace velisto::test
