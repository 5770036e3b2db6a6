// The compact editor's host in the editor host page: the slot it fills,
// and the sheets it opens for the screen's export and auto edit intents.
#include "Features/VideoDetails/CompactHost/CompactEditorHost.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "CoreFolder/Editor/EditorTestSupport.h"
#include "CoreFolder/Preview/Views/VideoSurfaceModel.h"
#include "Features/VideoDetails/CompactHost/CompactHostFixture.h"
#include "Services/Presets/Views/PresetsStripModel.h"
#include "Views/LutPicker/LUTSelectionPanelModel.h"
#include "support/ImageCompare.h"
#include "support/TestHome.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velisto {
namespace {

namespace fs = std::filesystem;
using Medium = VSModels::PhotoPickerModel;

class CompactEditorHostUi : public CompactHostFixture {
protected:
    Medium photo() {
        Medium m;
        m.id = "coffee";
        m.url = test::fixture("photos/coffee.jpg");
        m.mediaType = Medium::MediaType::photo;
        m.ext = "jpg";
        return m;
    }
    Medium clip() {
        Medium m;
        m.id = "clip";
        m.url = writeClip();
        m.mediaType = Medium::MediaType::video;
        m.ext = "mp4";
        return m;
    }
    // The strip's first preset tile; empty when it lists none.
    static QString firstPreset(const PresetsStripModel& strip) {
        for (const QVariant& entry : strip.entries())
            if (entry.toMap().value("kind") == "tile")
                return entry.toMap().value("id").toString();
        return {};
    }
    // The image's pixels at its own extent, 8-bit sRGB.
    static PixelBuffer pixels(const ImagePtr& image) {
        auto rendered = RenderContextManager::shared().context()->render(
            image, image->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB);
        EXPECT_TRUE(rendered) << rendered.error().detail;
        return rendered ? std::move(*rendered) : PixelBuffer();
    }
};

TEST_F(CompactEditorHostUi, TheSlotShowsTheCompactScreenOnlyWithUseCompactUI) {
    const struct {
        bool useCompactUI;
        const char* shown;
        const char* notShown;
    } cases[] = {{true, "compactEditorScreen", "classicEditorScreen"},
                 {false, "classicEditorScreen", "compactEditorScreen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(open({.id = "selection", .items = {photo()}}, c.useCompactUI, c.shown));
        EXPECT_FALSE(findItem(c.notShown, false));
        EXPECT_FALSE(findItem("compactEditorPlaceholder", false));
        EXPECT_FALSE(findItem("classicEditorPlaceholder", false));
        screenshot(c.useCompactUI ? "slot-compact" : "slot-classic");
    }
}

// The colour grade panel in the compact bar, with its compact wheels.
TEST_F(CompactEditorHostUi, TheBarOpensTheColorGradeWheels) {
    ASSERT_TRUE(openCompact({.id = "selection", .items = {photo()}}));
    click(findItem("bottomTabFilters"));
    waitForFrame(); // tapGroup waits for the group's button to be in place
    ASSERT_NO_FATAL_FAILURE(tapGroup("Color Grade"));
    ASSERT_TRUE(waitFor(
        [&] {
            return findItem("ColorGradeFilterSliderSmall", false) != nullptr ||
                   findItem("ColorGradeFilterSlider", false) != nullptr;
        },
        kWait));
    QQuickItem* wheels = findItem("ColorGradeFilterSliderSmall", false);
    ASSERT_TRUE(test::waitForPlaced(wheels ? wheels : findItem("ColorGradeFilterSlider")));
    screenshot("color-grade-wheels");
}

// One intent, one sheet: the image sheet for a photo, the video sheet for a
// video; a closed sheet lets its model go.
TEST_F(CompactEditorHostUi, ExportOpensTheSheetOfTheMedium) {
    const struct {
        bool video;
        const char* sheet;
        const char* otherSheet;
    } cases[] = {{false, "exportImageSheet", "exportVideoSheet"},
                 {true, "exportVideoSheet", "exportImageSheet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        CompactEditorHost* session = openCompact({.id = "selection", .items = {c.video ? clip() : photo()}});
        ASSERT_TRUE(session);
        QQuickItem* editor = editorScreen();
        ASSERT_TRUE(editor);
        QSignalSpy intents(editor, SIGNAL(exportRequested()));
        requestExport();
        ASSERT_TRUE(waitFor([&] { return opened(c.sheet); }, kWait));
        EXPECT_EQ(intents.count(), 1);
        EXPECT_TRUE(session->exportPresented());
        EXPECT_FALSE(findObject(c.otherSheet, false));
        waitForFrame();
        screenshot(c.video ? "export-video" : "export-image");

        // The sheet's own close button.
        if (c.video)
            session->mediaExport()->video()->close();
        else
            session->mediaExport()->image()->close();
        ASSERT_TRUE(waitFor([&] { return !opened(c.sheet); }, kWait));
        EXPECT_FALSE(session->exportPresented());
        ASSERT_TRUE(waitFor(
            [&] { return !session->mediaExport()->image() && !session->mediaExport()->video(); }, kWait))
            << "a closed sheet's model goes";
    }
}

// Opened again in the turn it closed: the sheet keeps the model it still
// shows, rather than losing it on the next turn.
TEST_F(CompactEditorHostUi, AnExportSheetReopenedAtOnceKeepsItsModel) {
    CompactEditorHost* session = openCompact({.id = "selection", .items = {photo()}});
    ASSERT_TRUE(session);
    requestExport();
    ASSERT_TRUE(waitFor([&] { return opened("exportImageSheet"); }, kWait));
    ExportImageSheetModel* model = session->mediaExport()->image();
    session->dismissExport();
    session->presentExport();
    waitForFrame();
    EXPECT_EQ(session->mediaExport()->image(), model);
    ASSERT_TRUE(waitFor([&] { return opened("exportImageSheet"); }, kWait));
    EXPECT_EQ(findObject("exportImageSheet")->property("model").value<QObject*>(), model);
}

TEST_F(CompactEditorHostUi, AutoEditOpensItsSheetAtItsDetents) {
    CompactEditorHost* session = openCompact({.id = "selection", .items = {photo()}});
    ASSERT_TRUE(session);
    QQuickItem* editor = editorScreen();
    ASSERT_TRUE(editor);
    QSignalSpy intents(editor, SIGNAL(autoEditRequested()));
    requestAutoEdit();
    ASSERT_TRUE(waitFor(
        [&] { return opened("autoEditSheetPresentation") && findItem("autoEditSheet", false); }, kWait));
    EXPECT_EQ(intents.count(), 1);
    QObject* sheet = findObject("autoEditSheetPresentation");
    EXPECT_EQ(sheet->property("detents").toList(), (QVariantList{640, 1.0}));
    EXPECT_TRUE(sheet->property("showsGrabber").toBool());
    ASSERT_TRUE(session->autoEdit()->sheet());
    waitForFrame();
    screenshot("auto-edit");

    session->autoEdit()->dismiss();
    ASSERT_TRUE(waitFor([&] { return !opened("autoEditSheetPresentation"); }, kWait));
}

// The sheet's preset grid previews each preset graded, as the editor's own
// preset strip does, not as the ungraded photo.
TEST_F(CompactEditorHostUi, TheAutoEditSheetsPresetPreviewsAreGradedAsTheStripsAre) {
    CompactEditorHost* session = openCompactFromDashboard(test::fixture("photos/coffee.jpg"));
    ASSERT_TRUE(session);
    // The strip lists the store's presets as loaded when it first shows.
    ASSERT_TRUE(waitFor([] { return !VelistoStore::shared().loadedPresets().value().empty(); }, kWait));
    // The page the dashboard presents slides in first: a tap during the move
    // may miss, so the tab is tapped again until its strip shows.
    PresetsStripModel* strip = nullptr;
    const auto shownStrip = [&] {
        QQuickItem* view = findItem("presetsSectionStrip", false);
        strip = view ? view->property("viewModel").value<PresetsStripModel*>() : nullptr;
        return strip != nullptr;
    };
    for (int tap = 0; tap < 20 && !shownStrip(); ++tap) {
        click(findItem("editor_presets"));
        waitFor(shownStrip, 1000);
    }
    ASSERT_TRUE(strip);
    ASSERT_TRUE(waitFor([&] { return !firstPreset(*strip).isEmpty(); }, kWait));
    const QString id = firstPreset(*strip);
    ASSERT_TRUE(waitFor([&] { return !strip->previewImage(id).isNull(); }, kWait));

    requestAutoEdit();
    ASSERT_TRUE(
        waitFor([&] { return opened("autoEditSheetPresentation") && session->autoEdit()->sheet(); }, kWait));
    PresetsStripModel* grid = session->autoEdit()->sheet()->presetStrip();
    ASSERT_TRUE(
        waitFor([&] { return !grid->previewImage(id).isNull() && !grid->sourceImage().isNull(); }, kWait));
    waitForFrame();
    screenshot("auto-edit-previews");

    const PixelBuffer inSheet = pixels(grid->previewImage(id).image());
    // The photo as the grid fits it for its previews, without a grade.
    const PixelBuffer ungraded = pixels(PresetsViewModel::preparedSource(grid->sourceImage().image()));
    const auto fromPhoto = test::compareImages(ungraded, inSheet);
    EXPECT_GT(fromPhoto.maxDifference, 0.05) << id.toStdString() << ": " << fromPhoto;
    const auto fromStrip = test::compareImages(pixels(strip->previewImage(id).image()), inSheet);
    EXPECT_LE(fromStrip.maxDifference, 2.0 / 255) << id.toStdString() << ": " << fromStrip;
}

// The LUT panel of the compact bar renders each LUT's thumbnail over the
// photo, as the classic screen's LUT list does.
TEST_F(CompactEditorHostUi, TheLutPanelsCellsRenderTheirThumbnails) {
    CompactEditorHost* session = openCompactFromDashboard(test::fixture("photos/coffee.jpg"));
    ASSERT_TRUE(session);
    const fs::path cube = test::fixture("luts/warm_3_crlf.cube");
    ASSERT_NO_FATAL_FAILURE(importLut(cube));
    click(findItem("bottomTabFilters"));
    waitForFrame(); // tapGroup waits for the group's button to be in place
    ASSERT_NO_FATAL_FAILURE(tapGroup("LUTs"));
    QQuickItem* panel = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (panel = findItem("LUTSelectionFilterSlider", false)) != nullptr; }, kWait));
    auto* lutPanel = qobject_cast<LUTSelectionPanelModel*>(panel->property("panelModel").value<QObject*>());
    ASSERT_TRUE(lutPanel);
    const QString name = QString::fromStdString(cube.stem().string());
    QObject* cell = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const QVariant& entry : lutPanel->folderLuts())
                if (entry.toMap().value("displayName").toString() == name)
                    cell = entry.toMap().value("cell").value<QObject*>();
            return cell != nullptr;
        },
        kWait))
        << "the imported LUT is in the strip";
    ASSERT_TRUE(waitFor([&] { return !cell->property("lutImage").toUrl().isEmpty(); }, kWait))
        << "the cell's thumbnail is rendered";
    EXPECT_FALSE(cell->property("loadFailed").toBool());
    EXPECT_TRUE(fs::exists(cell->property("lutImage").toUrl().toLocalFile().toStdString()));
    waitForFrame();
    screenshot("lut-panel-thumbnails");
}

