// The compact editor from import to exported file: a medium imported
// through the dashboard, which opens it in the compact editor, a cube LUT
// imported into the library and applied at half intensity, then exported
// through the sheet the compact host opens for the screen's export button,
// and read back.
#include "Features/VideoDetails/CompactHost/CompactHostFixture.h"
#include "Features/VideoDetails/Export/ExportConfig.h"
#include "Features/VideoDetails/Export/ImageExportSettings.h"
#include "Views/LutPicker/LUTSelectionPanelModel.h"
#include "support/TestHome.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>

#include <gtest/gtest.h>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// Applies an imported LUT the way a user does in the compact screen:
// Filters, then the LUTs group, the LUT's cell in the folder strip, then
// the chip's intensity row.
class CompactEditorEndToEnd : public CompactHostFixture {
protected:
    void applyLutFromFilters(const fs::path& cube, double intensity) {
        ASSERT_NO_FATAL_FAILURE(importLut(cube));
        click(findItem("bottomTabFilters"));
        waitForFrame(); // tapGroup waits for the group's button to be in place
        ASSERT_NO_FATAL_FAILURE(tapGroup("LUTs"));
        QQuickItem* panel = nullptr;
        ASSERT_TRUE(
            waitFor([&] { return (panel = findItem("LUTSelectionFilterSlider", false)) != nullptr; }, kWait));
        auto* lutPanel =
            qobject_cast<LUTSelectionPanelModel*>(panel->property("panelModel").value<QObject*>());
        ASSERT_TRUE(lutPanel);
        const QString name = QString::fromStdString(cube.stem().string());
        int index = -1;
        ASSERT_TRUE(waitFor(
            [&] {
                const QVariantList luts = lutPanel->folderLuts();
                for (int i = 0; i < luts.size(); ++i)
                    if (luts[i].toMap().value("displayName").toString() == name)
                        index = i;
                return index >= 0;
            },
            kWait))
            << "the imported LUT is in the strip";
        QQuickItem* cell = nullptr;
        ASSERT_TRUE(
            waitFor([&] { return (cell = findItem(QString("lutCell_%1").arg(index), false)); }, kWait));
        ASSERT_TRUE(test::waitForPlaced(cell));
        click(cell);
        ASSERT_TRUE(waitFor(
            [&] {
                return lutPanel->picker().value().luts.size() == 1 &&
                       lutPanel->picker().loadingLuts().empty();
            },
            kWait))
            << "the LUT is on the stack";
        // The chip's menu, its "Edit" item, then the intensity row.
        QQuickItem* chipMenu = nullptr;
        ASSERT_TRUE(
            waitFor([&] { return (chipMenu = findItem("lutChipMenu_0Label", false)) != nullptr; }, kWait));
        // The stack fades in and the panel grows to hold it: a tap before the chip rests can miss it.
        ASSERT_TRUE(test::waitForPlaced(chipMenu));
        click(chipMenu);
        QQuickItem* edit = nullptr;
        ASSERT_TRUE(waitFor(
            [&] { return (edit = findItem("menuItem_lutChipEdit_0", false)) && edit->isVisible(); }, kWait));
        ASSERT_TRUE(test::waitForPlaced(edit));
        click(edit);
        ASSERT_TRUE(waitFor(
            [&] { return findItem("lutIntensityLoader", false) && lutPanel->showsIntensity(); }, kWait));
        AdjustControlItemModel* row = lutPanel->intensityRow();
        // The row shows the intensity as a percentage or as a fraction.
        const double shown = row->upper() > 1.5 ? intensity * 100 : intensity;
        row->editingChanged(true);
        row->userChangedValue(shown);
        row->editingChanged(false);
        waitForFrame();
        screenshot("compact-lut-applied");
        lutPanel->finishEditing();
        const auto luts = editor().renderController().filters()->get(FilterProperty::luts).value.lutsValue();
        ASSERT_EQ(luts.luts.size(), 1u);
        EXPECT_NEAR(luts.luts[0].intensity.currentValue, intensity, 1e-9);
    }
};

