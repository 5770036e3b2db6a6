// The editor's layout in a large desktop window and the clicks a desktop
// user makes around its popups, in the real program (offscreen, a fresh
// home each). Geometry is compared in window coordinates through the
// driver's item list; a crash, a QML warning or an error line fails a test.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <QJsonArray>
#include <QRectF>

#include <gtest/gtest.h>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeSortTipIfShown;
using test::closeWhatsNew;
using test::openInEditor;

// The box of the first shown item named `name`, in window coordinates; an
// empty box when none is shown.
QRectF boxOf(AppDriverClient& app, const QString& name) {
    for (const QJsonValue& entry : app.list()) {
        const QJsonObject item = entry.toObject();
        if (item["name"].toString() == name)
            return {item["x"].toDouble(), item["y"].toDouble(), item["w"].toDouble(), item["h"].toDouble()};
    }
    return {};
}

std::string describe(const QRectF& r) {
    return "(" + std::to_string(int(r.x())) + "," + std::to_string(int(r.y())) + " " +
           std::to_string(int(r.width())) + "x" + std::to_string(int(r.height())) + ")";
}

// The LUT group open on the first built-in folder, its sort tip closed.
bool openBuiltInLuts(AppDriverClient& app) {
    return app.click("bottomTabFilters") && app.waitFor("groupButton_LUTs") && app.click("groupButton_LUTs") &&
           app.waitFor("LUTSelectionFilterSlider") && app.click("lutFolderMenuLabel") &&
           app.waitFor("lutFolderMenuPopup") && app.click("menuItem_*", {{"index", 0}}) &&
           app.waitFor("lutFolderMenuPopup", "gone") && app.waitFor("lutCell_2") && closeSortTipIfShown(app);
}

} // namespace

// With a LUT picked and its Edit open, at a phone's size and at a large
// desktop window: the panel leaves the photo's upper third in view above it
// (the photo lifts above the panel only when the user asks for it), and
// neither the panel nor the histogram chip lies over the navigation bar.
TEST(JourneyDesktopLayout, TheLutPanelLeavesThePhotoAndTheToolbarsClear) {
    AppDriverClient app({.arguments = {"-qwindowgeometry", "390x844"}});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openInEditor(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(openBuiltInLuts(app));
    ASSERT_TRUE(app.click("lutCell_0") && app.waitFor("lutChip_0"));
    ASSERT_TRUE(app.click("lutChipMenu_0Label") && app.waitFor("lutChipMenu_0Popup"));
    ASSERT_TRUE(app.click("menuItem_lutChipEdit_0") && app.waitFor("lutIntensityLoader"));

    for (const auto& [w, h] : {std::pair{390, 844}, std::pair{1400, 1000}, std::pair{900, 700}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        ASSERT_TRUE(app.send({{"cmd", "window"}, {"geometry", QJsonArray{0, 0, w, h}}}));
        ASSERT_TRUE(app.waitFor("sliderGroupPanel", "still") && app.waitFor("compactPreview", "still") &&
                    app.waitFor("histogramChipHolder", "still"));
        app.screenshot("lut-edit-" + size);
        const QRectF panel = boxOf(app, "sliderGroupPanel");
        const QRectF photo = boxOf(app, "compactPreview");
        const QRectF toolbar = boxOf(app, "compactNavigationBar");
        const QRectF chip = boxOf(app, "histogramChipHolder");
        ASSERT_FALSE(panel.isEmpty() || toolbar.isEmpty()) << size;
        EXPECT_FALSE(photo.isEmpty()) << size << ": the photo has no room";
        // The photo's upper third stays in view above the panel.
        EXPECT_GE(panel.top() - photo.top(), photo.height() / 3)
            << size << " panel " << describe(panel) << " photo " << describe(photo);
        EXPECT_FALSE(panel.intersects(toolbar)) << size << " panel " << describe(panel);
        EXPECT_FALSE(chip.intersects(toolbar)) << size << " chip " << describe(chip);
    }
    app.finish();
}

// A click outside an open menu only closes it: the LUT under the pointer is
// not applied by the same click.
TEST(JourneyDesktopLayout, AClickOutsideAnOpenMenuOnlyClosesIt) {
    AppDriverClient app({.arguments = {"-qwindowgeometry", "1400x1000"}});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openInEditor(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(openBuiltInLuts(app));
    for (const QString menu : {"lutFolderMenu", "lutMenu"}) {
        ASSERT_TRUE(app.click(menu + "Label") && app.waitFor(menu + "Popup")) << menu.toStdString();
        // A cell clear of the menu's list.
        ASSERT_TRUE(app.click("lutCell_3")) << menu.toStdString();
        EXPECT_TRUE(app.waitFor(menu + "Popup", "gone")) << menu.toStdString();
        app.screenshot(("outside-" + menu).toStdString());
        EXPECT_FALSE(app.isShown("lutChip_0")) << menu.toStdString() << ": the click also applied a LUT";
    }
    // The next click, with no menu open, applies it.
    ASSERT_TRUE(app.click("lutCell_3") && app.waitFor("lutChip_0"));
    app.finish();
}

// The sort and stack tip goes with a click on it.
TEST(JourneyDesktopLayout, AClickOnTheSortTipDismissesIt) {
    AppDriverClient app({.arguments = {"-qwindowgeometry", "1400x1000"}});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    ASSERT_TRUE(openInEditor(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.click("bottomTabFilters") && app.click("groupButton_LUTs") && app.click("lutFolderMenuLabel") &&
                app.click("menuItem_*", {{"index", 0}}) && app.waitFor("lutFolderMenuPopup", "gone"));
    ASSERT_TRUE(app.waitFor("tip_LUTSortStackTip") && app.waitFor("tip_LUTSortStackTip", "still"));
    app.screenshot("sort-tip");
    ASSERT_TRUE(app.click("tip_LUTSortStackTip"));
    EXPECT_TRUE(app.waitFor("tip_LUTSortStackTip", "gone"));
    app.finish();
}

} // namespace velisto
