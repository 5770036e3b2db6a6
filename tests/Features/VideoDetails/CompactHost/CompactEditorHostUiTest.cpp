// The compact editor's host in the editor host page: the slot it fills,
// and the sheets it opens for the screen's export and auto edit intents.
#include "Features/VideoDetails/CompactHost/CompactEditorHost.h"

#include "CoreFolder/Editor/EditorTestSupport.h"
#include "Features/VideoDetails/CompactHost/CompactHostFixture.h"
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
    settle(400);
    ASSERT_NO_FATAL_FAILURE(tapGroup("Color Grade"));
    ASSERT_TRUE(waitFor(
        [&] {
            return findItem("ColorGradeFilterSliderSmall", false) != nullptr ||
                   findItem("ColorGradeFilterSlider", false) != nullptr;
        },
        kWait));
    settle(800);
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
        settle(400);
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
    settle(400);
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
    settle(600);
    screenshot("auto-edit");

    session->autoEdit()->dismiss();
    ASSERT_TRUE(waitFor([&] { return !opened("autoEditSheetPresentation"); }, kWait));
}

} // namespace
} // namespace velisto
