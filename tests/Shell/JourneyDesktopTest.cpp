// A desktop user's hands on a photo session in the real program (offscreen,
// a fresh home each): every press reaches the control it was aimed at, the
// wheel scrolls the strips and lists, a damaged photo's alert names it, and
// Batch Edit lets several files be chosen at once. Driven only through
// objectNames (support/AppDriverClient.h); a crash, a QML warning or an
// error line fails a test.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeFeatureTourIfShown;
using test::closeSortTipIfShown;
using test::closeWhatsNew;
using test::openFilesDialog;
using test::openInEditor;
using test::typeIntoFileDialog;

// The names of the shown items that start with `prefix`, in window order.
std::vector<QString> shownNamed(AppDriverClient& app, const QString& prefix) {
    std::vector<QString> names;
    for (const QJsonValue& entry : app.list()) {
        const QString name = entry.toObject()["name"].toString();
        if (name.startsWith(prefix) && std::ranges::find(names, name) == names.end())
            names.push_back(name);
    }
    return names;
}

// Waits until a turn of the wheel over `target` has moved its `property`
// away from where it was.
bool wheelMoves(AppDriverClient& app, const QString& target, const QString& property, int dy) {
    const auto before = app.get(target, property);
    if (!before || !app.waitFor(target, "still") || !app.wheel(target, dy))
        return false;
    return app
        .send({{"cmd", "wait"},
               {"target", target},
               {"property", property},
               {"notEquals", *before},
               {"timeout", 3000}},
              false)
        .has_value();
}

// Add Media with Batch Edit switched on, then the named files of `folder`
// chosen together in the file dialog and opened.
bool chooseBatch(AppDriverClient& app, const std::filesystem::path& folder,
                 const std::vector<std::string>& names) {
    if (!(app.click("tab_dashboard.add") && app.waitFor("addMenuSheet") && app.click("batchEditSwitch") &&
          app.waitForProperty("batchEditSwitch", "checked", true) && app.click("addRow_Files") &&
          app.waitFor("fileDialogListView") && app.key("Ctrl+L") &&
          app.text(QString::fromStdString(folder.string())) && app.key("Return") &&
          app.waitForProperty("filePickerPath", "text", QString::fromStdString(folder.string()))))
        return false;
    for (const std::string& name : names) {
        const QJsonObject row{{"where", QJsonObject{{"fileName", QString::fromStdString(name)}}}};
        if (!app.waitFor("fileDialogDelegate*", "visible", 10'000, row) ||
            !app.click("fileDialogDelegate*", row))
            return false;
    }
    return app.click("*", {{"where", QJsonObject{{"text", "Open"}}}}) &&
           app.waitFor("fileDialogListView", "gone");
}

} // namespace

// Every button in the header of every panel of the Filters and Film tabs
// takes its own press at the default window size: nothing (the histogram
// chip, a mask's menu) lies over it. The driver fails a click that another
// item would take, naming it.
TEST(JourneyDesktop, EveryPanelHeaderButtonTakesItsPress) {
    AppDriverClient app({.arguments = {"-qwindowgeometry", "390x844"}});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openInEditor(app, test::fixture("photos/coffee.jpg")));
    const QJsonArray atRest = app.overlays();

    std::set<QString> pressed;
    for (const QString tab : {"bottomTabFilters", "bottomTabFilm"}) {
        ASSERT_TRUE(app.click(tab) && app.waitFor("bottomBarGroupScroll"));
        std::set<QString> opened;
        // The strip shows a few groups at a time; the wheel brings the rest.
        for (int turns = 0; turns < 40; ++turns) {
            bool any = false;
            for (const QString& button : shownNamed(app, "groupButton_")) {
                if (opened.contains(button))
                    continue;
                any = true;
                // The strip may still be scrolling back from the last group,
                // taking this one out of view: choose once it rests.
                if (!app.waitFor(button, "still") || !app.isShown(button))
                    break;
                opened.insert(button);
                const QString group = button.mid(QStringLiteral("groupButton_").size());
                ASSERT_TRUE(app.click(button)) << button.toStdString();
                ASSERT_TRUE(app.waitFor(group + "-header")) << group.toStdString();
                ASSERT_TRUE(app.waitFor("histogramChipHolder", "still"));
                for (const QString& control : shownNamed(app, group + "-")) {
                    if (control.endsWith("-header") || control.endsWith("-title") ||
                        control.endsWith("-content") || control == group + "-")
                        continue;
                    EXPECT_TRUE(app.click(control)) << control.toStdString();
                    pressed.insert(control);
                    // Whatever the press opened goes again with Escape.
                    app.key("Escape");
                    EXPECT_TRUE(app.waitForOverlays(atRest)) << "after " << control.toStdString();
                }
                app.screenshot(("panel-" + group).toStdString());
                ASSERT_TRUE(app.click(button) && app.waitFor(group + "-header", "gone"));
                break; // the strip may have moved: look again
            }
            if (!any && !wheelMoves(app, "bottomBarGroupScroll", "contentX", -120))
                break;
        }
        EXPECT_GT(opened.size(), 2u) << tab.toStdString();
    }
    EXPECT_TRUE(pressed.contains("LUTs-accessory")) << "the LUT panel's sort and stack button";
    EXPECT_TRUE(pressed.contains("Light-info"));
    app.finish();
}

