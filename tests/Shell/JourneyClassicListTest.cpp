// The classic editor's long filter list under the wheel, in the real
// program (offscreen, a fresh home): scrolling it to its end draws nothing
// over the screen above the list, also while rows with glowing colour
// marks pass out of sight. Driven only through objectNames
// (support/AppDriverClient.h); a crash, a QML warning or an error line
// fails it.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace velisto {

namespace {

using test::AppDriverClient;
using test::closeFeatureTourIfShown;
using test::closeWhatsNew;
using test::typeIntoFileDialog;

// The window's picture above `top` (window points; offscreen runs at one
// pixel a point).
QImage above(AppDriverClient& app, const std::string& name, int top) {
    const QImage window(QString::fromStdString(app.screenshot(name).string()));
    return window.copy(0, 0, window.width(), top);
}

} // namespace

TEST(JourneyClassicList, TheWheelOverTheLongListDrawsNothingAboveIt) {
    AppDriverClient app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(closeWhatsNew(app));
    // The classic editor, chosen in the settings as a user does.
    ASSERT_TRUE(test::turnOffCompactUi(app));
    ASSERT_TRUE(app.click("settingsClose") && app.waitFor("settingsSheet", "gone"));
    ASSERT_TRUE(test::openFilesDialog(app));
    ASSERT_TRUE(typeIntoFileDialog(app, test::fixture("photos/coffee.jpg")));
    ASSERT_TRUE(app.waitFor("classicEditorScreen", "visible", 30'000) && closeFeatureTourIfShown(app));
    ASSERT_TRUE(app.waitFor("classicPreview", "still") && app.waitFor("longFilterList", "still"));

    int top = -1;
    for (const QJsonValue& entry : app.list())
        if (entry.toObject()["name"].toString() == "longFilterList")
            top = entry.toObject()["y"].toInt();
    ASSERT_GT(top, 0);
    const QImage before = above(app, "classic-list-before-wheel", top);
    ASSERT_FALSE(before.isNull());

    // To the end of the list (on a phone-sized window, about 40 turns).
    for (int turn = 0; turn < 60; ++turn) {
        ASSERT_TRUE(app.wheel("longFilterList", -120));
        if (above(app, "classic-list-wheeled", top) != before)
            FAIL() << "drawn above the list at turn " << turn << ", contentY "
                   << app.get("longFilterList", "contentY").value_or(QJsonValue()).toDouble();
    }
    EXPECT_GT(app.get("longFilterList", "contentY").value_or(QJsonValue(0)).toDouble(), 0);
    ASSERT_TRUE(app.waitFor("longFilterList", "still"));
    EXPECT_EQ(above(app, "classic-list-after-wheel", top), before);
    app.finish();
}

} // namespace velisto
