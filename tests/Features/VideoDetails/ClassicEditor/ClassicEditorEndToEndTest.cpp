// The classic editor from import to exported file: a medium imported the
// way the dashboard imports it, a cube LUT imported into the library and
// applied through the editor's LUT picker at half intensity, then exported
// through the export view models and read back.
#include "Features/VideoDetails/ClassicEditor/ClassicEditorSession.h"
#include "Features/VideoDetails/Export/ExportAVideoViewModel.h"
#include "Features/VideoDetails/Export/ExportAnImageViewModel.h"
#include "Features/VideoDetails/Export/VideoExportSettings.h"
#include "Features/VideoDetails/Support/EditorEndToEnd.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

namespace fs = std::filesystem;

// The editor host with "useCompactUI" off, showing the classic screen.
class ClassicEditorEndToEnd : public test::EditorEndToEnd {
protected:
    bool openClassic(const VelistoStore::MediaSelection& selection) {
        return open(selection, false, "classicEditorScreen", [](QQuickItem* screen) {
            auto* session = screen->property("session").value<ClassicEditorSession*>();
            return session && session->screen() && session->screen()->ready();
        });
    }
};

TEST_F(ClassicEditorEndToEnd, APhotoGradedWithAnImportedLutExportsAsTheEngineRendersIt) {
    const fs::path source = test::fixture("photos/coffee.jpg");
    const auto selection = importMedium(source);
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->items.size(), 1u);
    ASSERT_TRUE(openClassic(*selection));
    ASSERT_NO_FATAL_FAILURE(applyLut(test::fixture("luts/warm_3_crlf.cube"), 0.5));

    ExportAnImageViewModel exporter;
    exporter.setExportConfiguration({ImageExportFormat::jpeg, 1.0, ImageBitDepth::eight});
    exporter.exportItems(std::nullopt, editor());
    ASSERT_TRUE(waitFor([&] { return exporter.state() != ExportAnImageViewModel::State::loading; }, kWait));
    ASSERT_EQ(exporter.state(), ExportAnImageViewModel::State::exported);
    ASSERT_EQ(exporter.exportedImages().size(), 1u);
    expectGradedPhoto(exporter.exportedImages()[0], source);
}

// The window's close button is the classic editor's exit too: its own
// question, then the save, then the app quits.
TEST_F(ClassicEditorEndToEnd, ClosingTheWindowWithUnsavedEditsAsksThenSavesAndQuits) {
    const fs::path cube = test::fixture("luts/warm_3_crlf.cube");
    ASSERT_TRUE(openFromDashboard(
        test::fixture("photos/coffee.jpg"), false, "classicEditorScreen", [](QQuickItem* screen) {
            auto* session = screen->property("session").value<ClassicEditorSession*>();
            return session && session->screen() && session->screen()->ready();
        }));
    ASSERT_NO_FATAL_FAILURE(applyLut(cube, 0.5));
    // Recorded as the editor's own controls record a finished change.
    editor().renderController().recordHistory();
    expectCloseAsksThenSavesAndQuits(cube.stem().string());
}

TEST_F(ClassicEditorEndToEnd, AClipGradedWithAnImportedLutExportsAsHevcAsTheEngineGradesIt) {
    const fs::path source = writeClip();
    const auto selection = importMedium(source);
    ASSERT_TRUE(selection);
    ASSERT_TRUE(openClassic(*selection));
    ASSERT_NO_FATAL_FAILURE(applyLut(test::fixture("luts/warm_3_crlf.cube"), 0.5));

    ExportAVideoViewModel exporter;
    VideoExportSettings settings;
    settings.codec = ExportConfig::Codec::hevc;
    settings.bitRate = ExportConfig::BitRate::maximum();
    exporter.setExportSettings(settings);
    exporter.startVideoExport(host().videoPlayer(), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !exporter.isRunning(); }, kWait));
    ASSERT_EQ(exporter.viewState(), ExportAVideoViewModel::ViewState::done)
        << (exporter.exportError() ? exporter.exportError()->description() : "");
    ASSERT_EQ(exporter.exportedURLs().size(), 1u);
    expectGradedClip(exporter.exportedURLs()[0], source);
}

} // namespace
} // namespace velisto
