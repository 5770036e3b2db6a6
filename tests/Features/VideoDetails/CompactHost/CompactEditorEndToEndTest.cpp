// The compact editor from import to exported file: a medium imported the
// way the dashboard imports it and opened in the compact editor, a cube LUT
// imported into the library and applied at half intensity, then exported
// through the sheet the compact host opens for the screen's export button,
// and read back.
#include "Features/VideoDetails/CompactHost/CompactHostFixture.h"
#include "Features/VideoDetails/Export/ExportConfig.h"
#include "Features/VideoDetails/Export/ImageExportSettings.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

namespace fs = std::filesystem;

using CompactEditorEndToEnd = CompactHostFixture;

TEST_F(CompactEditorEndToEnd, APhotoGradedWithAnImportedLutExportsAsTheEngineRendersIt) {
    const fs::path source = test::fixture("photos/coffee.jpg");
    const auto selection = importMedium(source);
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->items.size(), 1u);
    CompactEditorHost* session = openCompact(*selection);
    ASSERT_TRUE(session);
    ASSERT_NO_FATAL_FAILURE(applyLut(test::fixture("luts/warm_3_crlf.cube"), 0.5));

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
    settle(400);
    screenshot("compact-photo-exported");
    expectGradedPhoto(sheet->engine().exportedImages()[0], source);
}

TEST_F(CompactEditorEndToEnd, AClipGradedWithAnImportedLutExportsAsHevcAsTheEngineGradesIt) {
    const fs::path source = writeClip();
    const auto selection = importMedium(source);
    ASSERT_TRUE(selection);
    CompactEditorHost* session = openCompact(*selection);
    ASSERT_TRUE(session);
    ASSERT_NO_FATAL_FAILURE(applyLut(test::fixture("luts/warm_3_crlf.cube"), 0.5));

    requestExport();
    ASSERT_TRUE(waitFor([&] { return opened("exportVideoSheet"); }, kWait));
    ExportVideoSheetModel* sheet = session->mediaExport()->video();
    ASSERT_TRUE(sheet);
    click("exportVideoTile");
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "export"; }, kWait));
    sheet->setCodecIndex(int(ExportConfig::Codec::hevc));
    sheet->selectBitRate(sheet->bitRateTitles().indexOf("Maximum"));
    settle(400);
    click("exportButton");
    ASSERT_TRUE(waitFor([&] { return sheet->viewState() == "done" || sheet->showError(); }, kWait));
    ASSERT_FALSE(sheet->showError()) << sheet->errorMessage().toStdString();
    ASSERT_EQ(sheet->engine().exportedURLs().size(), 1u);
    settle(400);
    screenshot("compact-clip-exported");
    expectGradedClip(sheet->engine().exportedURLs()[0], source);
}

} // namespace
} // namespace velisto
