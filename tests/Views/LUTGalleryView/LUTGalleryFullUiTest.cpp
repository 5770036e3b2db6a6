#include "Services/Luts/Views/LutViewsTestSupport.h"

#include "Platform/Photos/PhotoLibrary.h"
#include "Services/Luts/Views/LutGalleryFullViewModel.h"
#include "Services/Luts/Views/ThumbnailPickerModel.h"
#include "Views/LUTGalleryView/LUTGalleryFullModel.h"

#include <QQuickItem>

namespace velisto::test {
namespace {

class GalleryFullUi : public LutViewsTest {
protected:
    void TearDown() override {
        LutViewsTest::TearDown();
        face.reset();
        full.reset();
        picker.reset();
        runPosted();
    }
    void make() {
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
    face->setShowingCursors(true);

    // A second opening; the first one's models go once its screen has.
    auto firstFace = std::move(face);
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
    drag(swipe, {195, 300}, {195, 380});
    waitForStill(); // the spring back has ended
    EXPECT_TRUE(face->showingFullScreen()) << "80 points springs back";
    drag(swipe, {195, 300}, {195, 420});
    ASSERT_TRUE(waitFor([&] { return !face->showingFullScreen(); }));
}

} // namespace
} // namespace velisto::test
