// The colour mask (HSL qualifier) in the real program: its sliders follow a
// long drag, and its matte leaves the picture with the editor, however the
// user leaves it.
#include "support/AppDriverClient.h"
#include "support/JourneySteps.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velisto {
namespace {

using test::AppDriverClient;

// The photo in the editor, its masks panel open and a new qualifier layer
// added: its editor shows and its matte lies over the picture.
bool addQualifier(AppDriverClient& app) {
    if (!app.isShown("compactMaskMenu") &&
        !(app.click("bottomTabMasks") && app.waitFor("compactMaskMenu")))
        return false;
    return app.click("maskMenuAddButton") && app.click("maskMenuItem-HSL Qualifier") &&
           app.waitFor("maskMenuQualifierEditor") && app.waitFor("maskMenuQualifierEditor", "still") &&
           app.waitForProperty("qualifierMatte", "image.isNull", false);
}

// The navigation bar's split button, named by its symbol.
const QString splitButton = QStringLiteral("trapezoid.and.line.*");

bool openPhoto(AppDriverClient& app) {
    return app.start() && test::closeWhatsNew(app) &&
           test::openInEditor(app, test::fixture("photos/coffee.jpg"));
}

TEST(JourneyQualifier, WidthAndCenterFollowALongDrag) {
    AppDriverClient app;
    ASSERT_TRUE(openPhoto(app));
    ASSERT_TRUE(addQualifier(app));
    app.screenshot("before-drags");
    // Each from its default across most of its track.
    const struct {
        const char* slider;
        double value;
    } drags[] = {{"qualifierEditSlider-hueWidth", 0.2}, {"qualifierEditSlider-hueCenter", 0.9}};
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.slider);
        ASSERT_TRUE(test::setSlider(app, drag.slider, drag.value));
        const auto value = app.get(drag.slider, "value");
        ASSERT_TRUE(value);
        EXPECT_NEAR(value->toDouble(), drag.value, 0.02) << "the slider stopped short of the pointer";
    }
    ASSERT_TRUE(app.waitFor("maskMenuQualifierEditor", "still"));
    app.screenshot("after-drags");
    // The refine tab, which has no range slider, and back.
    ASSERT_TRUE(app.click("qualifierTab-refine") && app.waitFor("qualifierEditSlider-blur"));
    ASSERT_TRUE(app.waitFor("maskMenuQualifierEditor", "still"));
    app.screenshot("refine");
    ASSERT_TRUE(app.click("qualifierTab-hue") && app.waitFor("qualifierEditSlider-hueWidth"));
    app.finish();
}

// Each way out of the qualifier takes its matte off the picture and leaves
// it off; the mask stays chosen.
TEST(JourneyQualifier, LeavingTheQualifierTakesItsMatteAway) {
    const struct {
        std::string way;
        std::function<bool(AppDriverClient&)> leave;
    } ways[] = {
        {"back", [](AppDriverClient& app) {
             return app.click("qualifierBackButton") && app.waitFor("maskMenuQualifierEditor", "gone");
         }},
        {"panel-closed", [](AppDriverClient& app) {
             return app.click("bottomTabMasks") && app.waitFor("compactMaskMenu", "gone") &&
                    app.waitForProperty("bottomTabMasks", "selected", false);
         }},
        // The before/after split: turned on, then off again.
        {"split", [](AppDriverClient& app) {
             return app.key("\\") && app.waitForProperty(splitButton, "config.enabled", true) &&
                    app.waitFor("maskMenuQualifierEditor", "gone") && app.key("\\") &&
                    app.waitForProperty(splitButton, "config.enabled", false);
         }},
        // A change in the editor first, so that undo keeps the qualifier.
        {"back-then-undo-redo", [](AppDriverClient& app) {
             return test::setSlider(app, "qualifierEditSlider-hueWidth", 0.3) &&
                    app.click("qualifierBackButton") && app.waitFor("maskMenuQualifierEditor", "gone") &&
                    app.waitForProperty("qualifierMatte", "image.isNull", true) && app.key("Ctrl+Z") &&
                    app.waitFor("qualifierMatte", "exists") &&
                    app.waitForProperty("qualifierMatte", "image.isNull", true) && app.key("Ctrl+Shift+Z");
         }},
    };
    AppDriverClient app;
    ASSERT_TRUE(openPhoto(app));
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        ASSERT_TRUE(addQualifier(app));
        app.screenshot(way.way + "-before");
        ASSERT_TRUE(way.leave(app));
        ASSERT_TRUE(app.waitFor("compactEditorScreen", "still"));
        EXPECT_TRUE(app.waitForProperty("qualifierMatte", "image.isNull", true)) << "the matte stayed";
        app.screenshot(way.way + "-after");
    }
    app.finish();
}

} // namespace
} // namespace velisto