// The slider panel closed by tapping its group again, after a LUT is picked
// or a slider moved, over and over; then the editor opened again and again.
// Every screen let go of here must go without a crash or a QML fault.
// Leaving the editor lets go of its session: the media view model, and its
// player with the decoders, threads and frames, go with the host, though
// the screen's QML read the player (QML keeps copies of what it read on its
// heap until a garbage collection, which an idle app may never run).
TEST_F(CompactEditorHostUi, LeavingAClipsEditorLetsGoOfItsPlayer) {
    ASSERT_TRUE(openCompactFromDashboard(writeClip()));
    VideoSurfaceModel* surface = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            const auto surfaces = root()->findChildren<VideoSurfaceModel*>();
            surface = surfaces.isEmpty() ? nullptr : surfaces.front();
            return surface && surface->shownPlayer() && !surface->frame().isNull();
        },
        kWait));
    const std::weak_ptr<Player> player = editor().videoPlayer();
    const std::weak_ptr<VideoControllerViewModel> media = host().videoPlayer();
    ASSERT_FALSE(player.expired());

    click("editor_back");
    ASSERT_TRUE(waitFor([&] { return dashboard().editorHost() == nullptr; }, kWait));
    EXPECT_TRUE(waitFor([&] { return media.expired(); }, kWait))
        << "the media view model outlives the editor";
    EXPECT_TRUE(waitFor([&] { return player.expired(); }, kWait)) << "the player outlives the editor";
}