TEST_F(CompactEditorEndToEnd, APhotoGradedWithAnImportedLutExportsAsTheEngineRendersIt) {
    const fs::path source = test::fixture("photos/coffee.jpg");
    CompactEditorHost* session = openCompactFromDashboard(source);
    ASSERT_TRUE(session);
    ASSERT_NO_FATAL_FAILURE(applyLutFromFilters(test::fixture("luts/warm_3_crlf.cube"), 0.5));

    requestExport();
    ASSERT_TRUE(waitFor([&] { return opened("exportImageSheet"); }, kWait));
    ExportImageSheetModel* sheet = session->mediaExport()->image();
    ASSERT_TRUE(sheet);
    sheet->setFormatIndex(int(ImageExportFormat::jpeg));
    sheet->setQuality(1.0);
    ASSERT_TRUE(waitFor([&] { return sheet->canExport(); }, kWait));
    click("exportButton");
    ASSERT_TRUE(
        waitFor([&] { return sheet->state() != "configuring" && sheet->state() != "loading"; }, kWait));
    ASSERT_EQ(sheet->state(), "exported");
    ASSERT_EQ(sheet->engine().exportedImages().size(), 1u);
    waitForFrame();
    screenshot("compact-photo-exported");
    expectGradedPhoto(sheet->engine().exportedImages()[0], source);
}

// The window's close button is the editor's exit: with unsaved edits it asks
// the editor's own question, and saving then quitting keeps the edit.
TEST_F(CompactEditorEndToEnd, ClosingTheWindowWithUnsavedEditsAsksThenSavesAndQuits) {
    const fs::path cube = test::fixture("luts/warm_3_crlf.cube");
    ASSERT_TRUE(openCompactFromDashboard(test::fixture("photos/coffee.jpg")));
    ASSERT_NO_FATAL_FAILURE(applyLutFromFilters(cube, 0.5));
    expectCloseAsksThenSavesAndQuits(cube.stem().string());
}

// Without edits the close button leaves the editor and quits at once.
TEST_F(CompactEditorEndToEnd, ClosingTheWindowWithoutEditsQuitsAtOnce) {
    bool quit = false;
    QObject::connect(&engine(), &QQmlEngine::quit, [&] { quit = true; });
    ASSERT_TRUE(openCompactFromDashboard(test::fixture("photos/coffee.jpg")));
    window()->close();
    ASSERT_TRUE(waitFor([&] { return quit; }, kWait));
    EXPECT_FALSE(openQuestion());
    EXPECT_FALSE(dashboard().editorPresented());
}

TEST_F(CompactEditorEndToEnd, AClipGradedWithAnImportedLutExportsAsHevcAsTheEngineGradesIt) {
    const fs::path source = writeClip();
    CompactEditorHost* session = openCompactFromDashboard(source);
    ASSERT_TRUE(session);
    ASSERT_NO_FATAL_FAILURE(applyLutFromFilters(test::fixture("luts/warm_3_crlf.cube"), 0.5));

    requestExport();
    ASSERT_TRUE(waitFor([&] { return opened("exportVideoSheet"); }, kWait));
    ExportVideoSheetModel* sheet = session->mediaExport()->video();
    ASSERT_TRUE(sheet);
    click("exportVideoTile");
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "export"; }, kWait));
    sheet->setCodecIndex(int(ExportConfig::Codec::hevc));
    sheet->selectBitRate(sheet->bitRateTitles().indexOf("Maximum"));
    ASSERT_TRUE(test::waitForPlaced(findItem("exportButton")));
    click("exportButton");
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "done" || sheet->showError(); }, kWait));
    ASSERT_FALSE(sheet->showError()) << sheet->errorMessage().toStdString();
    ASSERT_EQ(sheet->engine().exportedURLs().size(), 1u);
    waitForFrame();
    screenshot("compact-clip-exported");
    expectGradedClip(sheet->engine().exportedURLs()[0], source);
}

} // namespace
} // namespace velisto