// A plain turn of the wheel scrolls the editor's sideways strips (the group
// strip, the LUT strip), which live in a popup over the window.
TEST(JourneyDesktop, TheWheelScrollsTheEditorsStrips) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));

    ASSERT_TRUE(openFilesDialog(app));
    ASSERT_TRUE(typeIntoFileDialog(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.waitFor("compactEditorScreen", "visible", 30'000));
    ASSERT_TRUE(closeFeatureTourIfShown(app));

    ASSERT_TRUE(app.click("bottomTabFilters") && app.waitFor("groupButton_LUTs"));
    EXPECT_TRUE(wheelMoves(app, "bottomBarGroupScroll", "contentX", -240)) << "the group strip";
    EXPECT_TRUE(wheelMoves(app, "bottomBarGroupScroll", "contentX", 240)) << "and back";
    // The panel opens on the user's own (here empty) folder: a built-in one
    // from its folder menu.
    ASSERT_TRUE(app.click("groupButton_LUTs") && app.waitFor("LUTSelectionFilterSlider") &&
                app.click("lutFolderMenuLabel") && app.waitFor("lutFolderMenuPopup") &&
                app.click("menuItem_*", {{"index", 0}}) && app.waitFor("lutCell_2"));
    ASSERT_TRUE(closeSortTipIfShown(app));
    EXPECT_TRUE(wheelMoves(app, "lutStrip", "contentX", -240)) << "the LUT strip";
    app.screenshot("strips-scrolled");
    app.finish();
}

// The file picker's list, opened over the add-media sheet, scrolls under the
// wheel like every other list: down and back up.
TEST(JourneyDesktop, TheWheelScrollsTheFilePickersList) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    const auto folder = test::makeTempDir("journey-wheel-picker");
    for (int i = 0; i < 40; ++i)
        std::ofstream(folder / ("photo-" + std::to_string(100 + i) + ".jpg")) << "x";

    ASSERT_TRUE(openFilesDialog(app));
    ASSERT_TRUE(app.key("Ctrl+L") && app.text(QString::fromStdString(folder.string())) && app.key("Return"));
    ASSERT_TRUE(app.waitForProperty("filePickerPath", "text", QString::fromStdString(folder.string())));
    ASSERT_TRUE(app.waitFor("fileDialogDelegate_5"));
    EXPECT_TRUE(wheelMoves(app, "fileDialogListView", "contentY", -240)) << "down the list";
    app.screenshot("picker-wheeled");
    EXPECT_TRUE(wheelMoves(app, "fileDialogListView", "contentY", 240)) << "and back up";
    ASSERT_TRUE(app.click("filePickerCancel") && app.waitFor("fileDialogListView", "gone"));
    app.finish();
}

// A photo that does not open, chosen through Files, is named in its alert
// with the reason, under a title that speaks of media, not of LUTs.
TEST(JourneyDesktop, ADamagedPhotosAlertNamesIt) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    const auto damaged = test::makeTempDir("journey-damaged") / "holiday.jpg";
    std::ofstream(damaged) << "not a photo at all";
    ASSERT_TRUE(openFilesDialog(app) && typeIntoFileDialog(app, damaged));
    ASSERT_TRUE(app.waitFor("importErrorAlert", "visible", 20'000) &&
                app.waitFor("importErrorAlert", "still"));
    app.screenshot("damaged-photo-alert");
    const auto message = app.get("importErrorMessage", "text");
    const auto title = app.get("importErrorAlert", "title");
    ASSERT_TRUE(message && title);
    EXPECT_TRUE(message->toString().startsWith("The photo \"holiday.jpg\" could not be read: "))
        << message->toString().toStdString();
    EXPECT_FALSE(title->toString().contains("LUT")) << title->toString().toStdString();
    ASSERT_TRUE(app.click("importErrorOK") && app.waitFor("importErrorAlert", "gone"));
    app.finish();
}

// Batch Edit switched on takes effect at once: the file dialog lets three
// files be chosen, and the editor opens with all three in its media strip.
TEST(JourneyDesktop, BatchEditOnThenThreeFilesChosen) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    const auto folder = test::makeTempDir("journey-batch");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        std::filesystem::copy_file(test::fixture("photos/coffee.jpg"), folder / name);

    ASSERT_TRUE(app.click("tab_dashboard.add") && app.waitFor("addMenuSheet"));
    ASSERT_TRUE(app.click("batchEditSwitch"));
    ASSERT_TRUE(app.waitForProperty("batchEditSwitch", "checked", true));
    ASSERT_TRUE(app.click("addRow_Files") && app.waitFor("fileDialogListView"));
    ASSERT_TRUE(app.key("Ctrl+L") && app.text(QString::fromStdString(folder.string())) && app.key("Return"));
    ASSERT_TRUE(app.waitForProperty("filePickerPath", "text", QString::fromStdString(folder.string())));
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        const QJsonObject row{{"where", QJsonObject{{"fileName", name}}}};
        ASSERT_TRUE(app.waitFor("fileDialogDelegate*", "visible", 10'000, row));
        ASSERT_TRUE(app.click("fileDialogDelegate*", row)) << name;
    }
    app.screenshot("three-chosen");
    ASSERT_TRUE(app.click("*", {{"where", QJsonObject{{"text", "Open"}}}}) &&
                app.waitFor("fileDialogListView", "gone"));
    ASSERT_TRUE(app.waitFor("compactEditorScreen", "visible", 30'000));
    ASSERT_TRUE(closeFeatureTourIfShown(app));
    EXPECT_TRUE(app.waitFor("compactMediaStrip"));
    app.screenshot("batch-editor");
    app.finish();
}

// A batch's edit kept through Ctrl+Q's question: Save quits the app and
// keeps the grade as a new preset (a batch is never a project), which the
// next start offers in the editor's presets with the same exposure.
TEST(JourneyDesktop, CtrlQSaveKeepsABatchsEditForTheNextStart) {
    const auto home = test::makeTempDir("journey-batch-quit-home");
    const auto folder = test::makeTempDir("journey-batch-quit");
    for (const char* name : {"a.jpg", "b.jpg"})
        std::filesystem::copy_file(test::fixture("photos/coffee.jpg"), folder / name);
    const auto openExposure = [](AppDriverClient& app) {
        return app.click("bottomTabFilters") && app.click("groupButton_Light") &&
               app.waitFor("exposure-slider") && app.waitFor("exposure-slider", "still");
    };
    std::optional<QJsonValue> edited;
    {
        AppDriverClient app({.home = home});
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(closeWhatsNew(app));
        ASSERT_TRUE(chooseBatch(app, folder, {"a.jpg", "b.jpg"}));
        ASSERT_TRUE(app.waitFor("compactEditorScreen", "visible", 30'000) && closeFeatureTourIfShown(app));
        ASSERT_TRUE(openExposure(app) && test::setSlider(app, "exposure-slider", 0.5));
        edited = app.get("exposure-slider", "value");
        ASSERT_TRUE(edited && edited->toDouble() > 0.2) << "the slider moved";
        app.screenshot("batch-edited");
        ASSERT_TRUE(app.key("Ctrl+Q") && app.waitFor("confirmationDialog") &&
                    app.waitFor("confirmationDialog", "still"));
        app.screenshot("batch-quit-question");
        ASSERT_TRUE(app.click("confirmationAction0"));
        ASSERT_TRUE(app.waitForExit());
        app.finish();
    }
    AppDriverClient app({.home = home});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(openInEditor(app, folder / "a.jpg"));
    ASSERT_TRUE(app.click("editor_presets") && app.waitFor("presetsSectionStrip"));
    const QJsonObject saved{{"where", QJsonObject{{"text", "Filter-0"}}}};
    ASSERT_TRUE(app.waitFor("presetName-*", "visible", 10'000, saved));
    app.screenshot("batch-preset-next-start");
    // The newest preset comes first.
    EXPECT_EQ(app.get("presetName-*", "text", {{"index", 0}}), QJsonValue("Filter-0"));
    ASSERT_TRUE(app.click("presetTile-*", {{"index", 0}}));
    ASSERT_TRUE(openExposure(app));
    EXPECT_TRUE(app.waitForProperty("exposure-slider", "value", *edited));
    app.screenshot("batch-preset-applied");
    app.finish();
}

// A batch with a damaged file among good ones: the editor opens with the
// good ones, and the import alert names the damaged one as it names a
// single damaged photo.
TEST(JourneyDesktop, ADamagedFileInABatchIsRefusedAloneAndNamed) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    const auto folder = test::makeTempDir("journey-batch-damaged");
    for (const char* name : {"a.jpg", "c.jpg"})
        std::filesystem::copy_file(test::fixture("photos/coffee.jpg"), folder / name);
    std::filesystem::copy_file(test::fixture("photos/coffee.jpg"), folder / "b.jpg");
    std::filesystem::resize_file(folder / "b.jpg", 600);

    ASSERT_TRUE(chooseBatch(app, folder, {"a.jpg", "b.jpg", "c.jpg"}));
    ASSERT_TRUE(app.waitFor("importErrorAlert", "visible", 30'000) &&
                app.waitFor("importErrorAlert", "still"));
    app.screenshot("batch-damaged-alert");
    const auto message = app.get("importErrorMessage", "text");
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->toString().startsWith("The photo \"b.jpg\" could not be read: "))
        << message->toString().toStdString();
    ASSERT_TRUE(app.click("importErrorOK") && app.waitFor("importErrorAlert", "gone"));
    ASSERT_TRUE(app.waitFor("compactEditorScreen", "visible", 30'000) && closeFeatureTourIfShown(app));
    ASSERT_TRUE(app.waitFor("mediaThumbnail1"));
    EXPECT_FALSE(app.isShown("mediaThumbnail2"));
    app.screenshot("batch-damaged-editor");
    app.finish();
}

} // namespace velisto