TEST_F(CompactEditorHostUi, PanelsAndTheEditorOpenAndCloseOverAndOver) {
    ASSERT_NO_FATAL_FAILURE(importLut(test::fixture("luts/warm_3_crlf.cube")));
    ASSERT_TRUE(openCompact({.id = "selection", .items = {photo()}}));
    click(findItem("bottomTabFilters"));
    waitForFrame(); // tapGroup waits for the group's button to be in place
    const auto panelShown = [&](bool shown) {
        return waitFor(
            [&] {
                QQuickItem* body = findItem("sliderGroupPanelBody", false);
                if (!body || body->isVisible() != shown)
                    return false;
                // An opening panel grows to its content first (0.3 s).
                QQuickItem* panel = findItem("sliderGroupPanel", false);
                return !shown || (panel && panel->height() == panel->property("bodyHeight").toDouble());
            },
            kWait);
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(tapGroup("LUTs"));
        ASSERT_TRUE(panelShown(true));
        QQuickItem* cell = nullptr;
        ASSERT_TRUE(waitFor([&] { return (cell = findItem("lutCell_0", false)) != nullptr; }, kWait));
        click(cell);
        ASSERT_NO_FATAL_FAILURE(tapGroup("LUTs"));
        ASSERT_TRUE(panelShown(false));

        ASSERT_NO_FATAL_FAILURE(tapGroup("Light"));
        ASSERT_TRUE(panelShown(true));
        QQuickItem* scroll = findItem("sliderGroupPanelScroll");
        const double y = std::min(40.0, scroll->height() / 2);
        drag(scroll, {scroll->width() / 2, y}, {scroll->width() * (round % 2 ? 0.3 : 0.7), y});
        ASSERT_NO_FATAL_FAILURE(tapGroup("Light"));
        ASSERT_TRUE(panelShown(false));
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(openCompact({.id = "selection", .items = {round % 2 ? clip() : photo()}}));
    }
}

} // namespace
} // namespace velisto
