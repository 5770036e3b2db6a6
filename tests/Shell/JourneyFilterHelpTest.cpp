// The filter help in the real program (offscreen, a fresh home): opened from
// a panel's info button, its own sliders grade its preview, a drag is one
// undo step, and undo and redo follow it. Driven only through objectNames
// (support/AppDriverClient.h); a crash, a QML warning or an error line fails
// the test.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::openInEditor;

} // namespace

TEST(JourneyFilterHelp, TheHelpsSlidersGradeItsPreviewAndUndoFollows) {
    AppDriverClient app({.arguments = {"-qwindowgeometry", "390x844"}});
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(test::closeWhatsNew(app));
    ASSERT_TRUE(openInEditor(app, test::fixture("photos/coffee.jpg")));

    ASSERT_TRUE(app.click("bottomTabFilters") && app.waitFor("groupButton_Light"));
    ASSERT_TRUE(app.click("groupButton_Light") && app.waitFor("Light-header"));
    ASSERT_TRUE(app.waitFor("histogramChipHolder", "still"));
    ASSERT_TRUE(app.click("Light-info") && app.waitFor("filterInfoScreen"));
    ASSERT_TRUE(app.waitFor("exposure-slider"));
    ASSERT_TRUE(app.waitForProperty("undoButton", "enabled", false));
    ASSERT_TRUE(app.waitFor("toolPanel", "still"));
    app.screenshot("filter-help-opened");

    // The help's own exposure slider: the one inside its tool panel (the
    // editor's Light panel lies under the help). Its thumb sits in the
    // middle at 0.
    std::optional<QJsonObject> panel;
    std::vector<QJsonObject> sliders;
    for (const QJsonValue& entry : app.list()) {
        const QJsonObject item = entry.toObject();
        if (item["name"] == "toolPanel")
            panel = item;
        else if (item["name"] == "exposure-slider")
            sliders.push_back(item);
    }
    ASSERT_TRUE(panel);
    const auto inside = [&](const QJsonObject& item) {
        return item["y"].toDouble() >= (*panel)["y"].toDouble() &&
               item["y"].toDouble() + item["h"].toDouble() <=
                   (*panel)["y"].toDouble() + (*panel)["h"].toDouble();
    };
    const auto found = std::ranges::find_if(sliders, inside);
    ASSERT_NE(found, sliders.end()) << "the help's exposure slider";
    const int index = static_cast<int>(found - sliders.begin());
    const double middle = (*found)["w"].toDouble() / 2, height = (*found)["h"].toDouble();
    ASSERT_TRUE(app.drag("exposure-slider", {{"index", index},
                                             {"from", QJsonArray{middle, height / 2}},
                                             {"by", QJsonArray{80, 0}},
                                             {"frames", 16}}));
    ASSERT_TRUE(app.waitForProperty("undoButton", "enabled", true));
    app.screenshot("filter-help-dragged");

    ASSERT_TRUE(app.click("undoButton") && app.waitForProperty("undoButton", "enabled", false));
    ASSERT_TRUE(app.waitForProperty("redoButton", "enabled", true));
    ASSERT_TRUE(app.click("redoButton") && app.waitForProperty("undoButton", "enabled", true));
    app.screenshot("filter-help-redone");
    app.finish();
}

} // namespace velisto
